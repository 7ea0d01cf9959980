/*
 * Dresses the big world's regions with plants, rocks and one landmark each, all assembled from
 * simple coloured shapes. For every region a kit of meshes is chosen by its flora name, then
 * candidate spots are drawn from a hash, tested against the terrain and, if they pass, given a
 * prop. No random state is kept, so the same layout and terrain always yield the same scenery. The
 * terrain, with its regions, heights and painted paths, must be ready before the build starts,
 * since every spot is checked against it.
 */
#include "content/world/WorldFlora.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/world/WorldProps.h"
#include "content/world/WorldTerrain.h"
#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshShapes.h"

namespace {
namespace shapes = engine::MeshShapes;
using MeshPtr = std::shared_ptr<engine::Mesh>;
using glm::vec3;
using glm::vec4;

// Applies scale, then yaw in degrees about the upright axis, then the move to `p`.
glm::mat4 At(vec3 p, float yaw = 0, vec3 s = vec3(1)) {
    glm::mat4 m = glm::translate(glm::mat4(1), p);
    m = glm::rotate(m, glm::radians(yaw), vec3(0, 1, 0));
    return glm::scale(m, s);
}
// The pitch acts first and leans an upright part towards +z; the yaw then swings that lean round.
// Calling it with one pitch and evenly stepped yaws therefore fans parts out in a circle.
glm::mat4 Tilt(vec3 p, float pitch, float yaw = 0) {
    glm::mat4 m = glm::translate(glm::mat4(1), p);
    m = glm::rotate(m, glm::radians(yaw), vec3(0, 1, 0));
    return glm::rotate(m, glm::radians(pitch), vec3(1, 0, 0));
}

// Sizes follow `h`, and the trunk ends inside the crown so no gap shows. For h = 8 the trunk is
// 4.4 m tall, while the main ball, centred at 5.6 with radius 2.56, starts at about 3.
MeshPtr RoundTree(vec4 leaf, vec4 leaf2, float h) {
    auto m = shapes::Cylinder(0.35f, 0.25f, h * 0.55f, 6, {0.42f, 0.28f, 0.16f, 1});
    m->Append(*shapes::Sphere(h * 0.32f, 8, 6, leaf, {0, h * 0.7f, 0}));
    m->Append(*shapes::Sphere(h * 0.22f, 7, 5, leaf2, {h * 0.18f, h * 0.88f, h * 0.05f}));
    m->Append(*shapes::Sphere(h * 0.2f, 7, 5, leaf2, {-h * 0.16f, h * 0.62f, -h * 0.1f}));
    return m;
}
MeshPtr Pine(vec4 leaf, float h) {
    auto m = shapes::Cylinder(0.3f, 0.2f, h * 0.3f, 6, {0.36f, 0.24f, 0.16f, 1});
    for (int i = 0; i < 3; ++i) {
        // For h = 10 the cones stand at 2.2, 4.4 and 6.6 with radii 2.8, 2.1 and 1.4. Each is 4.2
        // tall, so they overlap, and the tip ends at 10.8, a little above `h`.
        const float y = h * (0.22f + 0.22f * i), r = h * (0.28f - 0.07f * i);
        auto cone = shapes::Cylinder(r, 0.0f, h * 0.42f, 7, leaf * (1.0f - 0.06f * i));
        m->Append(*cone, At({0, y, 0}));
    }
    return m;
}
MeshPtr Palm() {
    auto m = std::make_shared<engine::Mesh>();
    // A trunk bending a little more at every ring, each ring standing on the top of the one below.
    vec3 base(0);
    for (int i = 0; i < 4; ++i) {
        // Leans of 0, 6, 12 and 18 degrees. The negative angle about z tips the ring towards +x,
        // the same way `base` advances below.
        const float lean = glm::radians(6.0f * i);
        const glm::mat4 ring = glm::rotate(glm::translate(glm::mat4(1), base), -lean, vec3(0, 0, 1));
        m->Append(*shapes::Cylinder(0.32f - 0.04f * i, 0.28f - 0.04f * i, 2.1f, 6, {0.56f, 0.42f, 0.26f, 1}),
                  ring);
        // Steps 2.0 along a ring that is 2.1 long, so the next one starts slightly inside it and
        // the bend shows no crack.
        base += 2.0f * vec3(std::sin(lean), std::cos(lean), 0);
    }
    // `base` is now the top of the trunk. A leaf's box is centred half its length out, so it
    // hinges at its inner end there, and the 18 degree pitch makes it droop.
    for (int i = 0; i < 6; ++i)
        m->Append(*shapes::Box({0.7f, 0.08f, 3.6f}, {0.26f, 0.58f, 0.20f, 1}, {0, 0, 1.8f}),
                  Tilt(base, 18, i * 60.0f));
    m->Append(*shapes::Sphere(0.3f, 5, 4, {0.45f, 0.32f, 0.14f, 1}, base + vec3(0, -0.3f, 0.3f)));
    return m;
}
MeshPtr Bamboo() {
    auto m = std::make_shared<engine::Mesh>();
    for (int i = 0; i < 6; ++i) {
        // Steps of 1.05 rad, about 60 degrees, spread six stalks round the clump; the radius
        // alternates between 0.6 and 0.9 to break up the circle.
        const float a = i * 1.05f, r = 0.6f + 0.3f * (i % 2);
        // Gives heights of 7, 9 and 11 in turn; the leaf ball below uses the same `h`, so it sits
        // on its stalk's tip.
        const float h = 7 + 2.0f * (i % 3);
        m->Append(*shapes::Cylinder(0.13f, 0.1f, h, 5, {0.46f, 0.66f, 0.28f, 1}),
                  At({std::cos(a) * r, 0, std::sin(a) * r}));
        m->Append(*shapes::Sphere(1.1f, 6, 4, {0.32f, 0.60f, 0.24f, 1}, {std::cos(a) * r, h, std::sin(a) * r},
                                  {1, 0.5f, 1}));
    }
    return m;
}
MeshPtr Rock(vec4 c, vec3 s) {
    auto m = shapes::Sphere(1.0f, 6, 4, c, {0, 0.3f, 0}, s);
    // The smaller second stone is offset in proportion to `s`, so the pair keeps its shape at
    // different sizes.
    m->Append(*shapes::Sphere(0.7f, 5, 4, c * 0.9f, {s.x * 0.7f, 0.2f, s.z * 0.3f}, s * 0.6f));
    return m;
}
MeshPtr Bush(vec4 c) { return shapes::Sphere(1.2f, 7, 5, c, {0, 0.5f, 0}, {1.3f, 0.8f, 1.1f}); }

// --- landmarks ---
MeshPtr AncientTree() {
    auto m = shapes::Cylinder(3.2f, 2.0f, 16, 10, {0.40f, 0.27f, 0.16f, 1});
    // Branches leave the trunk at 12, inside its 16 m height, leaning 50 degrees from upright. A 9
    // m branch ends about 6.9 m out and 5.8 m up, near y = 17.8, where the crown takes over.
    for (int i = 0; i < 5; ++i)
        m->Append(*shapes::Cylinder(0.9f, 0.4f, 9, 6, {0.40f, 0.27f, 0.16f, 1}),
                  Tilt({0, 12, 0}, 50, i * 72.0f));
    m->Append(*shapes::Sphere(13, 10, 8, {0.22f, 0.52f, 0.18f, 1}, {0, 24, 0}, {1, 0.6f, 1}));
    m->Append(*shapes::Sphere(8, 9, 7, {0.30f, 0.60f, 0.22f, 1}, {5, 29, 2}, {1, 0.7f, 1}));
    m->Append(*shapes::Sphere(7, 9, 7, {0.26f, 0.56f, 0.2f, 1}, {-6, 27, -3}, {1, 0.7f, 1}));
    return m;
}
MeshPtr SeaArch() {
    const vec4 c{0.70f, 0.62f, 0.50f, 1};
    auto m = shapes::Cylinder(4, 3, 18, 8, c);
    m->Append(*shapes::Cylinder(4, 3, 18, 8, c * 0.95f), At({16, 0, 0}));
    // Spans x from -4 to 20, covering both pillars, and y from 16.5 to 21.5, so the 18 m pillars
    // run 1.5 m into it.
    m->Append(*shapes::Box({24, 5, 6}, c * 0.9f, {8, 19, 0}));
    m->Append(*shapes::Sphere(5, 7, 5, c, {0, 21, 0}, {1.4f, 0.6f, 1.2f}));
    return m;
}
MeshPtr Pagoda() {
    auto m = std::make_shared<engine::Mesh>();
    const vec4 wall{0.86f, 0.80f, 0.66f, 1}, roof{0.20f, 0.26f, 0.30f, 1}, red{0.66f, 0.16f, 0.12f, 1};
    m->Append(*shapes::Box({12, 2, 12}, {0.5f, 0.48f, 0.46f, 1}, {0, 1, 0}));
    for (int i = 0; i < 5; ++i) {
        // Storeys start 5 m apart and narrow from 8 m to 3.6 m. A body is 4 m tall and its roof
        // 1.6 m, so the next storey begins 0.6 m below the roof's top and hides the joint.
        const float y = 2 + i * 5.0f, w = 8 - i * 1.1f;
        m->Append(*shapes::Box({w, 4, w}, i % 2 ? red : wall, {0, y + 2, 0}));
        m->Append(*shapes::Cylinder(w * 0.95f, w * 0.3f, 1.6f, 8, roof), At({0, y + 4, 0}));
    }
    m->Append(*shapes::Cylinder(0.3f, 0.0f, 5, 6, {0.95f, 0.78f, 0.32f, 1}), At({0, 28, 0}));
    return m;
}
MeshPtr StandingStones() {
    auto m = std::make_shared<engine::Mesh>();
    for (int i = 0; i < 9; ++i) {
        // Nine stones, 40 degrees apart. The yaw of -a below points a stone's wide side along the
        // radius, as spokes of the ring.
        const float a = i * 6.2831853f / 9;
        m->Append(*shapes::Box({2.2f, 7 + 2.0f * (i % 2), 1.2f}, {0.56f, 0.54f, 0.5f, 1}, {0, 4, 0}),
                  At({std::cos(a) * 14, 0, std::sin(a) * 14}, -a * 57.3f));
    }
    m->Append(*shapes::Box({12, 1.2f, 2}, {0.5f, 0.48f, 0.45f, 1}, {0, 9.5f, 0}),
              At({std::cos(0.35f) * 14, 0, std::sin(0.35f) * 14}, 70));
    m->Append(*shapes::Cylinder(3, 3, 1, 10, {0.5f, 0.48f, 0.46f, 1}));
    return m;
}
MeshPtr Pavilion() {
    auto m = std::make_shared<engine::Mesh>();
    m->Append(*shapes::Cylinder(6, 6, 1, 8, {0.55f, 0.52f, 0.5f, 1}));
    for (int i = 0; i < 6; ++i) {
        // 1.0472 rad is 60 degrees. The posts stand on the 1 m platform and end at 7, exactly
        // where the roof begins.
        const float a = i * 1.0472f;
        m->Append(*shapes::Cylinder(0.35f, 0.35f, 6, 6, {0.7f, 0.14f, 0.1f, 1}),
                  At({std::cos(a) * 4.5f, 1, std::sin(a) * 4.5f}));
    }
    m->Append(*shapes::Cylinder(7.5f, 0.5f, 3.5f, 6, {0.18f, 0.22f, 0.26f, 1}), At({0, 7, 0}));
    m->Append(*shapes::Sphere(0.6f, 6, 4, {0.95f, 0.78f, 0.3f, 1}, {0, 10.8f, 0}));
    return m;
}
MeshPtr StonePillars() {
    auto m = std::make_shared<engine::Mesh>();
    const float hs[] = {26, 34, 20, 30, 16};
    for (int i = 0; i < 5; ++i)
        m->Append(*shapes::Cylinder(3.6f - 0.3f * i, 1.6f, hs[i], 7,
                                    vec4(0.58f, 0.58f, 0.56f, 1) * (0.9f + 0.04f * i)),
                  At({std::cos(i * 1.3f) * 9, 0, std::sin(i * 1.3f) * 9}, i * 40.0f));
    // Stands on the second pillar: 1.3 is its angle and 34 its height in `hs`, so a change to
    // either there must be repeated here.
    m->Append(*Pine({0.2f, 0.36f, 0.24f, 1}, 6), At({std::cos(1.3f) * 9, 34, std::sin(1.3f) * 9}));
    return m;
}
MeshPtr Lighthouse() {
    auto m = shapes::Cylinder(4, 2.6f, 24, 12, {0.94f, 0.94f, 0.92f, 1});
    // The bands narrow along with the tower and stay just proud of it at their lower edge: at y =
    // 11 the tower's radius is about 3.36 and the band's 3.45.
    for (int i = 0; i < 3; ++i)
        m->Append(*shapes::Cylinder(3.9f - i * 0.45f, 3.7f - i * 0.45f, 2.4f, 12, {0.8f, 0.16f, 0.14f, 1}),
                  At({0, 4.0f + i * 7.0f, 0}));
    m->Append(*shapes::Cylinder(3.2f, 3.2f, 0.6f, 12, {0.25f, 0.25f, 0.28f, 1}), At({0, 24, 0}));
    m->Append(*shapes::Sphere(2.0f, 8, 6, {1.0f, 0.92f, 0.5f, 1}, {0, 26, 0}));
    m->Append(*shapes::Cylinder(2.6f, 0, 2.4f, 10, {0.8f, 0.16f, 0.14f, 1}), At({0, 27.6f, 0}));
    return m;
}
MeshPtr Pier() {
    auto m = shapes::Box({4, 0.5f, 30}, {0.52f, 0.38f, 0.24f, 1}, {0, 3.2f, 15});
    // Posts run from y = -4 to 4, through the deck at about 3.2, so they stick out above it and
    // reach well down into the water.
    for (int i = 0; i < 6; ++i)
        for (float x : {-1.8f, 1.8f})
            m->Append(*shapes::Cylinder(0.25f, 0.25f, 8, 5, {0.40f, 0.28f, 0.18f, 1}),
                      At({x, -4, 2.0f + i * 5.5f}));
    return m;
}
MeshPtr Boat() {
    auto m = shapes::Sphere(1, 8, 4, {0.50f, 0.30f, 0.18f, 1}, {0, 0.4f, 0}, {2.2f, 0.9f, 6});
    m->Append(*shapes::Cylinder(0.15f, 0.12f, 8, 5, {0.42f, 0.3f, 0.2f, 1}), At({0, 0.5f, 0}));
    m->Append(*shapes::Box({0.1f, 5, 3.6f}, {0.94f, 0.90f, 0.80f, 1}, {0.2f, 5, 0.6f}));
    return m;
}
MeshPtr DragonCrag() {
    const vec4 c{0.48f, 0.46f, 0.46f, 1}, jade{0.30f, 0.60f, 0.48f, 1};
    auto m = shapes::Cylinder(9, 2, 40, 8, c);
    m->Append(*shapes::Cylinder(6, 1.5f, 28, 7, c * 0.9f), At({12, 0, 5}));
    // A jade dragon coiled round the spire.
    for (int i = 0; i < 18; ++i) {
        // The coil shrinks with the spire so it hugs the rock: at y = 4 the rock's radius is 8.3
        // and the coil's 8.5; at the last ball, y = 36.3, they are about 2.65 and 2.55.
        const float a = i * 0.6f, r = 8.5f - i * 0.35f;
        m->Append(
            *shapes::Sphere(1.6f - i * 0.04f, 6, 4, jade, {std::cos(a) * r, 4 + i * 1.9f, std::sin(a) * r}));
    }
    // The head carries the coil on: 10.8 is 18 * 0.6, the angle the next ball would have had.
    m->Append(*shapes::Sphere(2.4f, 7, 5, jade, {std::cos(10.8f) * 2.3f, 40, std::sin(10.8f) * 2.3f},
                              {1.3f, 0.8f, 1}));
    return m;
}

// `big` props get a collider and `small` ones do not. The counts are per region, before the
// density factor is applied.
struct Kit {
    std::vector<MeshPtr> big, small;
    int bigCount = 0, smallCount = 0;
};

// Both lists must end up non-empty, because the scatter step takes a remainder by their size. A
// flora name not listed falls through to the rocky kit at the end.
Kit KitFor(const std::string& flora) {
    Kit k;
    const vec4 rock{0.52f, 0.50f, 0.47f, 1};
    if (flora == "meadow") {
        k.big = {RoundTree({0.26f, 0.56f, 0.2f, 1}, {0.36f, 0.64f, 0.24f, 1}, 8),
                 RoundTree({0.3f, 0.6f, 0.22f, 1}, {0.42f, 0.66f, 0.26f, 1}, 6)};
        k.small = {Bush({0.28f, 0.54f, 0.2f, 1}), Rock(rock, {1.2f, 0.8f, 1})};
        k.bigCount = 70, k.smallCount = 60;
    } else if (flora == "palm") {
        k.big = {Palm()};
        k.small = {Rock({0.72f, 0.66f, 0.54f, 1}, {1.6f, 0.8f, 1.2f})};
        k.bigCount = 45, k.smallCount = 40;
    } else if (flora == "bamboo") {
        k.big = {Bamboo(), Pine({0.22f, 0.44f, 0.24f, 1}, 9)};
        k.small = {Bush({0.24f, 0.48f, 0.2f, 1}), Rock(rock, {1, 0.7f, 1})};
        k.bigCount = 60, k.smallCount = 80;
    } else if (flora == "grassland") {
        k.big = {RoundTree({0.52f, 0.58f, 0.22f, 1}, {0.62f, 0.62f, 0.26f, 1}, 7)};
        k.small = {Bush({0.66f, 0.62f, 0.26f, 1}), Rock(rock, {1.4f, 0.9f, 1.2f})};
        k.bigCount = 16, k.smallCount = 40;
    } else if (flora == "maple") {
        k.big = {RoundTree({0.86f, 0.22f, 0.12f, 1}, {0.95f, 0.42f, 0.14f, 1}, 8),
                 RoundTree({0.78f, 0.16f, 0.10f, 1}, {0.92f, 0.60f, 0.16f, 1}, 7)};
        k.small = {Bush({0.80f, 0.32f, 0.12f, 1}), Rock(rock, {1.1f, 0.7f, 1})};
        k.bigCount = 110, k.smallCount = 70;
    } else if (flora == "pine") {
        k.big = {Pine({0.16f, 0.34f, 0.22f, 1}, 12), Pine({0.2f, 0.4f, 0.26f, 1}, 9)};
        k.small = {Rock({0.62f, 0.62f, 0.60f, 1}, {2.4f, 1.6f, 2}),
                   Rock({0.56f, 0.56f, 0.55f, 1}, {1.4f, 2.4f, 1.2f})};
        k.bigCount = 100, k.smallCount = 60;
    } else if (flora == "harbour") {
        k.big = {RoundTree({0.30f, 0.50f, 0.26f, 1}, {0.36f, 0.56f, 0.3f, 1}, 6)};
        k.small = {shapes::Box({1.4f, 1.4f, 1.4f}, {0.62f, 0.46f, 0.28f, 1}, {0, 0.7f, 0}),
                   shapes::Cylinder(0.6f, 0.6f, 1.4f, 8, {0.5f, 0.34f, 0.2f, 1}),
                   Rock(rock, {1.3f, 0.8f, 1.1f})};
        k.bigCount = 24, k.smallCount = 70;
    } else {
        k.big = {Rock({0.50f, 0.48f, 0.48f, 1}, {4, 5, 3.5f}), Pine({0.2f, 0.36f, 0.28f, 1}, 8)};
        k.small = {Rock({0.58f, 0.56f, 0.55f, 1}, {1.8f, 1.2f, 1.5f}), Bush({0.36f, 0.44f, 0.3f, 1})};
        k.bigCount = 50, k.smallCount = 80;
    }
    return k;
}

// A name not listed here gives the dragon crag rather than an empty mesh.
MeshPtr LandmarkFor(const std::string& name) {
    if (name == "ancientTree") return AncientTree();
    if (name == "seaArch") return SeaArch();
    if (name == "pagoda") return Pagoda();
    if (name == "standingStones") return StandingStones();
    if (name == "pavilion") return Pavilion();
    if (name == "stonePillars") return StonePillars();
    if (name == "lighthouse") return Lighthouse();
    return DragonCrag();
}

// Mixes `i` and `salt` with wrapping unsigned arithmetic into a repeatable number. Keeping 24 bits
// and dividing by 2^24 is exact in a float and gives 0 up to, but never reaching, 1. Different
// salts serve as separate streams for the same `i`.
float Hash01(int i, int salt) {
    std::uint32_t h = std::uint32_t(i) * 2654435761u ^ std::uint32_t(salt) * 40503u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return float(h & 0xffffff) / float(0x1000000);
}

// A solid block around a large prop, so the beast walks around it.
void Solid(engine::GameObject* go, vec3 size, vec3 centre) {
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetCenter(centre);
}
}  // namespace

