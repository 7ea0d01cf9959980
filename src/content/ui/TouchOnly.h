#pragma once
// Shows and arms its subtree only while the player uses touch: the on-screen stick and the look area
// would otherwise sit under the mouse and swallow the clicks that bite. Works through a CanvasGroup
// on the same object (alpha and pointer blocking); the first touch switches them on.
#include "platform/object/Component.h"
#include "platform/object/Object.h"

namespace engine {
class CanvasGroup;
}

class TouchOnly : public engine::Component {
  public:
    void Update() override;

  private:
    engine::Ref<engine::CanvasGroup> _group;  // kept once found: the lookup would run every frame
};
