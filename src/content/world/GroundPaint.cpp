/*
 * Works out the colour of the ground at a point from its position, height and steepness. The
 * constructor turns each region's flora into a theme, stored at the region's own index, and
 * gathers the trodden ways as straight segments. Colour then weighs the regions by distance,
 * blends what RegionColour gives for the near ones, and lays the ways, beach, wet sand and seabed
 * over that, each covering the one before. PathAt can also be asked alone, as the ground cover
 * does to keep plants off the ways.
 */
#include "content/world/GroundPaint.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <utility>

#include "content/world/WorldTerrain.h"

namespace {
using glm::vec2;
using glm::vec3;

// Eases from 0 at e0 to 1 at e1. The edges may be given in falling order, which many calls here
// use: Smooth(48, 36, d) is 0 from 48 outwards, 0.5 at 42 and 1 within 36. They must not be equal.
float Smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// 0..1 for a grid point; neighbouring points are unrelated, so one vertex in many reads as a speck.
float Speck(float x, float z, std::uint32_t salt) {
    // Halving before rounding gives all points of a 2 m square the same value. The salt gives each
    // use its own pattern.
    std::uint32_t h = std::uint32_t(std::lround(x * 0.5f)) * 73856093u ^
                      std::uint32_t(std::lround(z * 0.5f)) * 19349663u ^ salt * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // Unlike a half-open random number this can be exactly 1, so the array picks multiply by just
    // under the count: 1 times 2.99 still gives index 2.
    return float(h & 0xffffff) / float(0xffffff);
}

float SegmentDistance(vec2 p, vec2 a, vec2 b) {
    const vec2 ab = b - a;
    // The projection is clamped to the segment, so beyond an end the distance is to that end. The
    // floor on the divisor avoids dividing by zero when both ends coincide.
    const float t = std::clamp(glm::dot(p - a, ab) / std::max(1e-4f, glm::dot(ab, ab)), 0.0f, 1.0f);
    return glm::length(p - (a + t * ab));
}

vec2 XZ(vec3 p) { return {p.x, p.z}; }
}  // namespace

GroundPaint::GroundPaint(const WorldLayout& layout) : _layout(layout) {
    for (const RegionLayout& g : layout.regions) {
        const std::string& f = g.flora;
        // A flora that matches none of the names becomes Crag. The order of the list matters,
        // since RegionColour looks up theme and region with the same index.
        _themes.push_back(f == "meadow"      ? Theme::Meadow
                          : f == "palm"      ? Theme::Shore
                          : f == "bamboo"    ? Theme::Island
                          : f == "grassland" ? Theme::Plain
                          : f == "maple"     ? Theme::Maple
                          : f == "pine"      ? Theme::Pines
                          : f == "harbour"   ? Theme::Harbour
                                             : Theme::Crag);
    }
    // Trodden ways: from each birth point to its landmark and on to the region's heart, to the birth
    // points of the two nearest regions, along every bridge, and from each portal to the nearest birth
    // point. Stretches over the sea are left to the water.
    const auto& regions = layout.regions;
    // Pairs are stored with the smaller index first, so two regions that choose each other get one
    // way between them and not two.
    std::set<std::pair<std::size_t, std::size_t>> joined;
    for (std::size_t i = 0; i < regions.size(); ++i) {
        const RegionLayout& g = regions[i];
        AddPath(g.born, g.LandmarkSpot(), 3.4f);
        AddPath(g.LandmarkSpot(), g.centre, 2.8f);
        std::vector<std::size_t> others;
        for (std::size_t j = 0; j < regions.size(); ++j)
            if (j != i) others.push_back(j);
        std::sort(others.begin(), others.end(), [&](std::size_t a, std::size_t b) {
            return glm::length(XZ(regions[a].centre - g.centre)) <
                   glm::length(XZ(regions[b].centre - g.centre));
        });
        // The min covers worlds with fewer than three regions, where there are not two others to
        // join.
        for (std::size_t k = 0; k < std::min<std::size_t>(2, others.size()); ++k)
            if (joined.insert({std::min(i, others[k]), std::max(i, others[k])}).second)
                AddPath(g.born, regions[others[k]].born, 3.6f);
    }
    for (const BridgeLayout& b : layout.bridges) AddPath(b.from, b.to, 3.6f);
    for (const PortalLayout& portal : layout.portals) {
        const RegionLayout* nearest = nullptr;
        for (const RegionLayout& g : regions)
            if (!nearest ||
                glm::length(XZ(g.born - portal.position)) < glm::length(XZ(nearest->born - portal.position)))
                nearest = &g;
        if (nearest) AddPath(portal.position, nearest->born, 2.6f);
    }
}

