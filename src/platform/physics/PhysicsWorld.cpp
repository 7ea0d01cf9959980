/*
 * Backs each collider handle with a record that owns a Bullet shape and rigid body, and advances
 * those bodies one step at a time. Create builds shape, body and flags, and adds the body to the
 * world if enabled. Setters that change shape, motion or pairing take the body out of the world,
 * alter it and put it back, so Bullet builds its pairs anew. Simulate passes the non-dynamic
 * colliders listed in awake to DynamicsWorld as woken, steps, then puts them to sleep. Changes
 * that end trigger pairs move them from touching to pendingExits, which NotifyTriggers delivers
 * after the step.
 */
#include "platform/physics/PhysicsWorld.h"

#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>

#include "platform/physics/PhysicsWorldImpl.h"

namespace engine {

namespace physics_detail {

std::unique_ptr<btCollisionShape> MakeShape(const ShapeDesc& s, float& heightMid) {
    heightMid = 0.0f;
    switch (s.type) {
        case ShapeType::Box: {
            // Bullet takes half extents: size 2 with scale -3 gives 3. The absolute value and the
            // 1 mm floor keep mirrored or zero scales from making a negative or flat box.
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
            // Bullet wants the length between the cap centres, not the total height. Radius 0.5
            // and height 2 at scale 1 give r = 0.5 and mid = 1; height 0.5 is raised to 1, so mid
            // = 0 and the capsule is a sphere.
            float h = std::max(std::abs(s.height) * sc[axis], 2.0f * r);
            float mid = h - 2.0f * r;
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, mid);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, mid);
            return std::make_unique<btCapsuleShape>(r, mid);
        }
        case ShapeType::Heightfield: {
            // Checked up front because the shape reads the samples in place and the cell size
            // below divides by samples - 1.
            if (!s.heights || s.samplesX < 2 || s.samplesZ < 2 ||
                s.heights->size() < std::size_t(s.samplesX) * std::size_t(s.samplesZ) ||
                s.terrainSize.x <= 0 || s.terrainSize.z <= 0)
                throw std::invalid_argument("heightfield collider: needs at least 2x2 samples (" +
                                            std::to_string(s.samplesX) + "x" + std::to_string(s.samplesZ) +
                                            ") and a positive terrain size");
            auto [lo, hi] = std::minmax_element(s.heights->begin(),
                                                s.heights->begin() + std::size_t(s.samplesX) * s.samplesZ);
            // Flat terrain still gets a height range of 1 mm, so the shape's bounds have some
            // thickness.
            float minH = *lo, maxH = std::max(*hi, *lo + 1e-3f);
            // Bullet centres a heightfield on the middle of its height range, so the body sits
            // that far from the object: heights from 2 to 10 give 6.
            heightMid = 0.5f * (minH + maxH);
            // The shape reads the caller's samples in place; ShapeDesc::heights keeps them alive.
            auto hf = std::make_unique<btHeightfieldTerrainShape>(s.samplesX, s.samplesZ, s.heights->data(),
                                                                  minH, maxH, 1, false);
            // Bullet spaces samples one unit apart; 5 samples across 100 m make 4 cells, hence a
            // scale of 25. Heights are already in metres and keep scale 1.
            hf->setLocalScaling(btVector3(s.terrainSize.x / float(s.samplesX - 1), 1.0f,
                                          s.terrainSize.z / float(s.samplesZ - 1)));
            hf->buildAccelerator();
            return hf;
        }
    }
    return nullptr;
}

