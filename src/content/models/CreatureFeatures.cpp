/*
 * Builds the fixed details of a creature out of tubes, ellipsoids and plates appended to the
 * caller's mesh. Each function takes the ellipsoid it decorates, turns a rough direction into a
 * point on that surface, and sinks the point slightly so the added shape has no gap at its root.
 * Paired features are mirrored by a side factor of -1 or 1 on x, with z running forward. Nothing
 * is kept between calls and nothing is random, so equal plans give equal shapes. A feature whose
 * length, size or count is zero or less adds nothing.
 */
#include "content/models/CreatureFeatures.h"

#include <cmath>

#include "content/models/ShapeKit.h"

namespace features {
namespace {
constexpr float kPi = 3.14159265f;
const glm::vec4 kDark{0.05f, 0.05f, 0.06f, 1};
const glm::vec4 kWhite{0.95f, 0.95f, 0.92f, 1};

glm::vec4 Darker(glm::vec4 c, float f) { return {glm::vec3(c) * f, c.a}; }

// A bent strand: three tube pieces turning by `bend` degrees (about x) each.
void Strand(engine::Mesh& m, glm::vec3 from, glm::vec3 dir, float length, float radius, float bendDeg,
            glm::vec3 bendAxis, glm::vec4 color, glm::vec4 tipColor) {
    glm::vec3 p = from;
    // Callers pass rough directions such as (0.3, 1, 0.7); without this their length would stretch
    // the strand beyond `length`.
    glm::vec3 d = glm::normalize(dir);
    const float piece = length / 3;
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 q = p + d * piece;
        // The radius shrinks by a third per piece: full to 2/3, 2/3 to 1/3, 1/3 to 0. Each piece
        // starts with the radius the last one ended with, so the joints meet.
        const float r0 = radius * (1 - i / 3.0f), r1 = radius * (1 - (i + 1) / 3.0f);
        shapes::Tube(m, p, q, r0, r1 < radius * 0.08f ? 0 : r1, glm::mix(color, tipColor, i / 3.0f),
                     glm::mix(color, tipColor, (i + 1) / 3.0f), 6);
        p = q;
        // The turn comes after the piece is placed, so the first piece keeps the given direction
        // and the third has turned twice: 2 x -38 = -76 degrees for a tusk.
        d = glm::angleAxis(glm::radians(bendDeg), glm::normalize(bendAxis)) * d;
    }
}
}  // namespace

// Dividing by the semi-axes maps the ellipsoid to a unit sphere, so `d / k` lands on the surface
// whatever the length of `d`. With r = (2, 1, 1) and d = (1, 0, 0), k is 0.5 and the point is 2
// from the centre, or 1.8 with an inset of 0.1.
glm::vec3 Ellipse::Surface(glm::vec3 d, float inset) const {
    const float k = glm::length(d / r);
    // A zero direction has no surface point; the centre is returned instead of dividing by zero.
    if (k < 1e-6f) return c;
    return c + d / k * (1 - inset);
}

