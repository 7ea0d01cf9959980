#pragma once
// Scene queries on the current engine's physics, Unity-style. Colliders of hidden objects and
// switched-off colliders are never found. Transforms and layers changed since the last physics step
// are taken into account. Pointers are valid for the current call (keep a Ref<Collider>).
#include <glm/glm.hpp>
#include <limits>
#include <vector>

#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsTypes.h"

namespace engine {

class Collider;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;  // metres from the ray's origin
    Transform* transform() const;
};

class Physics {
  public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Colliders within `radius` of `center` on `mask`, nearest surface first, then by creation order.
    static std::vector<Collider*> OverlapSphere(glm::vec3 center, float radius,
                                                LayerMask mask = LayerMask::All(),
                                                QueryTriggers triggers = QueryTriggers::Collide);
    // Whether a solid (non-trigger) collider on `mask` lies within `radius` of `center`.
    static bool CheckSphere(glm::vec3 center, float radius, LayerMask mask = LayerMask::All());
    // The nearest hit along the ray (direction need not be unit length) within maxDistance.
    static bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                        LayerMask mask = LayerMask::All(), QueryTriggers triggers = QueryTriggers::Collide);
    static bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance = kInfinity,
                        LayerMask mask = LayerMask::All(), QueryTriggers triggers = QueryTriggers::Collide);

    // A height no collider on `mask` rises above over (x, z): a ray straight down from higher meets
    // its first one at or below it (PhysicsWorld::CeilingAt). Cheaper than the ray: a caller that only
    // needs to know whether a point is above the ground asks this first.
    static float CeilingAt(float x, float z, LayerMask mask);

    static glm::vec3 gravity();
    static void SetGravity(glm::vec3 g);

    // The layer collision matrix, as a game sets it up: colliders on layers a and b never make pairs
    // (no trigger notices between them, no collisions of a dynamic body on one with the other); for
    // layers that meet in no handler, this spares every step their pairs. Kept for every later engine
    // and applied to the running one. Queries and character controllers go by their masks only.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
};

}  // namespace engine
