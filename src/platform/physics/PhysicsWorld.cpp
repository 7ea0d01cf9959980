#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

btVector3 ToBt(glm::vec3 v) { return {v.x, v.y, v.z}; }
glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// Contacts closer than this count as touching. Bullet also reports near misses (within its contact
// breaking threshold) with a positive distance; those are not touches.
constexpr float kTouch = 1e-4f;

float MaxAbs(glm::vec3 v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

struct Record {
    std::uint32_t generation = 1;
    bool alive = false;
    bool dying = false;  // Destroy() is delivering its Exits
    bool inWorld = false;
    std::uint32_t serial = 0;
    ColliderDesc desc;
    float heightMid = 0.0f;  // heightfields: Bullet centres the shape between its lowest and highest sample
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btRigidBody> body;
};

struct Pair {
    std::uint32_t serialA = 0, serialB = 0;
    ColliderId a, b;
    // Its Enter went out. A pair found this step is touching before its Enter is delivered; if a
    // callback breaks it first, it owes no Exit.
    bool entered = true;
    bool operator<(const Pair& o) const {
        return serialA != o.serialA ? serialA < o.serialA : serialB < o.serialB;
    }
    bool operator==(const Pair& o) const { return serialA == o.serialA && serialB == o.serialB; }
    bool Involves(ColliderId id) const { return a == id || b == id; }
};

std::unique_ptr<btCollisionShape> MakeShape(const ShapeDesc& s, float& heightMid) {
    heightMid = 0.0f;
    switch (s.type) {
        case ShapeType::Box: {
            glm::vec3 half = glm::max(glm::abs(s.size * s.scale) * 0.5f, glm::vec3(1e-3f));
            return std::make_unique<btBoxShape>(ToBt(half));
        }
        case ShapeType::Sphere:
            return std::make_unique<btSphereShape>(std::max(1e-3f, std::abs(s.radius) * MaxAbs(s.scale)));
        case ShapeType::Capsule: {
            int axis = std::clamp(s.direction, 0, 2);
            glm::vec3 sc = glm::abs(s.scale);
            float cross = axis == 0   ? std::max(sc.y, sc.z)
                          : axis == 1 ? std::max(sc.x, sc.z)
                                      : std::max(sc.x, sc.y);
            float r = std::max(1e-3f, std::abs(s.radius) * cross);
            float h = std::max(std::abs(s.height) * sc[axis], 2.0f * r);
            float mid = h - 2.0f * r;
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, mid);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, mid);
            return std::make_unique<btCapsuleShape>(r, mid);
        }
        case ShapeType::Heightfield: {
            if (!s.heights || s.samplesX < 2 || s.samplesZ < 2 ||
                s.heights->size() < std::size_t(s.samplesX) * std::size_t(s.samplesZ) ||
                s.terrainSize.x <= 0 || s.terrainSize.z <= 0)
                throw std::invalid_argument("heightfield collider: needs at least 2x2 samples (" +
                                            std::to_string(s.samplesX) + "x" + std::to_string(s.samplesZ) +
                                            ") and a positive terrain size");
            auto [lo, hi] = std::minmax_element(s.heights->begin(),
                                                s.heights->begin() + std::size_t(s.samplesX) * s.samplesZ);
            float minH = *lo, maxH = std::max(*hi, *lo + 1e-3f);
            heightMid = 0.5f * (minH + maxH);
            // The shape reads the caller's samples in place; ShapeDesc::heights keeps them alive.
            auto hf = std::make_unique<btHeightfieldTerrainShape>(s.samplesX, s.samplesZ, s.heights->data(),
                                                                  minH, maxH, 1, false);
            hf->setLocalScaling(btVector3(s.terrainSize.x / float(s.samplesX - 1), 1.0f,
                                          s.terrainSize.z / float(s.samplesZ - 1)));
            hf->buildAccelerator();
            return hf;
        }
    }
    return nullptr;
}

}  // namespace

