#pragma once
// The physics phase of the engine: one PhysicsWorld mirroring every enabled Collider.
//
// Each physics step (after the FixedUpdate hooks): changed transforms, scales and layers are sent to
// the world (only the colliders whose transform or an ancestor's changed since, which their
// transforms tell them; a layer change anywhere has every collider's layer looked at), the world is simulated
// for the fixed step, dynamic Rigidbodies write their pose back to their transforms, then trigger notices go
// to every active and enabled component of both objects of each pair (the first-created collider's object
// first), as OnTriggerEnter/Stay/Exit(other collider). Any trigger touching any collider makes a pair; no
// Rigidbody is needed on either side. A pair gets no Stay on the step it enters. Other colliders on a dynamic
// Rigidbody's object follow the written-back transform from the next step on.
//
// Created on first use by the current Engine (Of), and owned by it: it outlives every object.
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

class Collider;
class Rigidbody;

class PhysicsSystem : public EngineSystem {
  public:
    static constexpr int kOrder = 50;  // before navigation agents

    PhysicsSystem();
    ~PhysicsSystem() override;

    static PhysicsSystem& Of(Engine& engine);
    // The current engine's physics (made on first use).
    static PhysicsSystem& Current();

    int order() const override { return kOrder; }
    void PhysicsStep(float fixedDeltaTime) override;

    PhysicsWorld& world() { return _world; }
    // Sends changed transforms, scales and layers of all colliders to the world now (queries do this).
    void SyncTransforms();

    // The layer collision matrix every new world starts with (Physics::IgnoreLayerCollision).
    static void SetIgnoredLayers(int a, int b, bool ignore);
    static bool IgnoredLayers(int a, int b);

  private:
    friend class Collider;
    friend class Rigidbody;
    void Add(Collider* c);
    void Add(Rigidbody* b);
    void Moved(Collider* c);
    void Dispatch(const TriggerEvent& e);

    PhysicsWorld _world;
    std::vector<Ref<Collider>> _colliders;
    std::vector<Ref<Collider>> _moved;  // colliders whose transform changed since the last sync
    unsigned _layerChanges = 0;         // GameObject::layerChanges() as of the last sync
    std::vector<Ref<Rigidbody>> _bodies;
    int _deadColliders = 0;
};

}  // namespace engine