void Eyes(engine::Mesh& head, engine::Mesh& glow, const Ellipse& e, const EyePlan& eyes, bool stalks) {
    if (eyes.count <= 0 || eyes.size <= 0) return;
    for (int i = 0; i < eyes.count; ++i) {
        // A single eye keeps side 0 and sits on the midline, where `spread` has no effect.
        float side = 0, up = 0.5f;
        if (eyes.count == 2) side = i == 0 ? -1.0f : 1.0f;
        if (eyes.count > 2) {
            // Pairs in rows: spiders and the many-eyed.
            side = (i % 2 == 0) ? -1.0f : 1.0f;
            // Integer division gives both eyes of a pair the same height: 0.55 for the first row,
            // 0.30 for the second, 0.05 for the third.
            up = 0.55f - 0.25f * float(i / 2);
        }
        const glm::vec3 dir(side * eyes.spread * 1.1f, up, 0.8f);
        glm::vec3 at = e.Surface(dir, 0.08f);
        if (stalks) {
            const glm::vec3 top = at + glm::vec3(side * eyes.size, eyes.size * 3.5f, eyes.size * 0.5f);
            shapes::Tube(head, at, top, eyes.size * 0.35f, eyes.size * 0.3f,
                         Darker(eyes.color, 0.3f) + glm::vec4(0.3f));
            // From here on the eye is built around the top of the stalk instead of the head's
            // surface.
            at = top;
        }
        engine::Mesh& target = eyes.glow ? glow : head;
        if (eyes.glow) {
            shapes::Ellipsoid(target, at, glm::vec3(eyes.size), eyes.color);
        } else {
            shapes::Ellipsoid(target, at, glm::vec3(eyes.size), eyes.color, Darker(eyes.color, 0.7f));
            const glm::vec3 out = glm::normalize(glm::vec3(side * 0.45f, 0.1f, 1.0f));
            // The pupil's centre is 0.62 of the eye's radius out and its own radius is 0.5, so it
            // reaches 1.12 and shows 0.12 beyond the eyeball. Glowing eyes get neither pupil nor
            // highlight.
            shapes::Ellipsoid(target, at + out * eyes.size * 0.62f, glm::vec3(eyes.size * 0.5f), kDark);
            shapes::Ellipsoid(target, at + out * eyes.size * 0.9f + glm::vec3(0, eyes.size * 0.25f, 0),
                              glm::vec3(eyes.size * 0.14f), kWhite);
        }
    }
}

void Ears(engine::Mesh& m, const Ellipse& e, const BodyPart& ears) {
    if (ears.length <= 0) return;
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 base = e.Surface({side * 0.55f, 0.8f, -0.25f}, 0.15f);
        const glm::vec3 tip = base + glm::normalize(glm::vec3(side * 0.45f, 1.0f, -0.3f)) * ears.length;
        // Width is optional: without it the radius follows the length, so an ear 0.2 long gets a
        // radius of 0.06.
        const float r = ears.width > 0 ? ears.width * 0.5f : ears.length * 0.3f;
        shapes::Tube(m, base, tip, r, 0, ears.color, Darker(ears.color, 0.75f), 6);
    }
}

void Horns(engine::Mesh& m, engine::Mesh& glow, const Ellipse& e, const std::vector<HornPlan>& horns) {
    for (const HornPlan& h : horns) {
        for (int k = 0; k < h.count; ++k) {
            // A lone horn has side 0, which also cancels the spread and the outward part of the
            // curve, so it stays on the midline.
            const float side = h.count == 1 ? 0.0f : (k == 0 ? -1.0f : 1.0f);
            const glm::vec3 base = e.Surface({side * h.at.x, h.at.y, h.at.z}, 0.1f);
            // The horn starts straight up; a positive pitch tips it forward first, then the spread
            // leans it outward, with the sign of `side` mirroring the pair.
            glm::vec3 dir = glm::angleAxis(glm::radians(-side * h.spread), glm::vec3(0, 0, 1)) *
                            (glm::angleAxis(glm::radians(h.pitch), glm::vec3(1, 0, 0)) * glm::vec3(0, 1, 0));
            engine::Mesh& target = h.glow ? glow : m;
            glm::vec3 p = base;
            const float piece = h.length / 3;
            for (int i = 0; i < 3; ++i) {
                const glm::vec3 q = p + dir * piece;
                const float r0 = h.radius * (1 - i / 3.0f), r1 = i == 2 ? 0 : h.radius * (1 - (i + 1) / 3.0f);
                const glm::vec4 c0 = h.glow ? h.color : glm::mix(h.color, Darker(h.color, 0.8f), i / 3.0f);
                shapes::Tube(target, p, q, r0, r1, c0, h.glow ? h.color : Darker(h.color, 0.75f), 6);
                p = q;
                // Bend back (about x) and a little outward, as ram and antelope horns do.
                dir = glm::angleAxis(glm::radians(h.curve), glm::vec3(1, 0, 0)) *
                      (glm::angleAxis(glm::radians(-side * h.curve * 0.35f), glm::vec3(0, 0, 1)) * dir);
            }
        }
    }
}

