#pragma once
// The third-person follow rig, on the camera's object: keeps the camera behind `target` at
// `cameraDistance`, raised by `shoulderHeight`, looking at the target's position raised by
// `aimOffset`, and writes `farClipPlane` to the Camera on its object. It follows the target's
// position and rotation (yaw and pitch: turn the target to turn the view) every LateUpdate.
//
// Terrain: with `groundHeight` set (world height at x, z), the camera is pulled in along its arm
// where the arm would pass under the ground, and kept at least `groundClearance` above it. With
// `groundCeiling` too (a height the ground never rises above at x, z; cheaper to ask), the ground
// height is only asked for where the arm passes below that: the camera goes to the same place.
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/object/Component.h"
#include "platform/object/Object.h"

namespace engine {

class GameObject;

class FollowRig final : public Component {
  public:
    using GroundHeight = std::function<float(float x, float z)>;

    Ref<GameObject> target;
    float cameraDistance = 5;
    float shoulderHeight = 1.5f;
    float aimOffset = 1;
    float farClipPlane = 80;
    float groundClearance = 0.5f;
    GroundHeight groundHeight;
    GroundHeight groundCeiling;

    struct Placement {
        glm::vec3 position;
        glm::quat rotation;
    };
    // Where the camera goes for a target at `position` turned by `rotation`.
    Placement Place(glm::vec3 position, glm::quat rotation) const;
    void LateUpdate() override;
};

}  // namespace engine
