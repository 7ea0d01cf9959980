// Queries: sphere overlaps and checks, rays, sweeps of a mover and depenetration.
#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "platform/physics/PhysicsWorldImpl.h"

namespace engine {

namespace {

// Up to this many colliders on a ray's layers are tested one by one instead of through the broadphase.
constexpr std::size_t kDirectRayColliders = 8;

// Decides which Bullet objects a query may meet. The object's user index is its index in
// `records`, so mask, trigger flag and state are read from the record. It keeps a pointer to the
// records and must not outlive the query.
struct QueryFilter {
    const std::vector<Record>* records;
    LayerMask mask;
    QueryTriggers triggers;
    int self = -1;

    bool Accept(const btCollisionObject* o) const {
        int i = o ? o->getUserIndex() : -1;
        // Rejects objects that stand for no record (a negative index) and the collider asking, so
        // a mover never meets itself. With self at -1 no record is left out.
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
    // Held by reference, so the filter has to live as long as the contactTest call that uses this
    // callback.
    const QueryFilter& filter;
    const btCollisionObject* probe;
    std::vector<Found> found;

    ProbeContacts(const QueryFilter& f, const btCollisionObject* p) : filter(f), probe(p) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Accept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // Bullet may report the probe as either of the two objects, so the order is looked up for
        // each contact and the push direction is flipped to suit.
        bool probeIsA = w0->getCollisionObject() == probe;
        const btCollisionObject* other = probeIsA ? w1->getCollisionObject() : w0->getCollisionObject();
        // The normal on B points from B towards A.
        btVector3 push = probeIsA ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        int i = other->getUserIndex();
        float d = cp.getDistance();
        // One collider can report many contact points; a single entry per collider is kept, with
        // the push of its deepest point. Distances -0.01 and then -0.04 leave -0.04.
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
    // A zero or negative radius becomes a tiny sphere, so the query still works as a test of a
    // point.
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
        // Contacts can be reported across a small gap; only those within kTouch count as an
        // overlap.
        if (f.distance > kTouch) continue;
        const Record& r = w.records[f.index];
        // The contact distance runs from the sphere's surface, so adding the radius gives the
        // distance from its centre: radius 2 and distance -0.5 give 1.5. A collider that reaches
        // past the centre would come out negative and is held at 0.
        hits.push_back({std::max(0.0f, radius + f.distance), r.serial, w.IdOf(std::uint32_t(f.index))});
    }
    // Equal distances, such as several colliders at 0, fall back on the creation serial, which
    // keeps the order the same from call to call.
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.serial < b.serial;
    });
    std::vector<ColliderId> out;
    out.reserve(hits.size());
    for (const auto& h : hits) out.push_back(h.id);
    return out;
}

bool PhysicsWorld::CheckSphere(glm::vec3 center, float radius, LayerMask mask, QueryTriggers triggers) const {
    // Uses the full overlap, sorting included, so both queries agree on what counts as touching.
    return !OverlapSphere(center, radius, mask, triggers).empty();
}

