#pragma once
// The Bullet side of PhysicsWorld, shared by its source files (colliders and the step in
// PhysicsWorld.cpp, trigger pairs in PhysicsTriggers.cpp, queries in PhysicsQueries.cpp, a mover's
// sweep over terrain in TerrainSweep.cpp). Private to
// this folder: nothing outside physics/ includes it.
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <bit>
#include <memory>
#include <utility>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace engine {
namespace physics_detail {

inline btVector3 ToBt(glm::vec3 v) { return {v.x, v.y, v.z}; }
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// Contacts closer than this count as touching. Bullet also reports near misses (within its contact
// breaking threshold) with a positive distance; those are not touches.
constexpr float kTouch = 1e-4f;

inline float MaxAbs(glm::vec3 v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

struct Record {
    std::uint32_t generation = 1;
    bool alive = false;
    bool dying = false;  // Destroy() is delivering its Exits
    bool inWorld = false;
    std::uint32_t serial = 0;
    ColliderDesc desc;
    float heightMid = 0.0f;  // heightfields: Bullet centres the shape between its lowest and highest sample
    int listedOn = -1;       // the layer whose list of colliders in the world holds it (Impl::onLayer)
    // Heightfields: the highest sample of each block of kCeilingBlock x kCeilingBlock cells (its edge
    // samples included), row-major, blocksX across.
    std::vector<float> blockTops;
    int blocksX = 0;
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

// The Bullet shape of a description; heightfields report the height Bullet centres them on.
std::unique_ptr<btCollisionShape> MakeShape(const ShapeDesc& s, float& heightMid);

// The convex sweep of a mover against one heightfield (TerrainSweep.cpp), as Bullet's convexSweepTest
// makes it for a concave shape (each triangle under the swept box is cast against, and the hits go to
// `result`), but without casting against the triangles farther from the moving shape than it can
// reach: most of those under a big mover's box lie beside or below its rounded bottom.
void SweepTerrain(const btConvexShape* shape, const btTransform& from, const btTransform& to,
                  const btCollisionObject* terrain, btCollisionWorld::ConvexResultCallback& result,
                  btScalar allowedPenetration);

// Cells on a side of a heightfield's block for CeilingAt.
constexpr int kCeilingBlock = 4;
// The highest sample of every block of a heightfield (Record::blockTops); empty for other shapes.
void MeasureBlockTops(Record& r);

// Bullet walks the bodies it takes for moving ones several times a step (motion prediction and
// integration, deactivation, motion states, forces), and it takes every kinematic collider for one: a
// thousand resting colliders of the world. None of those walks changes anything for a kinematic body
// that this world keeps (it sets their sleep itself after each step, see Simulate), so only dynamic
// bodies stay on that list.
//
// Its bounds and kinematic-velocity passes also walk every collider in the world to find the few awake
// ones; this world knows which it woke (`woken`, given before each step), so those passes look at just
// them and the awake dynamic bodies, in the order Bullet's own walk would (the broadphase's tree
// depends on it). A step with no dynamic body and no constraint only has contacts to find: there is
// nothing for the islands and the solver to move.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void addRigidBody(btRigidBody* body, int group, int mask) override {
        btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
        if (body->isKinematicObject()) m_nonStaticRigidBodies.remove(body);
    }
    // The static and kinematic colliders in the world woken since the last step, each once.
    std::vector<btCollisionObject*> woken;
    // One step of dt seconds.
    void Step(btScalar dt);
    void updateAabbs() override;

  protected:
    void saveKinematicState(btScalar dt) override;

  private:
    std::vector<btCollisionObject*> _active;
};

}  // namespace physics_detail

using namespace physics_detail;

struct PhysicsWorld::Impl : public btOverlapFilterCallback {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    std::vector<Record> records;
    std::vector<std::uint32_t> freeSlots;
    std::uint32_t nextSerial = 1;
    std::vector<Pair> touching;      // sorted
    std::vector<Pair> pendingExits;  // in the order they were queued
    std::vector<std::uint32_t> awake;
    TriggerSink sink;
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    std::uint32_t ignoredWith[Layers::kCount] = {};  // bit j of [i]: layers i and j never make pairs
    // The colliders in the world on each layer (in no set order): a query on layers that hold only a
    // few (the ground) tests them directly instead of walking the broadphase's tree.
    std::vector<std::uint32_t> onLayer[Layers::kCount];
    std::size_t OnLayers(LayerMask mask) const {
        std::size_t n = 0;
        for (std::uint32_t bits = mask.value; bits; bits &= bits - 1)
            n += onLayer[std::countr_zero(bits)].size();
        return n;
    }

    Impl() {
        world.setGravity(ToBt(gravity));
        world.getPairCache()->setOverlapFilterCallback(this);
        // Resting colliders are put to sleep after each step (see Step), so only moved ones need
        // their bounds refreshed.
        world.setForceUpdateAllAabbs(false);
        // The broadphase rebuilds a share of its tree of resting colliders every step (1 % of a thousand
        // colliders: a dozen removals and insertions); they seldom change, so one a step keeps it good.
        broadphase.m_fupdates = 0;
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
        if (Ignored(a->desc.layer, b->desc.layer)) return false;
        if (a->desc.isTrigger || b->desc.isTrigger) return true;
        return a->desc.motion == Motion::Dynamic || b->desc.motion == Motion::Dynamic;
    }

    bool Ignored(int a, int b) const {
        return a >= 0 && a < Layers::kCount && b >= 0 && b < Layers::kCount && (ignoredWith[a] >> b & 1u);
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

    // Mass, gravity, sweeping and collision flags from the record's description.
    void ApplyMotion(Record& r);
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
        if (r.desc.layer >= 0 && r.desc.layer < Layers::kCount) {
            onLayer[r.desc.layer].push_back(index);
            r.listedOn = r.desc.layer;
        }
        Wake(index);
    }

    void RemoveFromWorld(Record& r) {
        if (!r.inWorld) return;
        world.removeRigidBody(r.body.get());
        r.inWorld = false;
        if (r.listedOn >= 0) {
            auto& list = onLayer[r.listedOn];
            const auto it = std::find(list.begin(), list.end(), std::uint32_t(&r - records.data()));
            if (it != list.end()) {
                *it = list.back();
                list.pop_back();
            }
            r.listedOn = -1;
        }
    }

    // Trigger pairs (PhysicsTriggers.cpp).
    // Moves every touching pair of `id` that was entered to the queue of Exits for the next step.
    void QueueExits(ColliderId id);
    Pair MakePair(std::uint32_t i, std::uint32_t j) const;
    // The trigger pairs touching after this step, sorted.
    std::vector<Pair> CollectTouching();
    void Deliver(const std::vector<std::pair<TriggerPhase, Pair>>& events);
};

}  // namespace engine