struct PhysicsWorld::Impl : public btOverlapFilterCallback {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    std::vector<Record> records;
    std::vector<std::uint32_t> freeSlots;
    std::uint32_t nextSerial = 1;
    std::vector<Pair> touching;      // sorted
    std::vector<Pair> pendingExits;  // in the order they were queued
    std::vector<std::uint32_t> awake;
    TriggerSink sink;
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};

    Impl() {
        world.setGravity(ToBt(gravity));
        world.getPairCache()->setOverlapFilterCallback(this);
        // Resting colliders are put to sleep after each step (see Step), so only moved ones need
        // their bounds refreshed.
        world.setForceUpdateAllAabbs(false);
    }
    ~Impl() override {
        for (auto& r : records)
            if (r.inWorld) world.removeRigidBody(r.body.get());
    }

    // Which pairs the broadphase keeps. Solid pairs matter only when a dynamic body takes part (movers
    // sweep for themselves); every pair with a trigger is kept so trigger notices see it.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const Record* a = Get(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const Record* b = Get(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) return false;
        if (a->desc.isTrigger || b->desc.isTrigger) return true;
        return a->desc.motion == Motion::Dynamic || b->desc.motion == Motion::Dynamic;
    }

    const Record* Get(const btCollisionObject* o) const {
        int i = o ? o->getUserIndex() : -1;
        return i >= 0 && std::size_t(i) < records.size() ? &records[i] : nullptr;
    }
    Record* Get(ColliderId id) {
        if (!id.valid() || id.index >= records.size()) return nullptr;
        Record& r = records[id.index];
        return r.alive && r.generation == id.generation ? &r : nullptr;
    }
    const Record* Get(ColliderId id) const { return const_cast<Impl*>(this)->Get(id); }
    ColliderId IdOf(std::uint32_t index) const { return {index, records[index].generation}; }

    btTransform ShapeTransform(const Record& r, glm::vec3 pos, glm::quat rot) const {
        const ShapeDesc& s = r.desc.shape;
        if (s.type == ShapeType::Heightfield)
            return btTransform(
                btQuaternion::getIdentity(),
                ToBt(pos + glm::vec3(0.5f * s.terrainSize.x, r.heightMid, 0.5f * s.terrainSize.z)));
        if (r.desc.motion == Motion::Mover)
            return btTransform(btQuaternion::getIdentity(), ToBt(pos + s.center * s.scale));
        return btTransform(ToBt(rot), ToBt(pos + rot * (s.center * s.scale)));
    }

    void ObjectPose(const Record& r, glm::vec3& pos, glm::quat& rot) const {
        if (r.desc.motion != Motion::Dynamic) {
            pos = r.desc.position;
            rot = r.desc.rotation;
            return;
        }
        const btTransform& t = r.body->getWorldTransform();
        rot = ToGlm(t.getRotation());
        pos = ToGlm(t.getOrigin()) - rot * (r.desc.shape.center * r.desc.shape.scale);
    }

    void ApplyMotion(Record& r) {
        btRigidBody& b = *r.body;
        bool dynamic = r.desc.motion == Motion::Dynamic;
        if (dynamic) {
            float mass = std::max(r.desc.mass, 1e-4f);
            btVector3 inertia(0, 0, 0);
            r.shape->calculateLocalInertia(mass, inertia);
            b.setMassProps(mass, inertia);
            b.updateInertiaTensor();
            b.setFlags(r.desc.useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
            b.setGravity(r.desc.useGravity ? ToBt(gravity) : btVector3(0, 0, 0));
            // Falling eggs reach tens of metres a second; sweep them so they cannot tunnel through terrain.
            btVector3 c;
            btScalar radius;
            r.shape->getBoundingSphere(c, radius);
            b.setCcdMotionThreshold(radius * 0.5f);
            b.setCcdSweptSphereRadius(radius * 0.4f);
        } else {
            b.setMassProps(0, btVector3(0, 0, 0));
            b.setLinearVelocity(btVector3(0, 0, 0));
            b.setAngularVelocity(btVector3(0, 0, 0));
            b.setCcdMotionThreshold(0);
        }
        int flags = b.getCollisionFlags() &
                    ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
        if (!dynamic)
            flags |= r.desc.shape.type == ShapeType::Heightfield ? btCollisionObject::CF_STATIC_OBJECT
                                                                 : btCollisionObject::CF_KINEMATIC_OBJECT;
        if (r.desc.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        b.setCollisionFlags(flags);
    }

    void Wake(std::uint32_t index) {
        Record& r = records[index];
        if (r.desc.motion == Motion::Dynamic) {
            r.body->activate(true);
        } else {
            r.body->setActivationState(ACTIVE_TAG);
            awake.push_back(index);
        }
    }

    void AddToWorld(std::uint32_t index) {
        Record& r = records[index];
        if (r.inWorld) return;
        world.addRigidBody(r.body.get(), 1, -1);
        if (r.desc.motion == Motion::Dynamic)
            r.body->setGravity(r.desc.useGravity ? ToBt(gravity) : btVector3(0, 0, 0));
        r.inWorld = true;
        Wake(index);
    }

    void RemoveFromWorld(Record& r) {
        if (!r.inWorld) return;
        world.removeRigidBody(r.body.get());
        r.inWorld = false;
    }

    // Moves every touching pair of `id` that was entered to the queue of Exits for the next step.
    void QueueExits(ColliderId id) {
        auto it = std::stable_partition(touching.begin(), touching.end(),
                                        [&](const Pair& p) { return !p.Involves(id); });
        std::copy_if(it, touching.end(), std::back_inserter(pendingExits),
                     [](const Pair& p) { return p.entered; });
        touching.erase(it, touching.end());
    }

    Pair MakePair(std::uint32_t i, std::uint32_t j) const {
        if (records[j].serial < records[i].serial) std::swap(i, j);
        return {records[i].serial, records[j].serial, IdOf(i), IdOf(j)};
    }

    std::vector<Pair> CollectTouching() {
        std::vector<Pair> now;
        int n = dispatcher.getNumManifolds();
        for (int i = 0; i < n; ++i) {
            const btPersistentManifold* m = dispatcher.getInternalManifoldPointer()[i];
            const Record* a = Get(m->getBody0());
            const Record* b = Get(m->getBody1());
            if (!a || !b || (!a->desc.isTrigger && !b->desc.isTrigger)) continue;
            bool touch = false;
            for (int c = 0; c < m->getNumContacts() && !touch; ++c)
                touch = m->getContactPoint(c).getDistance() <= kTouch;
            if (touch) now.push_back(MakePair(m->getBody0()->getUserIndex(), m->getBody1()->getUserIndex()));
        }
        std::sort(now.begin(), now.end());
        now.erase(std::unique(now.begin(), now.end()), now.end());
        return now;
    }

    void Deliver(const std::vector<std::pair<TriggerPhase, Pair>>& events) {
        for (const auto& [phase, p] : events) {
            Record* a = Get(p.a);
            Record* b = Get(p.b);
            if (!a || !b) continue;
            if (phase != TriggerPhase::Exit) {
                auto it = std::lower_bound(touching.begin(), touching.end(), p);
                if (it == touching.end() || !(*it == p)) continue;
                if (phase == TriggerPhase::Enter) it->entered = true;
            }
            if (sink) sink(TriggerEvent{phase, p.a, p.b, a->desc.owner, b->desc.owner});
        }
    }
};

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetTriggerSink(TriggerSink sink) { _impl->sink = std::move(sink); }

void PhysicsWorld::SetGravity(glm::vec3 g) {
    _impl->gravity = g;
    _impl->world.setGravity(ToBt(g));
    for (auto& r : _impl->records)
        if (r.alive && r.desc.motion == Motion::Dynamic && r.desc.useGravity) r.body->setGravity(ToBt(g));
}
glm::vec3 PhysicsWorld::gravity() const { return _impl->gravity; }

ColliderId PhysicsWorld::Create(const ColliderDesc& desc) {
    Impl& w = *_impl;
    std::uint32_t index;
    if (!w.freeSlots.empty()) {
        index = w.freeSlots.back();
        w.freeSlots.pop_back();
    } else {
        index = std::uint32_t(w.records.size());
        w.records.emplace_back();
    }
    Record& r = w.records[index];
    r.desc = desc;
    if (desc.shape.type == ShapeType::Heightfield) r.desc.motion = Motion::Static;
    try {
        r.shape = MakeShape(r.desc.shape, r.heightMid);
    } catch (...) {
        w.freeSlots.push_back(index);
        throw;
    }
    r.alive = true;
    r.dying = false;
    r.serial = w.nextSerial++;
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, r.shape.get());
    info.m_startWorldTransform = w.ShapeTransform(r, desc.position, desc.rotation);
    info.m_friction = 0.6f;
    r.body = std::make_unique<btRigidBody>(info);
    r.body->setUserIndex(int(index));
    r.body->setInterpolationWorldTransform(info.m_startWorldTransform);
    w.ApplyMotion(r);
    if (r.desc.enabled) w.AddToWorld(index);
    return w.IdOf(index);
}

