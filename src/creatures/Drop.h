#pragma once
// Drop: bounces the object `go` up from where it stood when this first ran: a bounce of `height`
// over `jumpDuration` s, then `count` more, each half as high and half as long, then rest.
// The offset at time t of a bounce is _a t^2 + _b t (0 at both ends, `height` at the middle).
#include <glm/glm.hpp>

#include "platform/object/Component.h"
#include "platform/object/Object.h"

namespace engine {
class GameObject;
}

class Drop : public engine::Component {
  public:
    engine::Ref<engine::GameObject> go;
    float jumpDuration = 3;
    float height = 50;
    int count = 3;

    void Start() override;
    void Update() override;
    void CalculateAAndB();

    float a() const { return _a; }
    float b() const { return _b; }

  private:
    float _a = 0, _b = 0;
    float _curTime = 0;
    glm::vec3 _homePos{0};
    glm::vec3 _tempPos{0};
};
