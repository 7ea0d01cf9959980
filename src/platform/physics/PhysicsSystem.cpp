/*
 * Drives the world through each step and keeps lists of the colliders and bodies that take part.
 * Poses flow both ways: transforms into the world before it simulates, dynamic bodies back to
 * their transforms afterwards, with marks on the collider to keep one from echoing the other. The
 * lists hold Refs that turn null when their object goes, so each loop checks them.
 */
#include "platform/physics/PhysicsSystem.h"

#include <algorithm>
#include <cstdint>

#include "platform/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

namespace {
// Bit b of entry a means that a and b ignore each other. Both entries are written together to keep
// the matrix symmetric: layers 1 and 5 set 32 in entry 1 and 2 in entry 5.
std::uint32_t g_ignoredWith[Layers::kCount] = {};
bool InRange(int layer) { return layer >= 0 && layer < Layers::kCount; }
// The system last found for an engine: every query asks for it, and a search of the engine's
// systems costs more than a short ray.
Engine* g_foundFor = nullptr;
PhysicsSystem* g_found = nullptr;
}  // namespace

PhysicsSystem::PhysicsSystem() {
    _world.SetTriggerSink([this](const TriggerEvent& e) { Dispatch(e); });
    for (int a = 0; a < Layers::kCount; ++a)
        for (int b = a; b < Layers::kCount; ++b)
            if (IgnoredLayers(a, b)) _world.IgnoreLayerCollision(a, b);
}

void PhysicsSystem::SetIgnoredLayers(int a, int b, bool ignore) {
    if (!InRange(a) || !InRange(b)) return;
    if (ignore) {
        g_ignoredWith[a] |= 1u << b;
        g_ignoredWith[b] |= 1u << a;
    } else {
        g_ignoredWith[a] &= ~(1u << b);
        g_ignoredWith[b] &= ~(1u << a);
    }
}

bool PhysicsSystem::IgnoredLayers(int a, int b) {
    return InRange(a) && InRange(b) && (g_ignoredWith[a] >> b & 1u);
}
PhysicsSystem::~PhysicsSystem() {
    // Without this a new engine at the same address would be given the destroyed system.
    if (g_found == this) g_found = nullptr, g_foundFor = nullptr;
}

PhysicsSystem& PhysicsSystem::Of(Engine& engine) {
    if (g_found && g_foundFor == &engine) return *g_found;
    PhysicsSystem* s = engine.GetSystem<PhysicsSystem>();
    if (!s) s = &engine.AddSystem<PhysicsSystem>();
    g_foundFor = &engine;
    g_found = s;
    return *s;
}
PhysicsSystem& PhysicsSystem::Current() { return Of(Engine::Current()); }

void PhysicsSystem::Add(Collider* c) { _colliders.emplace_back(c); }
void PhysicsSystem::Add(Rigidbody* b) { _bodies.emplace_back(b); }

void PhysicsSystem::Moved(Collider* c) { _moved.emplace_back(c); }

void PhysicsSystem::SyncTransforms() {
    // Released colliders stay listed until more than 64 have gathered, so the whole list is not
    // searched for each one.
    if (_deadColliders > 64) {
        std::erase_if(_colliders, [](const Ref<Collider>& c) { return !c || !c->handle(); });
        _deadColliders = 0;
    }
    if (const unsigned layers = GameObject::layerChanges(); layers != _layerChanges) {
        _layerChanges = layers;
        // A layer change queues no collider, so all are looked at. This sends pending poses as
        // well, and the pass over _moved then finds nothing left for them.
        for (std::size_t i = 0; i < _colliders.size(); ++i)
            if (Collider* c = _colliders[i].get(); c && c->_id && c->isActiveAndEnabled()) c->SyncPose();
    }
    // By index: a sync never moves transforms, but keep to the list as it is.
    for (std::size_t i = 0; i < _moved.size(); ++i) {
        Collider* c = _moved[i].get();
        if (!c) continue;
        // Cleared even when the collider is off, or later transform changes could not queue it
        // again.
        c->_queued = false;
        // A collider switched off keeps its mark; switching it on sends its pose.
        if (c->_id && c->isActiveAndEnabled()) c->SyncPose();
    }
    _moved.clear();
}

void PhysicsSystem::PhysicsStep(float fixedDeltaTime) {
    SyncTransforms();
    _world.Simulate(fixedDeltaTime);
    std::erase_if(_bodies, [](const Ref<Rigidbody>& b) { return !b; });
    for (const auto& ref : _bodies) {
        Rigidbody* b = ref.get();
        Collider* c = b ? b->bodyCollider() : nullptr;
        // A kinematic body follows its transform, so only dynamic, enabled ones are written back.
        if (!c || !c->_id || b->isKinematic() || !_world.IsEnabled(c->_id)) continue;
        Transform& t = c->gameObject()->transform();
        t.SetPosition(_world.Position(c->_id));
        t.SetRotation(_world.Rotation(c->_id));
        c->PoseWritten();
    }
    // Runs after the loop, as handlers may add bodies and so move the list's storage.
    _world.NotifyTriggers();
}

void PhysicsSystem::Dispatch(const TriggerEvent& e) {
    auto* a = static_cast<Collider*>(e.ownerA);
    auto* b = static_cast<Collider*>(e.ownerB);
    if (!a || !b) return;
    auto phase = e.phase == TriggerPhase::Enter  ? GameObject::TriggerPhase::Enter
                 : e.phase == TriggerPhase::Stay ? GameObject::TriggerPhase::Stay
                                                 : GameObject::TriggerPhase::Exit;
    // The first object's handlers may destroy either collider; the second notice is then dropped.
    Ref<Collider> ra(a), rb(b);
    a->gameObject()->DispatchTrigger(phase, *b);
    if (ra && rb) b->gameObject()->DispatchTrigger(phase, *a);
}

}  // namespace engine