void GroundPaint::AddPath(vec3 a, vec3 b, float halfWidth) {
    // Both ends are flattened to the ground plane, and stretches of a metre or less are dropped.
    if (glm::length(XZ(b - a)) > 1) _paths.push_back({XZ(a), XZ(b), halfWidth});
}

float GroundPaint::PathAt(float x, float z) const {
    // The way wanders a few metres either side of the straight line.
    const vec2 q =
        vec2(x, z) + 5.0f * vec2(WorldNoise(x * 2.2f + 13, z * 2.2f), WorldNoise(x * 2.2f, z * 2.2f - 29));
    float on = 0;
    for (const Path& path : _paths) {
        // A box widened by the half width rejects far ways before the costlier distance is
        // computed. Here q.y holds the world's z.
        const vec2 lo = glm::min(path.a, path.b) - path.halfWidth,
                   hi = glm::max(path.a, path.b) + path.halfWidth;
        if (q.x < lo.x || q.y < lo.y || q.x > hi.x || q.y > hi.y) continue;
        // Taking the strongest way rather than the sum keeps crossings from exceeding 1. A half
        // width of 3.4 gives 1 within 1.36 m of the line, 0.5 at 2.38 m and 0 from 3.4 m.
        on = std::max(on, Smooth(path.halfWidth, path.halfWidth * 0.4f, SegmentDistance(q, path.a, path.b)));
    }
    return on;
}

