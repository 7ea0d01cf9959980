/*
 * Builds one boss arena as a tree of game objects under a root placed at the layout's origin. A
 * height function of the distance from the centre is sampled once into a square grid, and those
 * same samples feed the drawn mesh, the collider, the props and the arrival, boss and exit points,
 * so all of them agree on where the ground lies. The theme's name picks the relief, floor pattern,
 * props and any water or lava. The grid must therefore be filled before props or points are
 * placed.
 */
#include "content/world/WorldArenas.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>
#include <vector>

#include "content/world/AreaAtmosphere.h"
#include "content/world/WorldProps.h"
#include "content/world/WorldTerrain.h"
#include "platform/object/GameObject.h"
#include "platform/physics/Layers.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/render/Heightfield.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShapes.h"

namespace {
namespace shapes = engine::MeshShapes;
using worldprops::Place;

// The span of 2 * 78 m divides evenly by this: 156 / 1.5 = 104 cells, so 105 samples a side and
// the last one lands exactly on +kHalf.
constexpr float kCell = 1.5f;
constexpr float kHalf = 78.0f;  // the floor's grid reaches this far from the arena's centre

// Eases from 0 at e0 to 1 at e1, flat at both ends. The edges may be given in falling order to
// reverse the ramp: Smooth(0.06, 0, x) is 1 at x = 0 and 0 from 0.06 up. Equal edges would divide
// by zero.
float Smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Flat ground inside the radius, then a wall of rock rising 30 m that no beast climbs.
float ArenaHeight(const ArenaLayout& a, float x, float z) {
    const float d = std::sqrt(x * x + z * z);
    // Adding the arena's origin shifts the noise, so arenas at different x do not share the same
    // bumps.
    const float bumps = 0.35f * WorldNoise(x * 3 + a.origin.x, z * 3);
    // Zero up to the radius, so the wall never disturbs the fighting floor; it reaches full height
    // 9 m further out.
    const float wall = Smooth(a.radius, a.radius + 9, d) * (30 + 6 * WorldNoise(x * 4, z * 4 + a.origin.z));
    // The dunes fade in between 6 and 20 m from the centre, which leaves the middle nearly level.
    if (a.theme == "desert")
        return bumps + 1.2f * std::sin(x * 0.09f) * std::cos(z * 0.07f) * Smooth(6, 20, d) + wall;
    // The ground sinks 3 m over the last tenth of the radius, below the water plane at -0.6. Past
    // the radius the wall, cut to a fifth, lifts it again: about 30 * 0.2 - 3 = 3 m at 9 m out.
    if (a.theme == "sea")
        return 0.2f * bumps + wall * 0.2f - 3.0f * Smooth(a.radius * 0.9f, a.radius * 1.0f, d);
    return bumps + wall;
}

// What the floor says of the place: dune ripples in the desert, sun flecks through the forest's
// leaves, glowing cracks across the volcano's rock, wet sand and shell grit by the sea, fallen
// blossom on the fox mountain.
glm::vec3 ThemeFloor(const std::string& theme, glm::vec3 c, float x, float z) {
    const float n = WorldNoise(x * 7 + 19, z * 7 - 3), fine = WorldNoise(x * 13 - 7, z * 13 + 29);
    // The noise is added to the sine's phase, so the ripples wander instead of running in straight
    // lines; brightness stays between 0.82 and 1.02.
    if (theme == "desert") return c * (0.92f + 0.1f * std::sin(x * 0.5f + z * 0.18f + 3 * n));
    if (theme == "forest")
        return glm::mix(c * 0.82f, glm::vec3(0.62f, 0.70f, 0.30f), Smooth(0.25f, 0.45f, n) * 0.6f);
    if (theme == "volcano") {
        // Noise near zero traces thin winding lines, which become the cracks; the finer noise then
        // breaks them up, as they vanish wherever it falls below -0.2.
        const float crack = Smooth(0.06f, 0.0f, std::fabs(n)) * Smooth(-0.2f, 0.2f, fine);
        return glm::mix(c * (0.85f + 0.3f * std::fabs(fine)), glm::vec3(1.0f, 0.42f, 0.08f), crack);
    }
    if (theme == "sea") return glm::mix(c, glm::vec3(0.46f, 0.52f, 0.46f), Smooth(0.1f, 0.4f, n) * 0.5f);
    if (theme == "fox")
        return glm::mix(c, glm::vec3(0.96f, 0.70f, 0.82f), Smooth(0.3f, 0.5f, fine) * Smooth(-0.1f, 0.3f, n));
    return c;
}

// Scales first, then turns by `yaw` degrees, then moves, so neither size nor turn shifts the part
// away from `p`.
glm::mat4 At(glm::vec3 p, float yaw = 0, glm::vec3 s = glm::vec3(1)) {
    glm::mat4 m = glm::translate(glm::mat4(1), p);
    m = glm::rotate(m, glm::radians(yaw), glm::vec3(0, 1, 0));
    return glm::scale(m, s);
}

std::shared_ptr<engine::Mesh> Spire(glm::vec4 c, float h) {
    auto m = shapes::Cylinder(2.2f, 0.0f, h, 6, c);
    m->Append(*shapes::Cylinder(1.4f, 0.0f, h * 0.6f, 5, c * 0.85f), At({2.2f, 0, 1.0f}));
    return m;
}

// Props on a ring just inside the wall and a few nearer the middle, by theme.
void Dress(const ArenaLayout& a, engine::GameObject* root, const engine::Heightfield& field) {
    const glm::vec4 wall(a.wall, 1), ground(a.groundAlt, 1);
    // Props use coordinates centred on the arena while the field counts from its corner, hence the
    // shift by kHalf.
    auto ground_at = [&](float x, float z) { return field.Sample(x + kHalf, z + kHalf); };
    std::shared_ptr<engine::Mesh> ringProp, innerProp;
    std::shared_ptr<engine::Material> glow;
    if (a.theme == "desert") {
        ringProp = shapes::Cylinder(1.6f, 1.2f, 12, 6, {0.80f, 0.62f, 0.36f, 1});
        ringProp->Append(*shapes::Box({3.6f, 1.0f, 3.6f}, {0.66f, 0.50f, 0.30f, 1}), At({0, 12.4f, 0}));
        innerProp = shapes::Sphere(1.0f, 8, 6, {0.95f, 0.92f, 0.84f, 1}, {0, 0.4f, 0}, {2.4f, 0.6f, 1.0f});
    } else if (a.theme == "forest") {
        ringProp = shapes::Cylinder(1.2f, 0.8f, 9, 7, {0.36f, 0.24f, 0.14f, 1});
        ringProp->Append(*shapes::Sphere(5.5f, 9, 7, {0.16f, 0.40f, 0.14f, 1}, {0, 12, 0}));
        ringProp->Append(*shapes::Sphere(4.0f, 8, 6, {0.22f, 0.50f, 0.18f, 1}, {1.5f, 15.5f, 0.5f}));
        innerProp = shapes::Sphere(1.4f, 7, 5, {0.20f, 0.46f, 0.16f, 1}, {0, 0.6f, 0}, {1.4f, 0.8f, 1.2f});
    } else if (a.theme == "volcano") {
        ringProp = Spire(wall * 1.2f, 16);
        innerProp = shapes::Cylinder(3.2f, 3.0f, 0.12f, 12, {1.0f, 0.45f, 0.08f, 1});
        // Only this theme sets `glow`; the others hand Place a null material for their inner
        // props.
        glow = worldprops::Glow();
    } else if (a.theme == "sea") {
        ringProp = shapes::Sphere(3.0f, 7, 5, {0.42f, 0.46f, 0.48f, 1}, {0, 1, 0}, {1.4f, 1.0f, 1.1f});
        innerProp = shapes::Cylinder(0.25f, 0.2f, 5.5f, 5, {0.50f, 0.36f, 0.22f, 1});
        innerProp->Append(
            *shapes::Sphere(2.4f, 6, 4, {0.22f, 0.56f, 0.26f, 1}, {0, 5.6f, 0}, {1.4f, 0.35f, 1.4f}));
    } else {
        ringProp = shapes::Cylinder(0.6f, 0.4f, 6, 6, {0.40f, 0.26f, 0.22f, 1});
        ringProp->Append(*shapes::Sphere(3.6f, 8, 6, {1.0f, 0.70f, 0.82f, 1}, {0, 7.5f, 0}));
        // A torii: two round posts set half a metre into the ground (so a slope never shows their
        // feet), a tie beam through them and a black-capped top beam curving up at its ends.
        const glm::vec4 red{0.86f, 0.16f, 0.12f, 1}, black{0.16f, 0.12f, 0.14f, 1};
        innerProp = shapes::Cylinder(0.32f, 0.26f, 5.3f, 10, red);
        innerProp->Append(*shapes::Cylinder(0.32f, 0.26f, 5.3f, 10, red), At({3.4f, 0, 0}));
        // Must run while the mesh holds nothing but the two posts: the pieces appended afterwards
        // are then measured from the ground, not from the sunken feet.
        for (auto& v : innerProp->positions) v.y -= 0.5f;
        innerProp->Append(*shapes::Cylinder(0.42f, 0.42f, 0.4f, 10, black), At({0, -0.2f, 0}));
        innerProp->Append(*shapes::Cylinder(0.42f, 0.42f, 0.4f, 10, black), At({3.4f, -0.2f, 0}));
        innerProp->Append(*shapes::Box({4.4f, 0.32f, 0.34f}, red), At({1.7f, 3.5f, 0}));
        innerProp->Append(*shapes::Box({5.2f, 0.42f, 0.62f}, red), At({1.7f, 4.55f, 0}));
        innerProp->Append(*shapes::Box({3.6f, 0.3f, 0.8f}, black), At({1.7f, 4.9f, 0}));
        // Rotating after At turns the piece about its own centre. The opposite signs raise both
        // outer ends: 0.7 m of half length at 0.12 rad gives about 8 cm.
        const glm::mat4 tiltLeft = glm::rotate(At({-0.75f, 4.98f, 0}), -0.12f, glm::vec3(0, 0, 1));
        const glm::mat4 tiltRight = glm::rotate(At({4.15f, 4.98f, 0}), 0.12f, glm::vec3(0, 0, 1));
        innerProp->Append(*shapes::Box({1.4f, 0.3f, 0.8f}, black), tiltLeft);
        innerProp->Append(*shapes::Box({1.4f, 0.3f, 0.8f}, black), tiltRight);
        innerProp->Append(*shapes::Box({0.26f, 0.8f, 0.2f}, black), At({1.7f, 3.95f, 0}));
        // Centred on the middle between the posts, so it turns about the way through.
        for (auto& v : innerProp->positions) v.x -= 1.7f;
    }
    engine::GameObject* props = engine::GameObject::Create("Props", &root->transform());
    constexpr int kRing = 22;
    for (int i = 0; i < kRing; ++i) {
        // Props stand 0.286 rad apart. With noise within -1 to 1 the jitter is at most 0.13, under
        // half that step, so neighbours cannot swap places.
        const float angle = float(i) / kRing * 6.2831853f + 0.13f * WorldNoise(float(i) * 7, a.origin.x);
        const float r = a.radius - 3.5f + 1.5f * WorldNoise(float(i) * 3, 5);
        const float x = std::cos(angle) * r, z = std::sin(angle) * r;
        // The arrival side stays open so the beast sees the arena as it comes in.
        if (z < -a.radius * 0.6f && std::fabs(x) < 12) continue;
        // Sunk 0.3 m so that uneven ground leaves no gap under the base; 57.3 turns radians into
        // degrees.
        Place("Ring", props, ringProp, {x, ground_at(x, z) - 0.3f, z}, angle * 57.3f,
              0.85f + 0.3f * (0.5f + 0.5f * WorldNoise(x, z)));
    }
    constexpr int kInner = 9;
    for (int i = 0; i < kInner; ++i) {
        const float angle = float(i) / kInner * 6.2831853f + 0.4f;
        const float r = a.radius * (0.42f + 0.2f * (0.5f + 0.5f * WorldNoise(float(i) * 13, a.origin.z)));
        const float x = std::cos(angle) * r, z = std::sin(angle) * r;
        // The factor 90 is not a conversion to degrees: it turns successive props by about 63
        // degrees (0.698 * 90), so they do not all face the centre alike.
        Place("Detail", props, innerProp, {x, ground_at(x, z), z}, angle * 90.0f, 1, glow);
    }
    (void)ground;
}
}  // namespace

