/*
 * Answers static scene queries by passing them to the current engine's physics world. Queries take
 * the world from SyncedWorld, which first sends pending transform and layer changes, so they see
 * objects where they are now. What the world finds is turned back into Collider pointers here.
 * Gravity and the layer matrix do not depend on poses and skip the sync.
 */
#include "platform/physics/Physics.h"

#include "platform/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"

namespace engine {
namespace {
PhysicsWorld& SyncedWorld() {
    PhysicsSystem& s = PhysicsSystem::Current();
    s.SyncTransforms();
    return s.world();
}
}  // namespace

Transform* RaycastHit::transform() const { return collider ? &collider->gameObject()->transform() : nullptr; }

std::vector<Collider*> Physics::OverlapSphere(glm::vec3 center, float radius, LayerMask mask,
                                              QueryTriggers triggers) {
    std::vector<Collider*> out;
    // The owner is the Collider pointer that CreateInWorld put into the description, so the cast
    // back must be to that same type.
    for (ColliderId id : SyncedWorld().OverlapSphere(center, radius, mask, triggers))
        if (auto* c = static_cast<Collider*>(PhysicsSystem::Current().world().Owner(id))) out.push_back(c);
    return out;
}

bool Physics::CheckSphere(glm::vec3 center, float radius, LayerMask mask) {
    return SyncedWorld().CheckSphere(center, radius, mask, QueryTriggers::Ignore);
}

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance,
                      LayerMask mask, QueryTriggers triggers) {
    auto h = SyncedWorld().Raycast(origin, direction, maxDistance, mask, triggers);
    // A miss leaves the caller's `hit` untouched.
    if (!h) return false;
    hit.collider = static_cast<Collider*>(h->owner);
    hit.point = h->point;
    hit.normal = h->normal;
    hit.distance = h->distance;
    return true;
}

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, LayerMask mask,
                      QueryTriggers triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, mask, triggers);
}

float Physics::CeilingAt(float x, float z, LayerMask mask) { return SyncedWorld().CeilingAt(x, z, mask); }

glm::vec3 Physics::gravity() { return PhysicsSystem::Current().world().gravity(); }
void Physics::SetGravity(glm::vec3 g) { PhysicsSystem::Current().world().SetGravity(g); }

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    // The static matrix is what a later PhysicsSystem reads in its constructor. GetSystem, unlike
    // Current, creates nothing, so a call made before physics exists only records the rule.
    PhysicsSystem::SetIgnoredLayers(a, b, ignore);
    if (Engine::HasCurrent())
        if (PhysicsSystem* s = Engine::Current().GetSystem<PhysicsSystem>())
            s->world().IgnoreLayerCollision(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) { return PhysicsSystem::IgnoredLayers(a, b); }

}  // namespace engine