std::optional<PhysicsHit> PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                LayerMask mask, QueryTriggers triggers,
                                                ColliderId ignore) const {
    Impl& w = *_impl;
    float len = glm::length(direction);
    // Without a length there is no direction to normalise. The negated comparison also turns away
    // a NaN distance.
    if (len < 1e-12f || !(maxDistance > 0)) return std::nullopt;
    glm::vec3 dir = direction / len;
    // The default distance is infinite, and infinity times a zero component of the direction would
    // give NaN as the ray's end.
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
    // An `ignore` handle that no longer names a record becomes -1, which leaves nothing out.
    QueryFilter filter{&w.records, mask, triggers, w.Get(ignore) ? int(ignore.index) : -1};
    Callback cb(from, to, filter);
    // A long ray crosses much of the broadphase's tree; on layers with only a few colliders (the
    // ground: the camera's arm asks for it thirty times a frame) each is tested directly, as the
    // broadphase would test it.
    const std::size_t few = w.OnLayers(mask);
    if (few <= kDirectRayColliders) {
        btTransform fromT = btTransform::getIdentity(), toT = btTransform::getIdentity();
        fromT.setOrigin(from);
        toT.setOrigin(to);
        // Each round takes the lowest set bit as the layer and then clears it: a mask of 20 visits
        // layer 2, becomes 16, visits layer 4 and ends at 0.
        for (std::uint32_t bits = mask.value; bits; bits &= bits - 1) {
            for (std::uint32_t i : w.onLayer[std::countr_zero(bits)]) {
                btRigidBody* body = w.records[i].body.get();
                // At fraction 0 the ray hits at its origin and nothing can be nearer. The filter
                // is asked here because rayTestSingle, unlike rayTest, does not call
                // needsCollision.
                if (cb.m_closestHitFraction == 0 || !filter.Accept(body)) continue;
                btCollisionWorld::rayTestSingle(fromT, toT, body, body->getCollisionShape(),
                                                body->getWorldTransform(), cb);
            }
        }
    } else {
        w.world.rayTest(from, to, cb);
    }
    if (!cb.hasHit()) return std::nullopt;
    PhysicsHit hit;
    std::uint32_t index = std::uint32_t(cb.m_collisionObject->getUserIndex());
    hit.collider = w.IdOf(index);
    hit.owner = w.records[index].desc.owner;
    hit.point = ToGlm(cb.m_hitPointWorld);
    hit.normal = glm::normalize(ToGlm(cb.m_hitNormalWorld));
    // The fraction refers to the ray as it was cast, so it is scaled by the capped maxDistance:
    // 0.25 of a 40 m ray is 10 m.
    hit.distance = cb.m_closestHitFraction * maxDistance;
    return hit;
}

// Takes the highest top among the colliders over the point, from stored block heights for terrain
// and from the bounding box for other shapes. No filter is applied: counting a trigger or a
// switched-off collider can only raise the bound, which stays true. Minus infinity means nothing
// lies there.
float PhysicsWorld::CeilingAt(float x, float z, LayerMask mask) const {
    const Impl& w = *_impl;
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const std::size_t few = w.OnLayers(mask);
    // Infinity is a bound that holds for certain but rules nothing out, so a caller goes on to its
    // ray.
    if (few > kDirectRayColliders) return kInf;
    // Rays meet surfaces a little off their true height (the hit is interpolated along the ray).
    constexpr float kSlack = 0.05f, kEdge = 1e-3f;
    float top = -kInf;
    for (std::uint32_t bits = mask.value; bits; bits &= bits - 1) {
        for (std::uint32_t i : w.onLayer[std::countr_zero(bits)]) {
            const Record& r = w.records[i];
            const ShapeDesc& s = r.desc.shape;
            if (s.type == ShapeType::Heightfield) {
                const glm::vec3 at = r.desc.position;
                // The spacing between samples: 100 m with 101 samples gives 1 m, so a point 12.5 m
                // along from the terrain's position has u = 12.5.
                const float dx = s.terrainSize.x / float(s.samplesX - 1),
                            dz = s.terrainSize.z / float(s.samplesZ - 1);
                const float u = (x - at.x) / dx, v = (z - at.z) / dz;
                // Written as a negated test so that NaN coordinates are skipped too, before they
                // are turned into indices.
                if (!(u >= -kEdge && v >= -kEdge && u <= float(s.samplesX - 1) + kEdge &&
                      v <= float(s.samplesZ - 1) + kEdge))
                    continue;
                // The cells about the point (two of them when it lies on a line between cells).
                const int blocksZ = int(r.blockTops.size()) / std::max(r.blocksX, 1);
                // Looking kEdge to both sides makes a point on a border read the blocks on either
                // side of it. The clamp brings points at the outer rim back to an existing block.
                const int x0 = std::clamp(int(std::floor((u - kEdge) / kCeilingBlock)), 0, r.blocksX - 1),
                          x1 = std::clamp(int(std::floor((u + kEdge) / kCeilingBlock)), 0, r.blocksX - 1),
                          z0 = std::clamp(int(std::floor((v - kEdge) / kCeilingBlock)), 0, blocksZ - 1),
                          z1 = std::clamp(int(std::floor((v + kEdge) / kCeilingBlock)), 0, blocksZ - 1);
                for (int bz = z0; bz <= z1; ++bz)
                    for (int bx = x0; bx <= x1; ++bx)
                        top = std::max(top, at.y + r.blockTops[std::size_t(bz) * r.blocksX + bx]);
            } else {
                // A body without a broadphase handle is not in the world and cannot be hit, so it
                // is passed over.
                const btBroadphaseProxy* p = r.body->getBroadphaseHandle();
                if (!p || x < p->m_aabbMin.x() - kEdge || x > p->m_aabbMax.x() + kEdge ||
                    z < p->m_aabbMin.z() - kEdge || z > p->m_aabbMax.z() + kEdge)
                    continue;
                top = std::max(top, p->m_aabbMax.y());
            }
        }
    }
    // The relative term covers float rounding at great heights: a top of 1000 gets 0.05 + 0.001.
    // Minus infinity is returned as it is, because that term would then be plus infinity and the
    // sum NaN.
    return top == -kInf ? top : top + kSlack + 1e-6f * std::abs(top);
}

