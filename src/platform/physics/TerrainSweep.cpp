// A mover's sweep against a heightfield: the cast Bullet makes against every triangle under the swept
// box, without the triangles the shape cannot reach.
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/PhysicsWorldImpl.h"

namespace engine {
namespace physics_detail {

namespace {

using V = btVector3;

float Clamp01(float x) { return std::clamp(x, 0.0f, 1.0f); }

// Squared distance between the segments [p1, q1] and [p2, q2].
float SegmentSegment2(const V& p1, const V& q1, const V& p2, const V& q2) {
    const V d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = d1.dot(d1), e = d2.dot(d2), f = d2.dot(r);
    float s, t;
    if (a <= 1e-12f && e <= 1e-12f) return r.dot(r);
    if (a <= 1e-12f) {
        s = 0;
        t = Clamp01(f / e);
    } else {
        const float c = d1.dot(r);
        if (e <= 1e-12f) {
            t = 0;
            s = Clamp01(-c / a);
        } else {
            const float b = d1.dot(d2), denom = a * e - b * b;
            s = denom > 1e-12f ? Clamp01((b * f - c * e) / denom) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = Clamp01(-c / a);
            } else if (t > 1) {
                t = 1;
                s = Clamp01((b - c) / a);
            }
        }
    }
    const V gap = (p1 + d1 * s) - (p2 + d2 * t);
    return gap.dot(gap);
}

// Squared distance from p to the triangle abc (not degenerate).
float PointTriangle2(const V& p, const V& a, const V& b, const V& c) {
    const V ab = b - a, ac = c - a, ap = p - a;
    const float d1 = ab.dot(ap), d2 = ac.dot(ap);
    V closest;
    if (d1 <= 0 && d2 <= 0) {
        closest = a;
    } else {
        const V bp = p - b;
        const float d3 = ab.dot(bp), d4 = ac.dot(bp);
        const V cp = p - c;
        const float d5 = ab.dot(cp), d6 = ac.dot(cp);
        const float vc = d1 * d4 - d3 * d2, vb = d5 * d2 - d1 * d6, va = d3 * d6 - d5 * d4;
        if (d3 >= 0 && d4 <= d3) {
            closest = b;
        } else if (vc <= 0 && d1 >= 0 && d3 <= 0) {
            closest = a + ab * (d1 / (d1 - d3));
        } else if (d6 >= 0 && d5 <= d6) {
            closest = c;
        } else if (vb <= 0 && d2 >= 0 && d6 <= 0) {
            closest = a + ac * (d2 / (d2 - d6));
        } else if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) {
            closest = b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
        } else {
            const float denom = 1.0f / (va + vb + vc);
            closest = a + ab * (vb * denom) + ac * (vc * denom);
        }
    }
    const V gap = p - closest;
    return gap.dot(gap);
}

// Whether the segment [p, q] passes through the triangle abc.
bool SegmentCrosses(const V& p, const V& q, const V& a, const V& b, const V& c) {
    const V d = q - p, e1 = b - a, e2 = c - a;
    const V h = d.cross(e2);
    const float det = e1.dot(h);
    if (std::fabs(det) < 1e-12f) return false;  // parallel: the edge distances see it
    const float inv = 1.0f / det;
    const V s = p - a;
    const float u = s.dot(h) * inv;
    if (u < 0 || u > 1) return false;
    const V qv = s.cross(e1);
    const float v = d.dot(qv) * inv;
    if (v < 0 || u + v > 1) return false;
    const float t = e2.dot(qv) * inv;
    return t >= 0 && t <= 1;
}

bool Degenerate(const V& a, const V& b, const V& c) { return (b - a).cross(c - a).length2() < 1e-12f; }

// Squared distance between the segment [p, q] and the triangle abc (not degenerate).
float SegmentTriangle2(const V& p, const V& q, const V& a, const V& b, const V& c) {
    if (SegmentCrosses(p, q, a, b, c)) return 0.0f;
    return std::min({PointTriangle2(p, a, b, c), PointTriangle2(q, a, b, c), SegmentSegment2(p, q, a, b),
                     SegmentSegment2(p, q, b, c), SegmentSegment2(p, q, c, a)});
}

// Squared distance between the triangles t and u, each not degenerate: when they meet, an edge of one
// passes through the other; otherwise the nearest points lie on an edge of one of them.
float TriangleTriangle2(const V* t, const V* u) {
    float best = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3 && best > 0; ++i) {
        best = std::min(best, SegmentTriangle2(t[i], t[(i + 1) % 3], u[0], u[1], u[2]));
        best = std::min(best, SegmentTriangle2(u[i], u[(i + 1) % 3], t[0], t[1], t[2]));
    }
    return best;
}