// Layers one region's colour: base, theme patterns, height, speckle, then earth and rock by
// steepness. The caller passes in patch and speck so that every region blended at a point shares
// the same pattern.
vec3 GroundPaint::RegionColour(std::size_t region, float patch, float speck, float slope, vec3 p) const {
    const RegionLayout& g = _layout.regions[region];
    const float x = p.x, z = p.z, sea = _layout.seaLevel;
    vec3 c = glm::mix(g.ground, g.groundAlt, patch);
    // Height against the region's own plane: hollows below it, crests above it.
    const float plane = g.height + glm::dot(vec2(g.slope.x, g.slope.z), vec2(x, z) - XZ(g.centre));
    // The offset from the plane is counted in units of the relief, at least 1 so that flat regions
    // do not divide by zero. With a relief of 4, a point 2 m below the plane gets -0.5.
    const float rel = std::clamp((p.y - plane) / std::max(g.relief, 1.0f), -1.5f, 1.5f);
    vec3 earth{0.50f, 0.40f, 0.28f}, rock{0.46f, 0.43f, 0.40f};
    const float n1 = WorldNoise(x * 3.7f + 31, z * 3.7f - 17);  // patches some 25 m across
    const float n2 = WorldNoise(x * 2.4f - 57, z * 2.4f + 71);  // and some 40 m across
    bool green = true;
    switch (_themes[region]) {
        case Theme::Meadow: {
            c = glm::mix(c, vec3(0.20f, 0.46f, 0.16f), Smooth(0.15f, 0.45f, n1) * 0.55f);  // clover
            c = glm::mix(c, vec3(0.62f, 0.74f, 0.30f), Smooth(0.2f, 0.5f, n2) * 0.45f);    // sunny grass
            // The kind of flower needs a speck of its own: speck is already above 0.9 where
            // flowers show, so picking by it would always give the last colour.
            const float flower = Speck(x, z, 7);
            static const vec3 flowers[] = {
                {0.98f, 0.86f, 0.28f}, {0.96f, 0.96f, 0.92f}, {0.94f, 0.56f, 0.72f}};
            if (speck > 0.9f) c = glm::mix(c, flowers[int(flower * 2.99f)], 0.55f);
            break;
        }
        case Theme::Shore: {
            green = false;
            c *= 0.95f + 0.07f * std::sin(x * 0.33f + z * 0.21f + 4 * WorldNoise(x * 2, z * 2));  // ripples
            // Dune grass needs both a noise patch and height: none grows below 0.9 m over the sea,
            // and it is full from 2.2 m.
            const float dune = Smooth(0.05f, 0.45f, n1) * Smooth(sea + 0.9f, sea + 2.2f, p.y);
            c = glm::mix(c, vec3(0.56f, 0.62f, 0.32f), dune * 0.75f);
            if (speck > 0.93f) c = glm::mix(c, vec3(0.96f, 0.93f, 0.86f), 0.5f);  // shells
            earth = {0.70f, 0.60f, 0.44f};
            rock = {0.66f, 0.60f, 0.50f};
            break;
        }
        case Theme::Island: {
            c = glm::mix(c, vec3(0.18f, 0.40f, 0.20f), Smooth(0.1f, 0.4f, n1) * 0.6f);    // moss
            c = glm::mix(c, vec3(0.66f, 0.54f, 0.32f), Smooth(0.25f, 0.5f, n2) * 0.55f);  // bare ochre
            if (speck > 0.92f) c = glm::mix(c, vec3(0.78f, 0.74f, 0.40f), 0.45f);         // bamboo litter
            break;
        }
        case Theme::Plain: {
            // A patchwork of fields, turned off the compass, with hedges between them and furrows
            // along them; broad stretches stay open grassland.
            const float ca = 0.906f, sa = 0.423f;
            const float u = x * ca + z * sa, v = -x * sa + z * ca;
            const float fu = std::floor(u / 38.0f), fv = std::floor(v / 26.0f);
            // Speck halves its input, so doubling the field's numbers gives every field its own
            // value, the same at all its points.
            const float pick = Speck(fu * 2, fv * 2, 11);
            static const vec3 crops[] = {{0.88f, 0.72f, 0.34f},
                                         {0.48f, 0.62f, 0.24f},
                                         {0.82f, 0.78f, 0.52f},
                                         {0.70f, 0.50f, 0.26f},
                                         {0.62f, 0.70f, 0.30f}};
            vec3 field = crops[int(pick * 4.99f)] * (0.93f + 0.07f * std::sin(v * 0.55f));
            // Distance to the nearest side of the field. At u = 40, v = 10 the four distances are
            // 2, 36, 10 and 16, so edge is 2 and hedge still makes up about 65% of the mix.
            const float edge = std::min({u - fu * 38, (fu + 1) * 38 - u, v - fv * 26, (fv + 1) * 26 - v});
            field = glm::mix(vec3(0.30f, 0.42f, 0.18f), field, Smooth(1.0f, 3.5f, edge));
            c = glm::mix(c, field, 0.75f * Smooth(-0.25f, 0.1f, WorldNoise(x * 0.8f + 50, z * 0.8f - 20)));
            if (speck > 0.95f) c = glm::mix(c, vec3(0.95f, 0.95f, 0.95f), 0.4f);
            break;
        }
        case Theme::Maple: {
            green = false;
            c = glm::mix(c, vec3(0.72f, 0.18f, 0.09f), Smooth(0.1f, 0.4f, n1) * 0.7f);     // red litter
            // Red and gold use opposite ends of the same noise, above 0.1 and below -0.2, so they
            // never mix at one point.
            c = glm::mix(c, vec3(0.88f, 0.60f, 0.16f), Smooth(-0.2f, -0.45f, n1) * 0.6f);  // gold litter
            c = glm::mix(c, vec3(0.44f, 0.50f, 0.22f), Smooth(0.3f, 0.55f, n2) * 0.4f);    // late grass
            if (speck > 0.9f) c = glm::mix(c, vec3(0.60f, 0.08f, 0.06f), 0.5f);
            earth = {0.46f, 0.30f, 0.20f};
            rock = {0.50f, 0.40f, 0.36f};
            break;
        }
        case Theme::Pines: {
            c = glm::mix(c, vec3(0.16f, 0.30f, 0.20f), Smooth(0.0f, 0.35f, n2) * 0.55f);   // moss
            c = glm::mix(c, vec3(0.40f, 0.33f, 0.24f), Smooth(-0.15f, -0.4f, n2) * 0.5f);  // needles
            const float stones = Smooth(0.25f, 0.45f, n1);
            c = glm::mix(c, vec3(0.58f, 0.58f, 0.56f) * (0.85f + 0.3f * speck),
                         stones * 0.8f);  // stone field
            rock = {0.56f, 0.56f, 0.54f};
            break;
        }
        case Theme::Harbour: {
            // A paved quay round the harbour's heart, worn flagstones of one grey in many shades.
            const float quay = Smooth(48, 36, glm::length(vec2(x, z) - XZ(g.centre)));
            c = glm::mix(c, vec3(0.48f, 0.56f, 0.32f), Smooth(0.1f, 0.4f, n1) * 0.5f);
            c = glm::mix(c, vec3(0.64f, 0.62f, 0.58f) * (0.82f + 0.3f * speck), quay);
            // Inside 42 m the paving outweighs the grass, and the tints for lush hollows and dry
            // crests are left off the stone.
            green = quay < 0.5f;
            break;
        }
        case Theme::Crag: {
            green = false;
            // The bands follow the height, so they run level round the slopes about 8 m apart, and
            // the noise bends them a little.
            c *= 0.86f +
                 0.16f * (0.5f + 0.5f * std::sin(p.y * 0.75f + 2.5f * WorldNoise(x * 2, z * 2)));  // strata
            c = glm::mix(c, vec3(0.56f, 0.60f, 0.40f), Smooth(0.25f, 0.5f, n1) * 0.45f);           // lichen
            c = glm::mix(c, vec3(0.32f, 0.40f, 0.28f), Smooth(0.3f, 0.55f, n2) * 0.4f);  // moss in the lee
            if (speck > 0.9f) c *= 0.75f;
            rock = {0.54f, 0.52f, 0.50f};
            earth = {0.48f, 0.44f, 0.40f};
            break;
        }
    }
    if (green) {
        c = glm::mix(c, c * vec3(0.80f, 0.92f, 0.74f), Smooth(0.0f, -1.0f, rel) * 0.6f);  // lush hollows
        c = glm::mix(c, glm::mix(c, vec3(0.80f, 0.74f, 0.50f), 0.4f), Smooth(0.4f, 1.3f, rel));  // dry crests
    } else {
        c *= 0.92f + 0.1f * Smooth(-1.0f, 1.0f, rel);
    }
    c *= 0.95f + 0.1f * Speck(x, z, 3);  // no two neighbouring tufts alike
    c = glm::mix(c, earth, Smooth(0.10f, 0.32f, slope) * 0.55f);
    // Rock comes last and covers fully from a slope of 0.70, so no plant or litter colour is left
    // on steep faces.
    c = glm::mix(c, rock * (0.9f + 0.2f * speck), Smooth(0.40f, 0.70f, slope));
    return c;
}