void BuildWorldFlora(engine::GameObject* big, const WorldTerrain& terrain) {
    const WorldLayout& layout = terrain.layout();
    engine::GameObject* flora = engine::GameObject::Create("Flora", &big->transform());
    for (std::size_t r = 0; r < layout.regions.size(); ++r) {
        const RegionLayout& g = layout.regions[r];
        engine::GameObject* group = engine::GameObject::Create(g.code, &flora->transform());
        // The meshes are built once per region and shared by all the props scattered in it.
        const Kit kit = KitFor(g.flora);
        auto scatter = [&](const std::vector<MeshPtr>& meshes, int count, int salt, bool solid) {
            // Allows three tries per wanted prop, so a region that is mostly water, slope or path
            // ends with fewer instead of looping forever. A meadow asks for 140 trees and gets at
            // most 420 tries.
            for (int i = 0, placed = 0; i < count * 3 && placed < count; ++i) {
                // The square root spreads props evenly over the disc: a quarter of them fall
                // within half the radius, which holds a quarter of the area. Without it they would
                // crowd the centre.
                const float a = Hash01(i, salt) * 6.2831853f,
                            d = std::sqrt(Hash01(i, salt + 1)) * g.radius * 1.15f;
                const float x = g.centre.x + std::cos(a) * d, z = g.centre.z + std::sin(a) * d;
                // The disc reaches 15 percent past the region's radius to fill its edges; this
                // test drops whatever lands in a neighbour.
                if (terrain.RegionAt(x, z) != int(r)) continue;
                // Needs 0.6 m of height above the sea and a slope under about 37 degrees, as the
                // normal's y is the cosine of the slope and cos 37 is about 0.8.
                if (terrain.Height(x, z) < layout.seaLevel + 0.6f || terrain.Normal(x, z).y < 0.8f) continue;
                // Keep the birth point and the spawner's centre clear.
                if (glm::length(glm::vec2(x - g.born.x, z - g.born.z)) < 14) continue;
                if (terrain.paint().PathAt(x, z) > 0.15f) continue;  // the ways stay open
                const MeshPtr& mesh = meshes[std::size_t(i) % meshes.size()];
                // Sunk 0.2 m to hide the base on slopes. Salts +2 and +3 draw turn and size apart
                // from the position; the size runs from 0.8 to 1.25.
                engine::GameObject* prop = worldprops::Place(
                    solid ? "Tree" : "Plant", group, mesh, terrain.Ground({x, 0, z}) - vec3(0, 0.2f, 0),
                    Hash01(i, salt + 2) * 360, 0.8f + 0.45f * Hash01(i, salt + 3));
                // Centred at half its height, so it stands on the prop's base; it is about as wide
                // as a trunk, leaving room to walk under the leaves.
                if (solid) Solid(prop, {1.2f, 6, 1.2f}, {0, 3, 0});
                ++placed;
            }
        };
        // Dense enough that a region reads as a wood, a grove or a rocky field from where one stands.
        constexpr int kDensity = 2;
        // A call uses four salts from the one given, 7 to 10 here and 41 to 44 below, and regions
        // are 100 apart, so no two calls share a stream.
        scatter(kit.big, kit.bigCount * kDensity, int(r) * 100 + 7, true);
        scatter(kit.small, kit.smallCount * kDensity, int(r) * 100 + 41, false);

        const vec3 at = g.LandmarkSpot();
        // Sunk half a metre for uneven ground, and turned by 47 degrees more for each region so
        // landmarks do not all face the same way.
        engine::GameObject* mark = worldprops::Place("Landmark", group, LandmarkFor(g.landmark),
                                                     terrain.Ground(at) - vec3(0, 0.5f, 0), float(r) * 47);
        Solid(mark, {9, 30, 9}, {0, 15, 0});
        if (g.landmark == "lighthouse") {
            // Piers and boats along the harbour's shore.
            static const MeshPtr pier = Pier(), boat = Boat();
            for (int i = 0; i < 3; ++i) {
                // Fixed offsets from the region's centre, (40, 60), (65, 70) and (90, 80), which
                // skip the scatter's tests; moving the harbour's centre or its shoreline means
                // checking them again.
                const vec3 p = g.centre + vec3(40 + i * 25.0f, 0, 60 + i * 10.0f);
                // The deck is modelled from 2.95 to 3.45, so lowering the pier by 3 leaves its top
                // about 0.45 m above the sea.
                worldprops::Place("Pier", group, pier, {p.x, layout.seaLevel - 3, p.z}, 30);
                worldprops::Place("Boat", group, boat, {p.x + 8, layout.seaLevel - 0.3f, p.z + 18},
                                  30 + i * 20.0f);
            }
        }
    }
}
