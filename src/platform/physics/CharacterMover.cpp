#include "platform/physics/CharacterMover.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsWorld.h"

namespace engine {
namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr int kSlideIterations = 4;

struct Context {
    PhysicsWorld& world;
    ColliderId self;
    LayerMask mask;
    float gap;
    float cosSlope;
};

struct Advance {
    glm::vec3 pos;
    float travelled = 0.0f;
    bool hit = false;
    PhysicsHit contact;
};

// Moves along `delta`, stopping `gap` short of the first surface. Sweeping gap further than asked
// keeps the capsule from ever resting closer than the gap, so the next sweep never starts inside.
// With `backOff`, a shape found closer than the gap (placed there by the game) backs off to it.
Advance Sweep(const Context& c, glm::vec3 pos, glm::vec3 delta, bool backOff = false) {
    float len = glm::length(delta);
    if (len < 1e-6f) return {pos, 0.0f, false, {}};
    glm::vec3 dir = delta / len;
    auto hit = c.world.Sweep(c.self, pos, pos + dir * (len + c.gap), c.mask);
    if (!hit) return {pos + delta, len, false, {}};
    float travel = std::clamp(hit->distance - c.gap, backOff ? -c.gap : 0.0f, len);
    return {pos + dir * travel, travel, true, *hit};
}

// Whether the ground under a contact can be stood on. An edge contact (a ledge's rim) reports a normal
// between its two faces, so the face just beyond the contact is looked at too.
bool Walkable(const Context& c, const PhysicsHit& h, glm::vec3 capsuleCentre) {
    if (h.normal.y >= c.cosSlope - 1e-4f) return true;
    glm::vec3 out = h.point - capsuleCentre;
    out.y = 0;
    float l = glm::length(out);
    if (l < 1e-5f) return false;
    glm::vec3 probe = h.point + out / l * 0.005f + kUp * 0.05f;
    auto ray = c.world.Raycast(probe, -kUp, 0.1f, c.mask, QueryTriggers::Ignore, c.self);
    return ray && ray->normal.y >= c.cosSlope - 1e-4f && std::abs(ray->point.y - h.point.y) < 0.06f;
}

}  // namespace

struct CharacterMover::Attempt {
    glm::vec3 pos;
    unsigned flags = CollidedNone;
    bool grounded = false;
    bool steep = false;        // ended on ground too steep to stand on
    float blockHeight = 0.0f;  // highest point above the feet where a wall stopped the slide
};

namespace {

// Height of the shape's lowest point above the object position.
float BottomOffset(const ShapeDesc& s) {
    glm::vec3 sc = glm::abs(s.scale);
    float c = s.center.y * s.scale.y;
    switch (s.type) {
        case ShapeType::Sphere:
            return c - s.radius * std::max({sc.x, sc.y, sc.z});
        case ShapeType::Box:
            return c - 0.5f * std::abs(s.size.y * sc.y);
        case ShapeType::Capsule:
            if (s.direction == 1)
                return c - 0.5f * std::max(s.height * sc.y, 2.0f * s.radius * std::max(sc.x, sc.z));
            return c - s.radius * std::max(sc.y, s.direction == 0 ? sc.z : sc.x);
        default:
            return c;
    }
}

}  // namespace

