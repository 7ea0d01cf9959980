#pragma once
// The loading screens' progress bar (the start screen's way into the world and the world's portal
// cover share it): a sliced back plate and a green-to-lime fill under `panel`, 1200 x 48 canvas units,
// 360 below the centre. Returns the fill, empty (fill amount 0); `fillName` names its object.
#include <string>

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace uibuild {
engine::Image* LoadingBar(engine::GameObject* panel, const std::string& fillName);
}