std::optional<PhysicsHit> PhysicsWorld::Sweep(ColliderId self, glm::vec3 from, glm::vec3 to,
                                              LayerMask mask) const {
    Impl& w = *_impl;
    const Record* r = w.Get(self);
    // Bullet sweeps only convex shapes, and the cast to btConvexShape further down relies on this
    // check.
    if (!r || !r->shape->isConvex()) return std::nullopt;
    glm::vec3 delta = to - from;
    float len = glm::length(delta);
    if (len < 1e-7f) return std::nullopt;

    struct Callback : public btCollisionWorld::ConvexResultCallback {
        const QueryFilter& filter;
        btVector3 dir;
        btVector3 normal{0, 1, 0}, point{0, 0, 0};
        const btCollisionObject* object = nullptr;
        const btConvexShape* shape = nullptr;
        btTransform from, to;
        Callback(const QueryFilter& f, const btVector3& d) : filter(f), dir(d) {}
        // Terrain is swept here, in the broadphase's order, by the sweep that passes by the triangles
        // out of the shape's reach.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (!filter.Accept(o)) return false;
            // Returning false after SweepTerrain keeps Bullet from sweeping the terrain a second
            // time. The const_cast is needed because needsCollision is const while the terrain's
            // hits have to be recorded in this callback.
            if (o->getCollisionShape()->getShapeType() != TERRAIN_SHAPE_PROXYTYPE) return true;
            SweepTerrain(shape, from, to, o, *const_cast<Callback*>(this), 0);
            return false;
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& res, bool normalInWorldSpace) override {
            // The normal must be in world space to be compared with `dir`. Moving along (1,0,0),
            // flat ground with normal (0,1,0) gives 0 and is passed over, while a wall with normal
            // (-1,0,0) gives -1 and counts.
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
    // The simulation turns a dynamic body, so its rotation comes from the body and not from the
    // description.
    if (r->desc.motion == Motion::Dynamic) rot = ToGlm(r->body->getWorldTransform().getRotation());
    // Shape and both transforms must be set before convexSweepTest, since needsCollision hands
    // them to SweepTerrain during that call.
    cb.shape = static_cast<const btConvexShape*>(r->shape.get());
    cb.from = w.ShapeTransform(*r, from, rot);
    cb.to = w.ShapeTransform(*r, to, rot);
    w.world.convexSweepTest(cb.shape, cb.from, cb.to, cb, 0);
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

// Works out where the shape would stand clear of the solids it sinks into and returns that
// position; the world itself is not changed. Up to four passes are made, because leaving one
// collider can push the shape into another. Heightfields are returned where they are.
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
        // Contacts up to 1 mm deep are left alone. Deeper ones are summed: 0.02 into a floor and
        // 0.03 into a wall facing -x give (-0.03, 0.02, 0).
        for (const auto& f : contacts.found)
            if (f.distance < -1e-3f) push += ToGlm(f.push) * (-f.distance);
        // Ends the passes when the push is shorter than 0.1 mm, either because nothing is deep
        // enough or because opposite pushes cancel out.
        if (glm::dot(push, push) < 1e-8f) break;
        position += push;
    }
    return position;
}

}  // namespace engine
