#include "platform/render/FollowRig.h"

#include <algorithm>
#include <cmath>

#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/render/Camera.h"

namespace engine {

FollowRig::Placement FollowRig::Place(glm::vec3 position, glm::quat rotation) const {
    // The shoulder rises straight up whatever the pitch; the arm follows the full rotation.
    const glm::vec3 shoulder = position + glm::vec3(0, shoulderHeight, 0);
    const glm::vec3 back = rotation * glm::vec3(0, 0, -1);
    glm::vec3 camera = shoulder + back * cameraDistance;
    if (groundHeight) {
        // Above the ceiling a point is above the ground, whatever the ground's height there.
        auto above = [&](glm::vec3 p, float clearance) {
            return groundCeiling && p.y >= groundCeiling(p.x, p.z) + clearance;
        };
        const int steps = std::max(4, int(cameraDistance * 2));
        for (int i = 1; i <= steps; ++i) {
            const glm::vec3 p = shoulder + back * (cameraDistance * float(i) / float(steps));
            // Only the ground itself cuts the arm: a low shoulder (a small beast's) starts within the
            // clearance, and cutting there would put the camera on the shoulder looking straight down.
            if (!above(p, 0) && p.y < groundHeight(p.x, p.z)) {
                camera = shoulder + back * (cameraDistance * float(i - 1) / float(steps));
                break;
            }
        }
        if (!above(camera, groundClearance))
            camera.y = std::max(camera.y, groundHeight(camera.x, camera.z) + groundClearance);
    }
    const glm::vec3 aim = position + glm::vec3(0, aimOffset, 0);
    glm::vec3 dir = aim - camera;
    if (glm::length(dir) < 1e-4f) dir = rotation * glm::vec3(0, 0, 1);
    dir = glm::normalize(dir);
    // Straight up or down the up vector is undefined; borrow the target's forward then.
    const glm::vec3 up = std::abs(dir.y) > 0.999f ? rotation * glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    return {camera, glm::quatLookAtLH(dir, up)};
}

void FollowRig::LateUpdate() {
    if (Camera* cam = GetComponent<Camera>()) cam->farClipPlane = farClipPlane;
    GameObject* t = target.get();
    if (!t) return;
    const Placement p = Place(t->transform().position(), t->transform().rotation());
    transform().SetPosition(p.position);
    transform().SetRotation(p.rotation);
}

}  // namespace engine