void PhysicsWorld::Destroy(ColliderId id) {
    Impl& w = *_impl;
    Record* r = w.Get(id);
    if (!r || r->dying) return;
    r->dying = true;
    w.RemoveFromWorld(*r);
    std::vector<std::pair<TriggerPhase, Pair>> exits;
    for (auto* list : {&w.pendingExits, &w.touching}) {
        auto it =
            std::stable_partition(list->begin(), list->end(), [&](const Pair& p) { return !p.Involves(id); });
        for (auto p = it; p != list->end(); ++p)
            if (p->entered) exits.push_back({TriggerPhase::Exit, *p});
        list->erase(it, list->end());
    }
    // The Exits go out while the collider still exists, so the receivers can look at it.
    w.Deliver(exits);
    r = &w.records[id.index];
    r->body.reset();
    r->shape.reset();
    r->desc = ColliderDesc{};
    r->alive = false;
    r->dying = false;
    if (++r->generation == 0) r->generation = 1;
    w.freeSlots.push_back(id.index);
}

bool PhysicsWorld::Exists(ColliderId id) const { return _impl->Get(id) != nullptr; }
void* PhysicsWorld::Owner(ColliderId id) const {
    const Record* r = _impl->Get(id);
    return r ? r->desc.owner : nullptr;
}
std::size_t PhysicsWorld::ColliderCount() const { return _impl->records.size() - _impl->freeSlots.size(); }

