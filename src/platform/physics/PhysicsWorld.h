#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsTypes.h"

namespace engine {

// The collision and rigid-body world (Bullet inside). Knows nothing of GameObjects: the component layer
// (Collider, Rigidbody, CharacterController) mirrors each collider into it by handle.
//
// Colliders are addressed by ColliderId; poses are the *object's* world pose (the shape's centre offset
// is applied inside). Every operation on a dead or invalid handle is ignored (queries return defaults).
//
// Trigger notices: a pair is "touching" when one of the two colliders is a trigger and the shapes
// overlap. Unlike Unity, any trigger/collider pair counts (no rigid body needed on either side), and two
// triggers touching each other make a pair too. Each Step() delivers, through the trigger sink, in this
// order: the Exits queued since the last step (a collider switched off, made (non-)trigger or moved to
// another layer), then the Exits, Enters and Stays found by the step, each group ordered by the
// creation order of the pair's colliders. A pair gets Enter on the step it starts touching, Stay on
// every later step it still touches, and Exit once when it stops. Destroy() delivers the Exits of the
// destroyed collider at once, before its handle dies. A collider that changed layer and still touches
// re-enters on the same step its Exit is delivered. Sink callbacks may change or destroy colliders;
// an Enter or Stay whose pair was broken by an earlier callback of the same step is skipped (and a
// pair whose Enter was skipped never gets an Exit).
class PhysicsWorld {
  public:
    using TriggerSink = std::function<void(const TriggerEvent&)>;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void SetTriggerSink(TriggerSink sink);
    // Colliders on layers a and b never make pairs: no trigger notices between them, no collisions of
    // a dynamic body on one with the other. Pairs already touching end (an Exit on the next step).
    // Queries and character sweeps go by their masks only.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;
    void SetGravity(glm::vec3 g);  // m/s^2, default (0, -9.81, 0)
    glm::vec3 gravity() const;

    // Colliders.
    ColliderId Create(const ColliderDesc& desc);
    void Destroy(ColliderId id);
    bool Exists(ColliderId id) const;
    void* Owner(ColliderId id) const;
    std::size_t ColliderCount() const;

    void SetEnabled(ColliderId id, bool enabled);
    bool IsEnabled(ColliderId id) const;
    void SetLayer(ColliderId id, int layer);
    int Layer(ColliderId id) const;
    void SetTrigger(ColliderId id, bool isTrigger);
    bool IsTrigger(ColliderId id) const;
    void SetShape(ColliderId id, const ShapeDesc& shape);
    ShapeDesc Shape(ColliderId id) const;

    // Bodies. Switching motion keeps the pose; a body made dynamic starts at rest.
    void SetMotion(ColliderId id, Motion motion);
    Motion GetMotion(ColliderId id) const;
    void SetMass(ColliderId id, float mass);
    void SetUseGravity(ColliderId id, bool useGravity);
    bool UsesGravity(ColliderId id) const;
    void SetVelocity(ColliderId id, glm::vec3 v);
    glm::vec3 Velocity(ColliderId id) const;  // dynamic: simulated; others: zero

    // The object's pose. For dynamic bodies SetPose teleports; for the others it is where the game put
    // them. Rotation is ignored for heightfields and movers (movers stay upright).
    void SetPose(ColliderId id, glm::vec3 position, glm::quat rotation);
    glm::vec3 Position(ColliderId id) const;
    glm::quat Rotation(ColliderId id) const;

    // Advances the simulation by dt seconds (one step; the engine calls it at 0.02 s), then delivers
    // the trigger notices. Step = Simulate + NotifyTriggers; the engine writes the bodies' poses back
    // to their objects in between, so trigger handlers see where things are now.
    void Step(float dt);
    void Simulate(float dt);
    void NotifyTriggers();

    // Queries. Disabled colliders are never seen. Results of OverlapSphere are ordered by the distance
    // from `center` to the collider's surface (0 when the centre is inside), then by creation order.
    std::vector<ColliderId> OverlapSphere(glm::vec3 center, float radius, LayerMask mask,
                                          QueryTriggers triggers = QueryTriggers::Collide) const;
    bool CheckSphere(glm::vec3 center, float radius, LayerMask mask,
                     QueryTriggers triggers = QueryTriggers::Ignore) const;
    // The nearest hit along `direction` (need not be unit length) within maxDistance metres, not counting
    // `ignore`. A ray that starts inside a collider may or may not report it.
    std::optional<PhysicsHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                      LayerMask mask, QueryTriggers triggers = QueryTriggers::Collide,
                                      ColliderId ignore = {}) const;

    // A height that no collider on `mask` rises above over the point (x, z): a ray straight down from
    // higher meets its first one (trigger or not) at or below it. Each collider's bounds there, a
    // heightfield's highest sample about the point, with a hair of slack; -infinity when nothing lies
    // under the point, +infinity when the mask holds too many colliders to look at each.
    float CeilingAt(float x, float z, LayerMask mask) const;

    // For character movers: sweeps the shape of `self` (box, sphere or capsule) from the object position
    // `from` to `to`, keeping its rotation, against the solid (non-trigger) colliders on `mask` except
    // `self`. Surfaces the shape moves away from or along are not hits.
    std::optional<PhysicsHit> Sweep(ColliderId self, glm::vec3 from, glm::vec3 to, LayerMask mask) const;
    // The object position nearest to `position` at which the shape of `self` no longer sinks into solid
    // colliders on `mask` (a few push-out passes; exact for one contact).
    glm::vec3 Depenetrate(ColliderId self, glm::vec3 position, LayerMask mask) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