void Beak(engine::Mesh& m, const Ellipse& e, const BodyPart& beak) {
    if (beak.length <= 0) return;
    const glm::vec3 base = e.Surface({0, -0.05f, 1}, 0.25f);
    const float r = beak.width > 0 ? beak.width * 0.5f : beak.length * 0.3f;
    // The tip drops by a quarter of the length while going the full length forward, which gives
    // the beak its downward slope.
    shapes::Tube(m, base, base + glm::vec3(0, -beak.length * 0.25f, beak.length), r, 0, beak.color,
                 Darker(beak.color, 0.8f), 7);
}

void Tusks(engine::Mesh& m, const Ellipse& e, const BodyPart& tusks) {
    if (tusks.length <= 0) return;
    const float r = tusks.width > 0 ? tusks.width * 0.5f : tusks.length * 0.12f;
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 base = e.Surface({side * 0.5f, -0.45f, 0.85f}, 0.1f);
        // The negative bend about x curls the tusk upward: seen from the side it starts about 19
        // degrees below level, then runs 19 above and ends 57 above.
        Strand(m, base, {side * 0.35f, -0.35f, 1.0f}, tusks.length, r, -38, {1, 0, 0}, tusks.color,
               Darker(tusks.color, 0.9f));
    }
}

void Comb(engine::Mesh& m, const Ellipse& e, const BodyPart& comb) {
    if (comb.length <= 0) return;
    for (int i = 0; i < 3; ++i) {
        const float z = 0.55f - 0.45f * i;
        const glm::vec3 at = e.Surface({0, 1, z}, 0.05f);
        const float s = comb.length * (0.45f - 0.08f * i);
        // The lobe's centre is raised by 0.6 of its half-height, so the lowest 0.4 stays sunk in
        // the head. The three lobes shrink from front to back: 0.45, 0.37 and 0.29 of the length.
        shapes::Ellipsoid(m, at + glm::vec3(0, s * 0.6f, 0), {s * 0.35f, s, s * 0.6f}, comb.color);
    }
}

void Whiskers(engine::Mesh& m, const Ellipse& e, const StrandPlan& w) {
    if (w.count <= 0) return;
    for (float side : {-1.0f, 1.0f})
        for (int i = 0; i < w.count; ++i) {
            const glm::vec3 base = e.Surface({side * 0.5f, -0.1f - 0.15f * i, 0.9f}, 0.05f);
            // The bend changes sign with the side so both sets curl forward as mirror images. The
            // added 0.004 keeps short whiskers from becoming too thin to see.
            Strand(m, base, {side * 1.0f, 0.1f - 0.2f * i, 0.35f}, w.length, w.length * 0.035f + 0.004f,
                   side * 22.0f, {0, -1, 0.3f}, w.color, w.color);
        }
}

void Antennae(engine::Mesh& m, const Ellipse& e, const BodyPart& a) {
    if (a.length <= 0) return;
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 base = e.Surface({side * 0.35f, 0.7f, 0.6f}, 0.05f);
        Strand(m, base, {side * 0.3f, 1.0f, 0.7f}, a.length, a.length * 0.04f + 0.004f, 35, {1, 0, 0},
               a.color, Darker(a.color, 0.6f));
    }
}

void Mane(engine::Mesh& m, const Ellipse& e, const ManePlan& mane) {
    if (mane.size <= 0) return;
    // A ruff of tufts around the back of the head, open underneath.
    for (int i = 0; i < 9; ++i) {
        // Nine tufts run from -27 to 207 degrees, an arc of 234, which leaves the gap of 126
        // degrees under the chin.
        const float a = kPi * (-0.15f + 1.3f * i / 8.0f);
        const glm::vec3 at = e.c + glm::vec3(std::cos(a) * e.r.x * 0.95f,
                                             std::sin(a) * e.r.y * 0.95f + e.r.y * 0.1f, -e.r.z * 0.35f);
        shapes::Ellipsoid(m, at, glm::vec3(mane.size, mane.size, mane.size * 1.3f), mane.color,
                          Darker(mane.color, 0.8f));
    }
    // One broad tuft fills the upper back of the head, inside the ring.
    shapes::Ellipsoid(m, e.c + glm::vec3(0, e.r.y * 0.5f, -e.r.z * 0.6f),
                      glm::vec3(e.r.x * 0.8f + mane.size, mane.size * 1.2f, mane.size * 1.6f), mane.color);
}