void PhysicsWorld::SetEnabled(ColliderId id, bool enabled) {
    Record* r = _impl->Get(id);
    if (!r || r->dying || r->desc.enabled == enabled) return;
    r->desc.enabled = enabled;
    if (enabled) {
        _impl->AddToWorld(id.index);
    } else {
        _impl->RemoveFromWorld(*r);
        _impl->QueueExits(id);
    }
}
bool PhysicsWorld::IsEnabled(ColliderId id) const {
    const Record* r = _impl->Get(id);
    return r && r->desc.enabled;
}

void PhysicsWorld::SetLayer(ColliderId id, int layer) {
    Record* r = _impl->Get(id);
    if (!r || r->dying || r->desc.layer == layer) return;
    r->desc.layer = layer;
    _impl->QueueExits(id);
    if (r->inWorld) _impl->Wake(id.index);
}
int PhysicsWorld::Layer(ColliderId id) const {
    const Record* r = _impl->Get(id);
    return r ? r->desc.layer : 0;
}

void PhysicsWorld::SetTrigger(ColliderId id, bool isTrigger) {
    Record* r = _impl->Get(id);
    if (!r || r->dying || r->desc.isTrigger == isTrigger) return;
    bool was = r->inWorld;
    _impl->RemoveFromWorld(*r);  // the broadphase re-filters its pairs when it comes back
    r->desc.isTrigger = isTrigger;
    _impl->ApplyMotion(*r);
    _impl->QueueExits(id);
    if (was) _impl->AddToWorld(id.index);
}
bool PhysicsWorld::IsTrigger(ColliderId id) const {
    const Record* r = _impl->Get(id);
    return r && r->desc.isTrigger;
}

void PhysicsWorld::SetShape(ColliderId id, const ShapeDesc& shape) {
    Impl& w = *_impl;
    Record* r = w.Get(id);
    if (!r || r->dying) return;
    glm::vec3 pos;
    glm::quat rot;
    w.ObjectPose(*r, pos, rot);
    ShapeDesc s = shape;
    if (r->desc.shape.type == ShapeType::Heightfield)
        s.type = ShapeType::Heightfield;
    else if (s.type == ShapeType::Heightfield)
        return;  // a body cannot turn into terrain
    float mid = 0;
    auto fresh = MakeShape(s, mid);
    bool was = r->inWorld;
    w.RemoveFromWorld(*r);
    r->body->setCollisionShape(fresh.get());
    r->shape = std::move(fresh);
    r->heightMid = mid;
    r->desc.shape = std::move(s);
    r->desc.position = pos;
    r->desc.rotation = rot;
    btTransform t = w.ShapeTransform(*r, pos, rot);
    r->body->setWorldTransform(t);
    r->body->setInterpolationWorldTransform(t);
    w.ApplyMotion(*r);
    if (was) w.AddToWorld(id.index);
}
ShapeDesc PhysicsWorld::Shape(ColliderId id) const {
    const Record* r = _impl->Get(id);
    return r ? r->desc.shape : ShapeDesc{};
}

