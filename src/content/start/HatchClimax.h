#pragma once
// The climax of the start screen's hatching. While an egg display hatches, glowing cracks spread
// over its shell (EggCracks); when the hatching ends and the egg is taken away, it bursts: shell
// pieces fly out in a flash of light, the screen shakes, and a moment later the reveal banner
// "获得新神兽" pops in with the new beast's name and rank, staying until the world is entered.
// Nothing here changes the hatching's own timings: it all hangs off the moment the egg goes.
#include <glm/glm.hpp>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Object.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class HatchClimax final : public engine::Component {
  public:
    engine::Ref<engine::Image> flash;        // a full-screen white picture, clear at rest
    engine::Ref<engine::GameObject> banner;  // the reveal banner, hidden at rest
    engine::Ref<engine::Text> beastName, beastRank;

    // The egg at `position` (world; `height` tall, its shell of `color`) has just broken open.
    void Burst(glm::vec3 position, float height, glm::vec4 color);
    int bursts() const { return _bursts; }
    // Shell pieces still flying.
    int pieces() const;

  private:
    int _bursts = 0;
    std::vector<engine::Ref<engine::GameObject>> _pieces;
    void ShowBanner();
};