CharacterMover::Attempt CharacterMover::Try(PhysicsWorld& world, ColliderId self, glm::vec3 pos,
                                            glm::vec3 horizontal, float vertical, float lift) const {
    Context c{world, self, settings.collideWith, std::clamp(settings.skinWidth, 0.001f, 0.2f),
              std::cos(glm::radians(std::clamp(settings.slopeLimit, 0.0f, 90.0f)))};
    const ShapeDesc shape = world.Shape(self);
    const glm::vec3 centreOffset = shape.center * shape.scale;
    const float bottom = BottomOffset(shape);
    Attempt a{pos};

    float lifted = 0.0f;
    if (lift > 0) {
        Advance up = Sweep(c, a.pos, kUp * lift);
        lifted = up.travelled;
        a.pos = up.pos;
    }

    // Horizontal slide.
    glm::vec3 rem = horizontal;
    glm::vec3 wanted = glm::length(horizontal) > 0 ? glm::normalize(horizontal) : glm::vec3(0);
    glm::vec3 lastPlane(0.0f);
    for (int i = 0; i < kSlideIterations; ++i) {
        float len = glm::length(rem);
        if (len < 1e-6f) break;
        glm::vec3 dir = rem / len;
        Advance s = Sweep(c, a.pos, rem);
        a.pos = s.pos;
        if (!s.hit) break;
        glm::vec3 n = s.contact.normal;
        glm::vec3 plane;
        // Only the contact's own normal decides here: a ledge's rim must read as a wall (the step
        // attempt climbs it), or every ledge lower than the capsule's radius would be walked up.
        // Lifted for a step, nothing is walked up: the ledge is taken by the landing, so the step
        // height stays the step offset.
        if (lift <= 0 && n.y >= c.cosSlope - 1e-4f) {
            plane = n;  // walk up the slope
        } else {
            plane = glm::vec3(n.x, 0, n.z);
            float pl = glm::length(plane);
            if (pl < 1e-4f) {
                a.flags |= n.y < 0 ? CollidedAbove : CollidedBelow;
                break;
            }
            plane /= pl;
            a.flags |= CollidedSides;
            a.blockHeight = std::max(a.blockHeight, s.contact.point.y - (a.pos.y + bottom));
        }
        rem = dir * (len - s.travelled);
        rem -= plane * glm::dot(rem, plane);
        if (glm::dot(lastPlane, lastPlane) > 0 && glm::dot(rem, lastPlane) < -1e-5f) {
            // Wedged between two surfaces: follow the crease.
            glm::vec3 crease = glm::cross(lastPlane, plane);
            float cl = glm::length(crease);
            rem = cl > 1e-4f ? crease / cl * glm::dot(rem, crease / cl) : glm::vec3(0);
        }
        if (glm::dot(rem, wanted) <= 1e-6f) break;
        lastPlane = plane;
    }

    if (vertical > 0) {
        Advance up = Sweep(c, a.pos, kUp * vertical);
        a.pos = up.pos;
        if (up.hit) a.flags |= CollidedAbove;
    }

    // Down: land, or slide down ground too steep to stand on.
    rem = kUp * -(lifted + std::max(0.0f, -vertical));
    for (int i = 0; i < kSlideIterations; ++i) {
        float len = glm::length(rem);
        if (len < 1e-6f) break;
        glm::vec3 dir = rem / len;
        Advance s = Sweep(c, a.pos, rem, i == 0);
        a.pos = s.pos;
        if (!s.hit) break;
        glm::vec3 n = s.contact.normal;
        if (n.y <= 1e-3f) {
            a.flags |= CollidedSides;
        } else {
            a.flags |= CollidedBelow;
            a.grounded = true;
            if (Walkable(c, s.contact, a.pos + centreOffset)) {
                a.steep = false;
                break;
            }
            a.steep = true;
        }
        rem = dir * (len - s.travelled);
        rem -= n * glm::dot(rem, n);
        if (rem.y > -1e-6f) break;
    }
    return a;
}

unsigned CharacterMover::Move(PhysicsWorld& world, ColliderId self, glm::vec3 displacement, float deltaTime) {
    if (!world.Exists(self) || !world.IsEnabled(self)) return CollidedNone;
    glm::vec3 start = world.Position(self);
    if (glm::length(displacement) < settings.minMoveDistance) {
        _velocity = glm::vec3(0.0f);
        return CollidedNone;
    }
    glm::vec3 pos = world.Depenetrate(self, start, settings.collideWith);
    glm::vec3 horizontal(displacement.x, 0.0f, displacement.z);
    float vertical = displacement.y;

    Attempt best = Try(world, self, pos, horizontal, vertical, 0.0f);
    bool canStep = _grounded && settings.stepOffset > 0 && vertical <= 0 && glm::length(horizontal) > 1e-6f;
    // Only a wall whose top is within the step offset is a step; taller ones are not tried, or the
    // capsule could creep up any rim it can rest on.
    float gap = std::clamp(settings.skinWidth, 0.001f, 0.2f);
    if (canStep && (best.flags & CollidedSides) && best.blockHeight + gap <= settings.stepOffset) {
        auto progress = [&](const Attempt& a) {
            glm::vec3 d = a.pos - pos;
            return glm::dot(glm::vec3(d.x, 0, d.z), glm::normalize(horizontal));
        };
        Attempt stepped = Try(world, self, pos, horizontal, vertical, settings.stepOffset);
        if (stepped.grounded && !stepped.steep && progress(stepped) > progress(best) + 1e-4f) best = stepped;
    }

    world.SetPose(self, best.pos, world.Rotation(self));
    _velocity = deltaTime > 0 ? (best.pos - start) / deltaTime : glm::vec3(0.0f);
    _grounded = best.grounded;
    _flags = best.flags;
    return _flags;
}

void CharacterMover::Reset() {
    _grounded = false;
    _velocity = glm::vec3(0.0f);
    _flags = CollidedNone;
}

}  // namespace engine