void PhysicsWorld::SetMotion(ColliderId id, Motion motion) {
    Impl& w = *_impl;
    Record* r = w.Get(id);
    if (!r || r->dying || r->desc.motion == motion || r->desc.shape.type == ShapeType::Heightfield) return;
    glm::vec3 pos;
    glm::quat rot;
    w.ObjectPose(*r, pos, rot);
    bool was = r->inWorld;
    w.RemoveFromWorld(*r);
    r->desc.motion = motion;
    r->desc.position = pos;
    r->desc.rotation = rot;
    btTransform t = w.ShapeTransform(*r, pos, rot);
    r->body->setWorldTransform(t);
    r->body->setInterpolationWorldTransform(t);
    w.ApplyMotion(*r);
    r->body->setLinearVelocity(btVector3(0, 0, 0));
    r->body->setAngularVelocity(btVector3(0, 0, 0));
    r->body->clearForces();
    if (was) w.AddToWorld(id.index);
}
Motion PhysicsWorld::GetMotion(ColliderId id) const {
    const Record* r = _impl->Get(id);
    return r ? r->desc.motion : Motion::Static;
}

void PhysicsWorld::SetMass(ColliderId id, float mass) {
    Record* r = _impl->Get(id);
    if (!r || r->dying) return;
    r->desc.mass = mass;
    if (r->desc.motion == Motion::Dynamic) _impl->ApplyMotion(*r);
}

void PhysicsWorld::SetUseGravity(ColliderId id, bool useGravity) {
    Record* r = _impl->Get(id);
    if (!r || r->dying || r->desc.useGravity == useGravity) return;
    r->desc.useGravity = useGravity;
    if (r->desc.motion == Motion::Dynamic) {
        _impl->ApplyMotion(*r);
        r->body->activate(true);
    }
}
bool PhysicsWorld::UsesGravity(ColliderId id) const {
    const Record* r = _impl->Get(id);
    return r && r->desc.useGravity;
}