void Spikes(engine::Mesh& m, const Ellipse& body, const ManePlan& mane) {
    if (mane.spikes <= 0) return;
    const glm::vec4 color = mane.spikeColor.value_or(mane.color);
    for (int i = 0; i < mane.spikes; ++i) {
        // A single spike goes to the middle; the general formula would divide by zero.
        const float t = mane.spikes == 1 ? 0.5f : float(i) / float(mane.spikes - 1);
        const float z = 0.75f - 1.5f * t;
        const glm::vec3 base = body.Surface({0, 1, z}, 0.08f);
        // The sine makes the row arch: 0.7 of the length at both ends, the full length in the
        // middle.
        const float len = mane.spikeLength * (0.7f + 0.3f * std::sin(t * kPi));
        shapes::Tube(m, base, base + glm::normalize(glm::vec3(0, 1, -0.45f)) * len, len * 0.3f, 0, color,
                     Darker(color, 0.8f), 5);
    }
}

void Marks(engine::Mesh& m, const Ellipse& body, const MarkPlan& marks) {
    if (marks.type.empty() || marks.count <= 0) return;
    if (marks.type == "stripes") {
        for (int i = 0; i < marks.count; ++i) {
            // Stripes sit at the middle of equal slices along the body. Three of them fall at
            // 0.35, -0.05 and -0.45 of the half-length.
            const float z = body.c.z + body.r.z * (0.55f - 1.2f * (i + 0.5f) / marks.count);
            const float along = (z - body.c.z) / body.r.z;
            // The body's relative cross-section at this z, so stripes narrow with it towards the
            // ends; the floor keeps the root's argument positive.
            const float k = std::sqrt(std::max(0.05f, 1 - along * along));
            // Slightly larger than the cross-section, so the disc shows as a band on the flanks
            // and back. The upward shift exceeds the extra height, so it stays hidden under the
            // belly.
            shapes::Ellipsoid(m, {body.c.x, body.c.y + body.r.y * 0.06f, z},
                              {body.r.x * k * 1.05f, body.r.y * k * 1.02f, body.r.z * 0.045f}, marks.color);
        }
        return;
    }
    // Spots: a fixed scatter over the upper half (golden-angle spiral, so every copy matches).
    for (int i = 0; i < marks.count; ++i) {
        // y stays between 0.05 and 0.9, which keeps spots off the underside and the root below
        // real.
        const float y = 0.9f - 0.85f * (i + 0.5f) / marks.count;
        const float ring = std::sqrt(1 - y * y);
        const float a = i * 2.39996f;
        const glm::vec3 d(std::cos(a) * ring, y, std::sin(a) * ring);
        const glm::vec3 at = body.Surface(d, 0.03f);
        // Sized by the smallest semi-axis, so a long thin body does not get spots wider than
        // itself.
        const float s = std::min(body.r.x, std::min(body.r.y, body.r.z)) * 0.22f;
        shapes::Ellipsoid(m, at, {s, s * 0.6f, s * 1.2f}, marks.color);
    }
}

void FixedFins(engine::Mesh& m, const Ellipse& body, const std::vector<FinPlan>& fins) {
    for (const FinPlan& f : fins) {
        if (f.at == "side") continue;
        // Any placement other than "back" or "side" is treated as the belly, and `up` flips the
        // whole fin downward.
        const float up = f.at == "back" ? 1.0f : -1.0f;
        for (int i = 0; i < f.count; ++i) {
            // One fin sits in the middle, which also avoids dividing by zero; three sit at 0.5, 0
            // and -0.5 before the 0.8 factor.
            const float z = f.count == 1 ? 0.0f : 0.5f - 1.0f * i / (f.count - 1);
            const glm::vec3 base = body.Surface({0, up, z * 0.8f}, 0.1f);
            const float s = f.size;
            shapes::Plate(m, base + glm::vec3(0, 0, s * 0.55f), base + glm::vec3(0, up * s * 0.9f, -s * 0.2f),
                          base + glm::vec3(0, up * s * 0.75f, -s * 0.6f), base + glm::vec3(0, 0, -s * 0.6f),
                          s * 0.06f, f.color, Darker(f.color, 0.75f));
        }
    }
}

}  // namespace features