// The triangle callback Bullet's own convex sweep against a concave shape uses, but a triangle
// farther from the shape's whole path than its margins is passed by: its cast could never hit.
struct ReachingTriangleCast : public btTriangleConvexcastCallback {
    btCollisionWorld::ConvexResultCallback* result;
    const btCollisionObject* object;
    // The shape's core (a point or a capsule's segment, `coreA` to `coreB` at the start) moves by
    // `motion`; a triangle within `reach` of that swept core can be hit.
    V coreA, coreB, motion;
    float reach, reach2;

    ReachingTriangleCast(const btConvexShape* shape, const btTransform& from, const btTransform& to,
                         btCollisionWorld::ConvexResultCallback* r, const btCollisionObject* o,
                         const btConcaveShape* terrain)
        : btTriangleConvexcastCallback(shape, from, to, o->getWorldTransform(), terrain->getMargin()),
          result(r),
          object(o) {
        float radius;
        if (shape->getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
            const auto* capsule = static_cast<const btCapsuleShape*>(shape);
            V half(0, 0, 0);
            half[capsule->getUpAxis()] = capsule->getHalfHeight();
            coreA = from * -half;
            coreB = from * half;
            radius = capsule->getRadius();  // all of it margin, around the segment
        } else if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
            coreA = coreB = from.getOrigin();
            radius = static_cast<const btSphereShape*>(shape)->getRadius();  // all of it margin
        } else {
            V centre;
            shape->getBoundingSphere(centre, radius);
            coreA = coreB = from * centre;
            radius += shape->getMargin();
        }
        motion = to.getOrigin() - from.getOrigin();
        // Bullet's cast stops a millimetre short of contact; the rest is slack for rounding.
        reach = radius + terrain->getMargin() + 0.02f + 1e-3f * radius;
        reach2 = reach * reach;
    }

    // The point of the swept core nearest to p (the parallelogram a0 + s * axis + t * motion, s and t
    // in [0, 1]; a segment when the core is a point or moves along itself).
    V Nearest(const V& p) const {
        const V axis = coreB - coreA, d = p - coreA;
        const float aa = axis.dot(axis), am = axis.dot(motion), mm = motion.dot(motion);
        const float det = aa * mm - am * am;
        if (det > 1e-9f * aa * mm && det > 1e-12f) {
            const float da = d.dot(axis), dm = d.dot(motion);
            const float s = (da * mm - dm * am) / det, t = (dm * aa - da * am) / det;
            if (s >= 0 && s <= 1 && t >= 0 && t <= 1) return coreA + axis * s + motion * t;
        }
        V best = coreA;
        float bestD2 = std::numeric_limits<float>::infinity();
        const V ends[4][2] = {{coreA, coreB},
                              {coreA + motion, coreB + motion},
                              {coreA, coreA + motion},
                              {coreB, coreB + motion}};
        for (const auto& e : ends) {
            const V ab = e[1] - e[0];
            const float l2 = ab.dot(ab);
            const V q = l2 > 1e-12f ? e[0] + ab * Clamp01((p - e[0]).dot(ab) / l2) : e[0];
            if (const float d2 = (p - q).length2(); d2 < bestD2) bestD2 = d2, best = q;
        }
        return best;
    }

    bool OutOfReach(const V* triangle) const {
        V t[3];
        for (int i = 0; i < 3; ++i) t[i] = m_triangleToWorld * triangle[i];
        if (Degenerate(t[0], t[1], t[2])) return false;
        const V a0 = coreA, b0 = coreB, a1 = coreA + motion, b1 = coreB + motion;
        // Most triangles out of reach are told by one look along the line from the core to their
        // middle: all of the triangle lies farther along it than all of the core, by more than reach.
        const V middle = (t[0] + t[1] + t[2]) / 3.0f;
        V along = middle - Nearest(middle);
        if (const float l2 = along.length2(); l2 > 1e-8f) {
            along /= std::sqrt(l2);
            const float near = std::min({along.dot(t[0]), along.dot(t[1]), along.dot(t[2])});
            const float far = std::max({along.dot(a0), along.dot(b0), along.dot(a1), along.dot(b1)});
            if (near - far > reach) return true;
        }
        if (Degenerate(a0, b0, b1)) {
            // The core moves along itself (or is a point): it sweeps the segment between its ends.
            const V axis = (b0 - a0).length2() > motion.length2() ? b0 - a0 : motion;
            V lo = a0, hi = a0;
            float loAlong = 0, hiAlong = 0;
            for (const V& p : {b0, a1, b1}) {
                const float s = (p - a0).dot(axis);
                if (s < loAlong) loAlong = s, lo = p;
                if (s > hiAlong) hiAlong = s, hi = p;
            }
            return SegmentTriangle2(lo, hi, t[0], t[1], t[2]) > reach2;
        }
        const V first[3] = {a0, b0, b1}, second[3] = {a0, b1, a1};
        return TriangleTriangle2(first, t) > reach2 && TriangleTriangle2(second, t) > reach2;
    }

    void processTriangle(btVector3* triangle, int partId, int triangleIndex) override {
        if (OutOfReach(triangle)) return;
        btTriangleConvexcastCallback::processTriangle(triangle, partId, triangleIndex);
    }

    btScalar reportHit(const btVector3& normal, const btVector3& point, btScalar fraction, int partId,
                       int triangleIndex) override {
        btCollisionWorld::LocalShapeInfo info;
        info.m_shapePart = partId;
        info.m_triangleIndex = triangleIndex;
        if (fraction > result->m_closestHitFraction) return fraction;
        btCollisionWorld::LocalConvexResult hit(object, &info, normal, point, fraction);
        return result->addSingleResult(hit, true);
    }
};

}  // namespace

void SweepTerrain(const btConvexShape* shape, const btTransform& from, const btTransform& to,
                  const btCollisionObject* terrain, btCollisionWorld::ConvexResultCallback& result,
                  btScalar allowedPenetration) {
    const auto* concave = static_cast<const btConcaveShape*>(terrain->getCollisionShape());
    const btTransform toLocal = terrain->getWorldTransform().inverse();
    const V fromLocal = toLocal * from.getOrigin();
    const V toLocalOrigin = toLocal * to.getOrigin();
    const btTransform turn(toLocal.getBasis() * to.getBasis());
    ReachingTriangleCast cast(shape, from, to, &result, terrain, concave);
    cast.m_hitFraction = result.m_closestHitFraction;
    cast.m_allowedPenetration = allowedPenetration;
    V boxMin, boxMax;
    shape->getAabb(turn, boxMin, boxMax);
    V lo = fromLocal, hi = fromLocal;
    lo.setMin(toLocalOrigin);
    hi.setMax(toLocalOrigin);
    lo += boxMin;
    hi += boxMax;
    concave->processAllTriangles(&cast, lo, hi);
}

}  // namespace physics_detail
}  // namespace engine