void PhysicsWorld::SetVelocity(ColliderId id, glm::vec3 v) {
    Record* r = _impl->Get(id);
    if (!r || r->desc.motion != Motion::Dynamic) return;
    r->body->setLinearVelocity(ToBt(v));
    r->body->activate(true);
}
glm::vec3 PhysicsWorld::Velocity(ColliderId id) const {
    const Record* r = _impl->Get(id);
    return r && r->desc.motion == Motion::Dynamic ? ToGlm(r->body->getLinearVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::SetPose(ColliderId id, glm::vec3 position, glm::quat rotation) {
    Impl& w = *_impl;
    Record* r = w.Get(id);
    if (!r) return;
    r->desc.position = position;
    r->desc.rotation = rotation;
    btTransform t = w.ShapeTransform(*r, position, rotation);
    r->body->setWorldTransform(t);
    if (r->desc.motion == Motion::Dynamic) r->body->setInterpolationWorldTransform(t);
    if (r->inWorld) {
        w.world.updateSingleAabb(r->body.get());  // queries before the next step see the new place
        w.Wake(id.index);
    }
}
glm::vec3 PhysicsWorld::Position(ColliderId id) const {
    const Record* r = _impl->Get(id);
    if (!r) return glm::vec3(0.0f);
    glm::vec3 p;
    glm::quat q;
    _impl->ObjectPose(*r, p, q);
    return p;
}
glm::quat PhysicsWorld::Rotation(ColliderId id) const {
    const Record* r = _impl->Get(id);
    if (!r) return glm::quat(1, 0, 0, 0);
    glm::vec3 p;
    glm::quat q;
    _impl->ObjectPose(*r, p, q);
    return q;
}

void PhysicsWorld::Step(float dt) {
    Simulate(dt);
    NotifyTriggers();
}

void PhysicsWorld::Simulate(float dt) {
    Impl& w = *_impl;
    if (dt > 0) w.world.stepSimulation(dt, 0, dt);
    // A collider that did not move this step keeps the contacts it had; Bullet skips pairs of two
    // sleeping objects, which is what keeps hundreds of resting trigger pairs cheap.
    for (std::uint32_t i : w.awake) {
        Record& r = w.records[i];
        if (r.alive && r.inWorld && r.desc.motion != Motion::Dynamic)
            r.body->setActivationState(ISLAND_SLEEPING);
    }
    w.awake.clear();
}

void PhysicsWorld::NotifyTriggers() {
    Impl& w = *_impl;
    std::vector<Pair> now = w.CollectTouching();
    std::vector<std::pair<TriggerPhase, Pair>> events;
    events.reserve(w.pendingExits.size() + now.size() + 8);
    for (const Pair& p : w.pendingExits) events.push_back({TriggerPhase::Exit, p});
    w.pendingExits.clear();
    std::vector<Pair> gone, fresh, kept;
    std::set_difference(w.touching.begin(), w.touching.end(), now.begin(), now.end(),
                        std::back_inserter(gone));
    std::set_difference(now.begin(), now.end(), w.touching.begin(), w.touching.end(),
                        std::back_inserter(fresh));
    std::set_intersection(now.begin(), now.end(), w.touching.begin(), w.touching.end(),
                          std::back_inserter(kept));
    for (const Pair& p : gone) events.push_back({TriggerPhase::Exit, p});
    for (const Pair& p : fresh) events.push_back({TriggerPhase::Enter, p});
    for (const Pair& p : kept) events.push_back({TriggerPhase::Stay, p});
    for (Pair& p : now) p.entered = !std::binary_search(fresh.begin(), fresh.end(), p);
    w.touching = std::move(now);
    w.Deliver(events);
}

// ---- Queries ----------------------------------------------------------------------------------------

namespace {

struct QueryFilter {
    const std::vector<Record>* records;
    LayerMask mask;
    QueryTriggers triggers;
    int self = -1;

    bool Accept(const btCollisionObject* o) const {
        int i = o ? o->getUserIndex() : -1;
        if (i < 0 || std::size_t(i) >= records->size() || i == self) return false;
        const Record& r = (*records)[i];
        if (!r.alive || r.dying || !r.inWorld || !mask.Contains(r.desc.layer)) return false;
        return !(r.desc.isTrigger && triggers == QueryTriggers::Ignore);
    }
};

// Deepest contact per collider between a probe object and the world.
struct ProbeContacts : public btCollisionWorld::ContactResultCallback {
    struct Found {
        int index;
        float distance;  // signed: negative when sinking in
        btVector3 push;  // unit direction that moves the probe out of this collider
    };
    const QueryFilter& filter;
    const btCollisionObject* probe;
    std::vector<Found> found;

    ProbeContacts(const QueryFilter& f, const btCollisionObject* p) : filter(f), probe(p) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Accept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        bool probeIsA = w0->getCollisionObject() == probe;
        const btCollisionObject* other = probeIsA ? w1->getCollisionObject() : w0->getCollisionObject();
        // The normal on B points from B towards A.
        btVector3 push = probeIsA ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        int i = other->getUserIndex();
        float d = cp.getDistance();
        for (auto& f : found)
            if (f.index == i) {
                if (d < f.distance) f = {i, d, push};
                return 0;
            }
        found.push_back({i, d, push});
        return 0;
    }
};

}  // namespace

std::vector<ColliderId> PhysicsWorld::OverlapSphere(glm::vec3 center, float radius, LayerMask mask,
                                                    QueryTriggers triggers) const {
    Impl& w = *_impl;
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    QueryFilter filter{&w.records, mask, triggers};
    ProbeContacts contacts(filter, &probe);
    w.world.contactTest(&probe, contacts);

    struct Hit {
        float distance;
        std::uint32_t serial;
        ColliderId id;
    };
    std::vector<Hit> hits;
    for (const auto& f : contacts.found) {
        if (f.distance > kTouch) continue;
        const Record& r = w.records[f.index];
        hits.push_back({std::max(0.0f, radius + f.distance), r.serial, w.IdOf(std::uint32_t(f.index))});
    }
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.serial < b.serial;
    });
    std::vector<ColliderId> out;
    out.reserve(hits.size());
    for (const auto& h : hits) out.push_back(h.id);
    return out;
}

bool PhysicsWorld::CheckSphere(glm::vec3 center, float radius, LayerMask mask, QueryTriggers triggers) const {
    return !OverlapSphere(center, radius, mask, triggers).empty();
}