glm::vec4 GroundPaint::Colour(float slope, vec3 p) const {
    // Regions blend over their borders; the ones too far to matter here are skipped.
    constexpr std::size_t kMax = 16;
    float weights[kMax] = {};
    float total = 0;
    const std::size_t n = std::min(kMax, _layout.regions.size());
    for (std::size_t i = 0; i < n; ++i) {
        const RegionLayout& g = _layout.regions[i];
        const float d = glm::length(XZ(p) - XZ(g.centre)) / g.radius;
        // The weight falls from 1 at a region's centre to about 0.05 at its radius. The tiny
        // addition keeps the total above zero far from every region.
        weights[i] = std::exp(-d * d * 3.0f) + 1e-6f;
        total += weights[i];
    }
    const float patch = 0.5f + 0.5f * WorldNoise(p.x * 2.3f + 11, p.z * 2.3f - 7);
    const float speck = Speck(p.x, p.z, 1);
    vec3 c(0);
    float used = 0, ownSand = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // With at most 16 regions the heaviest holds at least a sixteenth of the total, so it
        // always passes this 2% cut. Dividing by `used` afterwards makes up for the ones left out.
        if (weights[i] < total * 0.02f) continue;
        c += weights[i] * RegionColour(i, patch, speck, slope, p);
        used += weights[i];
        if (_themes[i] == Theme::Shore || _themes[i] == Theme::Harbour) ownSand += weights[i];
    }
    c /= std::max(used, 1e-6f);
    // The shore and the harbour paint their own beaches down to the water's edge.
    ownSand /= std::max(used, 1e-6f);
    const float sea = _layout.seaLevel;
    if (p.y > sea + 0.4f) {
        if (const float path = PathAt(p.x, p.z); path > 0) {
            // The earth colour is mixed into the local ground instead of replacing it, so a way
            // keeps a tint of the region it crosses.
            const vec3 trodden = glm::mix(c, vec3(0.56f, 0.44f, 0.30f), 0.65f) * (0.9f + 0.16f * speck);
            c = glm::mix(c, trodden, path * 0.85f);
        }
    }
    const vec3 sand{0.86f, 0.79f, 0.58f}, wetSand{0.62f, 0.56f, 0.42f}, seabed{0.30f, 0.40f, 0.40f};
    const float beach = Smooth(sea + 1.8f, sea + 0.6f, p.y);
    // Beach sand is full below 0.6 m over the sea and gone at 1.8 m. Where the shore or the
    // harbour holds all the weight, only a fifth of it is applied.
    c = glm::mix(c, sand * (0.94f + 0.1f * speck), beach * (1 - 0.8f * ownSand));
    c *= 1 +
         beach * 0.05f * std::sin(p.x * 0.33f + p.z * 0.21f + 4 * WorldNoise(p.x * 2, p.z * 2));  // ripples
    c = glm::mix(c, wetSand, Smooth(sea + 0.2f, sea - 0.4f, p.y));
    // The seabed has to come last, because the beach and wet sand ramps stay at full strength
    // under water and would paint over it.
    c = glm::mix(c, seabed, Smooth(sea - 1.0f, sea - 5.0f, p.y));
    return glm::vec4(c, 1);
}
