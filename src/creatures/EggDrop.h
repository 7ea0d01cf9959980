#pragma once
// EggDrop: drops eggs by chance at a point. On "EggDropOut" (a 3-vector), while its object is active,
// each entry of `eggDropList` in turn drops its egg when a draw of [0, 100) x 0.01 is at most the
// entry's `rate` (so 1 always drops, 0 only on a draw of exactly 0), one entry every 0.1 s. A dropped
// egg appears within 2 units of the point, 1 up, growing to 5x over 0.5 s.
#include <glm/glm.hpp>
#include <vector>

#include "platform/object/Component.h"
#include "platform/time/Sequence.h"
#include "progression/EggDropInfo.h"

namespace engine {
class GameObject;
}

class EggDrop : public engine::Component {
  public:
    std::vector<EggDropInfo> eggDropList;

    void Start() override;
    void EggDropOut(glm::vec3 pos);
    engine::Sequence DropOut(glm::vec3 pos);
    engine::GameObject* CreateEgg(EggType eggType, glm::vec3 pos);

    // The template of a world egg of this type: the falling egg's ("Prop/<name>") where content
    // made one (it can be broken and eaten), else the egg record's model.
    static std::string WorldEggTemplate(EggType eggType);
};