// Stores the highest sample of each square block of cells, row by row with blocksX blocks to a
// row. Other shapes end up with no blocks. Call it only after MakeShape has accepted the shape,
// since the heights are dereferenced unchecked.
void MeasureBlockTops(Record& r) {
    r.blockTops.clear();
    r.blocksX = 0;
    const ShapeDesc& s = r.desc.shape;
    if (s.type != ShapeType::Heightfield) return;
    const int cellsX = s.samplesX - 1, cellsZ = s.samplesZ - 1;
    // Rounds up so that a partial block at the far edge is counted: with blocks of 8 cells, 17
    // cells make 3 blocks.
    r.blocksX = (cellsX + kCeilingBlock - 1) / kCeilingBlock;
    const int blocksZ = (cellsZ + kCeilingBlock - 1) / kCeilingBlock;
    r.blockTops.assign(std::size_t(r.blocksX) * blocksZ, -std::numeric_limits<float>::infinity());
    const std::vector<float>& h = *s.heights;
    for (int z = 0; z < s.samplesZ; ++z)
        for (int x = 0; x < s.samplesX; ++x) {
            // With blocks of 8 cells, sample 8 raises blocks 0 and 1, while sample 7 raises only
            // block 0. The upper clamp matters for the last sample: 16 in a row of 16 cells would
            // otherwise reach a block 2 that does not exist.
            const float v = h[std::size_t(z) * s.samplesX + x];
            // A sample on a block's edge belongs to the blocks on both sides.
            for (int bz = std::max(0, (z - 1) / kCeilingBlock);
                 bz <= std::min(blocksZ - 1, z / kCeilingBlock); ++bz)
                for (int bx = std::max(0, (x - 1) / kCeilingBlock);
                     bx <= std::min(r.blocksX - 1, x / kCeilingBlock); ++bx) {
                    float& top = r.blockTops[std::size_t(bz) * r.blocksX + bx];
                    top = std::max(top, v);
                }
        }
}

void DynamicsWorld::Step(btScalar dt) {
    if (m_nonStaticRigidBodies.size() || m_constraints.size() || m_actions.size()) {
        // With zero substeps allowed, Bullet takes exactly one step of length dt instead of
        // accumulating time and interpolating.
        stepSimulation(dt, 0, dt);
        return;
    }
    // With nothing to integrate or solve, only the collision part of a Bullet step is run.
    // Kinematic state comes first, and the dispatcher info must carry this step's dt before
    // detection reads it. Detection then refreshes the bounds through updateAabbs and rebuilds the
    // contacts.
    saveKinematicState(dt);
    releasePredictiveContacts();
    btDispatcherInfo& info = getDispatchInfo();
    info.m_timeStep = dt;
    info.m_stepCount = 0;
    info.m_debugDraw = getDebugDrawer();
    performDiscreteCollisionDetection();
}

// Visits just the woken bodies instead of every body in the world. Bullet derives a kinematic
// body's velocity from its interpolation transform and its current one, then makes the two equal.
void DynamicsWorld::saveKinematicState(btScalar dt) {
    for (btCollisionObject* o : woken)
        if (btRigidBody* body = btRigidBody::upcast(o);
            body && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
            body->saveKinematicState(dt);
}

void DynamicsWorld::updateAabbs() {
    if (getForceUpdateAllAabbs()) {
        btDiscreteDynamicsWorld::updateAabbs();
        return;
    }
    _active.clear();
    for (btCollisionObject* o : woken)
        if (o->isActive()) _active.push_back(o);
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
        if (m_nonStaticRigidBodies[i]->isActive()) _active.push_back(m_nonStaticRigidBodies[i]);
    // World array order is the order Bullet's own loop uses, so the broadphase sees the same
    // sequence of updates however the bodies were gathered.
    std::sort(_active.begin(), _active.end(), [](const btCollisionObject* a, const btCollisionObject* b) {
        return a->getWorldArrayIndex() < b->getWorldArrayIndex();
    });
    for (btCollisionObject* o : _active) updateSingleAabb(o);
}

}  // namespace physics_detail