std::optional<PhysicsHit> PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                LayerMask mask, QueryTriggers triggers,
                                                ColliderId ignore) const {
    Impl& w = *_impl;
    float len = glm::length(direction);
    if (len < 1e-12f || !(maxDistance > 0)) return std::nullopt;
    glm::vec3 dir = direction / len;
    maxDistance = std::min(maxDistance, 1e6f);
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);

    struct Callback : public btCollisionWorld::ClosestRayResultCallback {
        const QueryFilter& filter;
        Callback(const btVector3& a, const btVector3& b, const QueryFilter& f)
            : ClosestRayResultCallback(a, b), filter(f) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return filter.Accept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        }
    };
    QueryFilter filter{&w.records, mask, triggers, w.Get(ignore) ? int(ignore.index) : -1};
    Callback cb(from, to, filter);
    w.world.rayTest(from, to, cb);
    if (!cb.hasHit()) return std::nullopt;
    PhysicsHit hit;
    std::uint32_t index = std::uint32_t(cb.m_collisionObject->getUserIndex());
    hit.collider = w.IdOf(index);
    hit.owner = w.records[index].desc.owner;
    hit.point = ToGlm(cb.m_hitPointWorld);
    hit.normal = glm::normalize(ToGlm(cb.m_hitNormalWorld));
    hit.distance = cb.m_closestHitFraction * maxDistance;
    return hit;
}

std::optional<PhysicsHit> PhysicsWorld::Sweep(ColliderId self, glm::vec3 from, glm::vec3 to,
                                              LayerMask mask) const {
    Impl& w = *_impl;
    const Record* r = w.Get(self);
    if (!r || !r->shape->isConvex()) return std::nullopt;
    glm::vec3 delta = to - from;
    float len = glm::length(delta);
    if (len < 1e-7f) return std::nullopt;

    struct Callback : public btCollisionWorld::ConvexResultCallback {
        const QueryFilter& filter;
        btVector3 dir;
        btVector3 normal{0, 1, 0}, point{0, 0, 0};
        const btCollisionObject* object = nullptr;
        Callback(const QueryFilter& f, const btVector3& d) : filter(f), dir(d) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return filter.Accept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& res, bool normalInWorldSpace) override {
            btVector3 n = normalInWorldSpace ? res.m_hitNormalLocal
                                             : res.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                   res.m_hitNormalLocal;
            // A surface the shape slides along or leaves is no obstacle; without this a mover that
            // rests on the ground could not move at all.
            if (n.dot(dir) > -1e-4f) return m_closestHitFraction;
            if (res.m_hitFraction < m_closestHitFraction) {
                m_closestHitFraction = res.m_hitFraction;
                normal = n.normalized();
                point = res.m_hitPointLocal;
                object = res.m_hitCollisionObject;
            }
            return res.m_hitFraction;
        }
    };
    QueryFilter filter{&w.records, mask, QueryTriggers::Ignore, int(self.index)};
    Callback cb(filter, ToBt(delta / len));
    glm::quat rot = r->desc.rotation;
    if (r->desc.motion == Motion::Dynamic) rot = ToGlm(r->body->getWorldTransform().getRotation());
    w.world.convexSweepTest(static_cast<const btConvexShape*>(r->shape.get()),
                            w.ShapeTransform(*r, from, rot), w.ShapeTransform(*r, to, rot), cb, 0);
    if (!cb.object) return std::nullopt;
    PhysicsHit hit;
    std::uint32_t index = std::uint32_t(cb.object->getUserIndex());
    hit.collider = w.IdOf(index);
    hit.owner = w.records[index].desc.owner;
    hit.point = ToGlm(cb.point);
    hit.normal = ToGlm(cb.normal);
    hit.distance = cb.m_closestHitFraction * len;
    return hit;
}

glm::vec3 PhysicsWorld::Depenetrate(ColliderId self, glm::vec3 position, LayerMask mask) const {
    Impl& w = *_impl;
    const Record* r = w.Get(self);
    if (!r || r->desc.shape.type == ShapeType::Heightfield) return position;
    glm::quat rot = r->desc.rotation;
    btCollisionObject probe;
    probe.setCollisionShape(r->shape.get());
    QueryFilter filter{&w.records, mask, QueryTriggers::Ignore, int(self.index)};
    for (int pass = 0; pass < 4; ++pass) {
        probe.setWorldTransform(w.ShapeTransform(*r, position, rot));
        ProbeContacts contacts(filter, &probe);
        w.world.contactTest(&probe, contacts);
        glm::vec3 push(0.0f);
        for (const auto& f : contacts.found)
            if (f.distance < -1e-3f) push += ToGlm(f.push) * (-f.distance);
        if (glm::dot(push, push) < 1e-8f) break;
        position += push;
    }
    return position;
}

}  // namespace engine