BuiltArena BuildArena(const ArenaLayout& a, glm::vec3 worldReturn) {
    BuiltArena built;
    engine::GameObject* root = engine::GameObject::Create(a.name);
    // Set before any child is made; from here on positions are local to the arena unless noted.
    root->transform().SetPosition(a.origin);
    built.root = root;
    auto* air = root->AddComponent<AreaAtmosphere>();
    air->fogColor = a.fog;
    // Light air, and a view that reaches the far wall, so the whole arena reads as its place.
    air->fogDensity = a.theme == "volcano" ? 0.0065f : 0.0035f;
    air->ambient = a.light * 0.45f;
    // The full diameter plus 40 m, enough to see the opposite wall when standing at the foot of
    // the near one.
    air->viewAtLeast = 2 * a.radius + 40;

    const int samples = int(2 * kHalf / kCell) + 1;
    auto heights = std::make_shared<std::vector<float>>(std::size_t(samples) * samples);
    engine::Heightfield field(samples, samples, kCell);
    for (int j = 0; j < samples; ++j)
        for (int i = 0; i < samples; ++i) {
            const float h = ArenaHeight(a, float(i) * kCell - kHalf, float(j) * kCell - kHalf);
            (*heights)[std::size_t(j) * samples + i] = h;
            // The collider's list and the drawn field get the same value, so feet meet the ground
            // that is seen.
            field.At(i, j) = h;
        }
    engine::GameObject* floor = engine::GameObject::Create("Terrain", &root->transform());
    // The grid starts at its corner, so it is moved back by half its span to centre it on the
    // root.
    floor->transform().SetLocalPosition({-kHalf, 0, -kHalf});
    floor->SetLayer(engine::Layers::NameToLayer("Terrain"));
    const glm::vec3 g0 = a.ground, g1 = a.groundAlt, w = a.wall;
    const float radius = a.radius;
    const std::string theme = a.theme;
    const auto chunks = field.BuildChunkMeshes(26, [=](float h, float slope, glm::vec3 p) {
        const float x = p.x - kHalf, z = p.z - kHalf;
        const float d = std::sqrt(x * x + z * z);
        glm::vec3 c = glm::mix(g0, g1, 0.5f + 0.5f * WorldNoise(x * 5, z * 5));
        c = ThemeFloor(theme, c, x, z);
        // Wall rock is laid over the theme's pattern, so ripples, cracks or blossom fade out
        // within 4 m past the radius.
        c = glm::mix(c, w * (0.85f + 0.3f * (0.5f + 0.5f * WorldNoise(x * 9, z * 9))),
                     Smooth(radius, radius + 4, d));
        c = glm::mix(c, w * 0.8f, Smooth(0.5f, 0.8f, slope) * 0.6f);
        (void)h;
        return glm::vec4(c, 1);
    });
    const auto material = worldprops::Lit();
    for (const auto& chunk : chunks) {
        engine::GameObject* piece = engine::GameObject::Create("TerrainChunk", &floor->transform());
        piece->SetLayer(floor->layer());
        piece->AddComponent<engine::MeshFilter>(chunk);
        piece->AddComponent<engine::MeshRenderer>(material);
    }
    // Counts the gaps between samples, not the samples: 104 * 1.5 = 156 m.
    const float span = float(samples - 1) * kCell;
    floor->AddComponent<engine::TerrainCollider>()->SetHeights(heights, samples, samples,
                                                               glm::vec3(span, 0, span));

    if (a.theme == "sea") {
        // The arena is an island in the open sea; the water hides the drop at its rim.
        static const auto water = engine::MeshShapes::Plane(1.0f, glm::vec4(1));
        constexpr float kWater = -0.6f;
        worldprops::Place("Water", root, water, {0, kWater, 0}, 0, 2 * kHalf,
                          worldprops::Translucent({0.16f, 0.42f, 0.62f, 0.78f}));
        // In world height, hence the origin's y. Other themes keep the default, the lowest float,
        // under which no ground can lie.
        built.deepWater = a.origin.y + kWater - WorldTerrain::kWadeDepth;
    }
    if (a.theme == "volcano") {
        // Static, so the plane is made once and reused if another such arena is built. The lava
        // sheet hangs 9 m above the root and starts inactive.
        static const auto lava = engine::MeshShapes::Plane(1.0f, glm::vec4(1));
        worldprops::Place("Lava", root, lava, {0, 9.0f, 0}, 0, 2 * kHalf,
                          worldprops::Translucent({1.0f, 0.36f, 0.06f, 0.55f}, true))
            ->SetActive(false);
    }
    Dress(a, root, field);

    // Takes only x and z from `local`; the height is read from the field, so a layout's y has no
    // effect here.
    auto point = [&](const char* name, glm::vec3 local, float yaw) {
        engine::GameObject* go = engine::GameObject::Create(name, &root->transform());
        go->transform().SetLocalPosition({local.x, field.Sample(local.x + kHalf, local.z + kHalf), local.z});
        go->transform().SetLocalEulerAngles({0, yaw, 0});
        return go;
    };
    built.startPos = point("StartPos", a.start, 0);
    built.bossPoint = point("BossPoint", a.boss, 180);
    built.exitDoor = worldprops::BuildPortalGate("BigSceneDoor", root, glm::vec4(0.85f, 0.85f, 1.0f, 1));
    // The helper point "ExitSpot" serves to find the ground height at a.back for the gate, and
    // stays in the arena as an empty object.
    built.exitDoor->transform().SetLocalPosition(point("ExitSpot", a.back, 0)->transform().localPosition());
    engine::GameObject* out = engine::GameObject::Create("BornPoint", &built.exitDoor->transform());
    // A world position, set after the gate has been placed: moving the gate later would drag this
    // child along and change where the beast comes out.
    out->transform().SetPosition(worldReturn);
    built.exitDoor->SetActive(false);
    return built;
}