void PhysicsWorld::Impl::ApplyMotion(Record& r) {
    btRigidBody& b = *r.body;
    bool dynamic = r.desc.motion == Motion::Dynamic;
    if (dynamic) {
        // Bullet treats zero mass as immovable, so a dynamic body gets at least a tiny one.
        float mass = std::max(r.desc.mass, 1e-4f);
        btVector3 inertia(0, 0, 0);
        r.shape->calculateLocalInertia(mass, inertia);
        b.setMassProps(mass, inertia);
        b.updateInertiaTensor();
        // Without this flag Bullet would give the body the world's gravity again whenever it is
        // added back to the world.
        b.setFlags(r.desc.useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
        // Bullet turns this acceleration into a force using the body's mass, so the mass has to be
        // set first.
        b.setGravity(r.desc.useGravity ? ToBt(gravity) : btVector3(0, 0, 0));
        // Falling eggs reach tens of metres a second; sweep them so they cannot tunnel through terrain.
        btVector3 c;
        btScalar radius;
        r.shape->getBoundingSphere(c, radius);
        // For a bounding radius of 0.5, sweeping starts once a step moves the body more than 0.25
        // m, which is 12.5 m/s at 0.02 s steps. The swept sphere, 0.2 here, is smaller than the
        // body so that grazing contacts do not stop it.
        b.setCcdMotionThreshold(radius * 0.5f);
        b.setCcdSweptSphereRadius(radius * 0.4f);
    } else {
        b.setMassProps(0, btVector3(0, 0, 0));
        b.setLinearVelocity(btVector3(0, 0, 0));
        b.setAngularVelocity(btVector3(0, 0, 0));
        b.setCcdMotionThreshold(0);
    }
    // Has to follow setMassProps, which sets the static flag itself when the mass is 0. Colliders
    // with Motion::Static are flagged kinematic too; only heightfields are static to Bullet.
    int flags = b.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (!dynamic)
        flags |= r.desc.shape.type == ShapeType::Heightfield ? btCollisionObject::CF_STATIC_OBJECT
                                                             : btCollisionObject::CF_KINEMATIC_OBJECT;
    // Contacts are still generated for a trigger, which CollectTouching needs, but they push
    // nothing.
    if (r.desc.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    b.setCollisionFlags(flags);
}

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetTriggerSink(TriggerSink sink) { _impl->sink = std::move(sink); }

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    Impl& w = *_impl;
    // Leaving when the state already matches is what makes the toggles below correct: a flip then
    // always gives the requested value.
    if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount || w.Ignored(a, b) == ignore) return;
    w.ignoredWith[a] ^= 1u << b;
    // Both masks are kept symmetric. For a layer paired with itself, a second flip would undo the
    // first.
    if (a != b) w.ignoredWith[b] ^= 1u << a;
    // The broadphase filters a pair when it starts; colliders on the two layers make theirs again.
    for (std::uint32_t i = 0; i < w.records.size(); ++i) {
        Record& r = w.records[i];
        if (!r.alive || r.dying || !r.inWorld || (r.desc.layer != a && r.desc.layer != b)) continue;
        w.RemoveFromWorld(r);
        w.QueueExits(w.IdOf(i));
        w.AddToWorld(i);
    }
}
bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const { return _impl->Ignored(a, b); }

void PhysicsWorld::SetGravity(glm::vec3 g) {
    _impl->gravity = g;
    _impl->world.setGravity(ToBt(g));
    // Bullet's world call reaches only active bodies that are in the world, so sleeping and
    // disabled ones get the new gravity here.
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
    // Taken only after emplace_back, which may move the records.
    Record& r = w.records[index];
    r.desc = desc;
    if (desc.shape.type == ShapeType::Heightfield) r.desc.motion = Motion::Static;
    try {
        r.shape = MakeShape(r.desc.shape, r.heightMid);
    } catch (...) {
        // Gives the slot back, so a rejected shape neither leaks it nor counts in ColliderCount.
        // The record has not been marked alive yet.
        w.freeSlots.push_back(index);
        throw;
    }
    MeasureBlockTops(r);
    r.alive = true;
    r.dying = false;
    r.serial = w.nextSerial++;
    // Starts with zero mass and no motion state; ApplyMotion sets the real mass, and poses are
    // read from the body itself.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, r.shape.get());
    info.m_startWorldTransform = w.ShapeTransform(r, desc.position, desc.rotation);
    info.m_friction = 0.6f;
    r.body = std::make_unique<btRigidBody>(info);
    // Leads from a Bullet object back to its record, as CollectTouching does for both sides of a
    // manifold.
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
    // Set before any callback runs: the handle still resolves, but a nested Destroy or SetEnabled
    // on it returns at once.
    r->dying = true;
    w.RemoveFromWorld(*r);
    std::vector<std::pair<TriggerPhase, Pair>> exits;
    // Taking the pairs out of both lists before delivery ensures that none gets a second Exit from
    // a later NotifyTriggers.
    for (auto* list : {&w.pendingExits, &w.touching}) {
        auto it =
            std::stable_partition(list->begin(), list->end(), [&](const Pair& p) { return !p.Involves(id); });
        for (auto p = it; p != list->end(); ++p)
            if (p->entered) exits.push_back({TriggerPhase::Exit, *p});
        list->erase(it, list->end());
    }
    // The Exits go out while the collider still exists, so the receivers can look at it.
    w.Deliver(exits);
    // Looked up again because a callback may have created colliders and so moved the records.
    r = &w.records[id.index];
    // The body goes first, as it points to the shape.
    r->body.reset();
    r->shape.reset();
    r->desc = ColliderDesc{};
    r->blockTops.clear();
    r->alive = false;
    r->dying = false;
    // Makes old handles stale. On wrapping round, 0 is skipped because it means no collider.
    if (++r->generation == 0) r->generation = 1;
    // Freed last, so a collider created in an Exit callback cannot take this slot while it is
    // still in use.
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
    // Back into the broadphase, which filters its pairs again under the new layer.
    if (r->inWorld) {
        _impl->RemoveFromWorld(*r);
        _impl->AddToWorld(id.index);
    }
}
int PhysicsWorld::Layer(ColliderId id) const {
    const Record* r = _impl->Get(id);
    return r ? r->desc.layer : 0;
}

void PhysicsWorld::SetTrigger(ColliderId id, bool isTrigger) {
    Record* r = _impl->Get(id);
    if (!r || r->dying || r->desc.isTrigger == isTrigger) return;
    // Remembered so that a disabled collider is not added to the world by the change.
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
    // Read while the old shape is in place, because the body's transform includes that shape's
    // offset from the object.
    w.ObjectPose(*r, pos, rot);
    ShapeDesc s = shape;
    if (r->desc.shape.type == ShapeType::Heightfield)
        s.type = ShapeType::Heightfield;
    else if (s.type == ShapeType::Heightfield)
        return;  // a body cannot turn into terrain
    float mid = 0;
    // Built before anything is changed, so a throw leaves the collider as it was.
    auto fresh = MakeShape(s, mid);
    bool was = r->inWorld;
    w.RemoveFromWorld(*r);
    // The body must switch to the new shape before the next line frees the old one.
    r->body->setCollisionShape(fresh.get());
    r->shape = std::move(fresh);
    r->heightMid = mid;
    r->desc.shape = std::move(s);
    MeasureBlockTops(*r);
    r->desc.position = pos;
    r->desc.rotation = rot;
    btTransform t = w.ShapeTransform(*r, pos, rot);
    r->body->setWorldTransform(t);
    // Moving this along as well keeps a new centre offset from being read as motion, which would
    // give a kinematic body a false velocity.
    r->body->setInterpolationWorldTransform(t);
    // Inertia and the sweep radii depend on the shape, so they are worked out again.
    w.ApplyMotion(*r);
    // No Exits are queued here: a pair that still touches after the next step gets Stay, and one
    // that does not gets Exit.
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
    // A dynamic body's pose is kept up to date by the simulation in the body, not in desc, so it
    // is read back before the switch.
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
    // ApplyMotion leaves a dynamic body's velocity alone, so whatever velocity it had while
    // kinematic is cleared here.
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
    // Inertia and gravity force follow from the mass. For other motions the value is just stored
    // until SetMotion makes the body dynamic.
    if (r->desc.motion == Motion::Dynamic) _impl->ApplyMotion(*r);
}

void PhysicsWorld::SetUseGravity(ColliderId id, bool useGravity) {
    Record* r = _impl->Get(id);
    if (!r || r->dying || r->desc.useGravity == useGravity) return;
    r->desc.useGravity = useGravity;
    if (r->desc.motion == Motion::Dynamic) {
        _impl->ApplyMotion(*r);
        // A sleeping body would otherwise hang where it is until something touched it.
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
    // Other bodies keep their old interpolation transform, from which saveKinematicState gets the
    // push velocity: 0.1 m in a 0.02 s step is 5 m/s. A dynamic body is teleported, so both
    // transforms jump together.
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
    // A collider can be listed several times between steps; it is handled once, in slot order
    // rather than call order.
    std::sort(w.awake.begin(), w.awake.end());
    w.awake.erase(std::unique(w.awake.begin(), w.awake.end()), w.awake.end());
    w.world.woken.clear();
    for (std::uint32_t i : w.awake) {
        Record& r = w.records[i];
        // Entries are slot numbers, so a collider destroyed or disabled since it was listed is
        // filtered out here. Dynamic bodies are left to Bullet's own activation.
        if (r.alive && r.inWorld && r.desc.motion != Motion::Dynamic) w.world.woken.push_back(r.body.get());
    }
    if (dt > 0) w.world.Step(dt);
    // A collider that did not move this step keeps the contacts it had; Bullet skips pairs of two
    // sleeping objects, which is what keeps hundreds of resting trigger pairs cheap.
    for (btCollisionObject* o : w.world.woken) o->setActivationState(ISLAND_SLEEPING);
    // Holds raw body pointers, which must not outlive the step: a trigger callback may destroy the
    // bodies next.
    w.world.woken.clear();
    w.awake.clear();
}

}  // namespace engine
