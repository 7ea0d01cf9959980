/*
 * Scatters small plants and stones on the ground around the camera, one mesh per square cell.
 * Update waits for a terrain and a camera, makes the window's objects once, and then acts only
 * when the camera crosses into another cell, calling Show for each slot. Show gets its mesh from
 * CellMesh, which looks among recently built cells before it calls BuildCell. BuildCell draws
 * points from a generator seeded by the cell and hands each dry one to Grow, which picks a shape
 * by the region's flora and appends its triangles to the mesh.
 */
#include "content/world/GroundCover.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/world/WorldProps.h"
#include "content/world/WorldTerrain.h"
#include "platform/object/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace {
using glm::vec3;
using glm::vec4;
using MeshPtr = std::shared_ptr<engine::Mesh>;
constexpr float kTau = 6.2831853f;

// One flat-shaded triangle; `up` bends its normal towards the sky so thin leaves are lit like the
// ground they grow from instead of going dark on the side away from the sun.
void Tri(engine::Mesh& m, vec3 a, vec3 b, vec3 c, vec4 ca, vec4 cb, vec4 cc, float up = 0) {
    const vec3 face = glm::cross(b - a, c - a);
    // A triangle with no area has no direction, and normalizing its zero cross product would put
    // NaN into the normals, so it is dropped before anything is appended.
    if (glm::length(face) < 1e-9f) return;
    const vec3 n = glm::normalize(glm::mix(glm::normalize(face), vec3(0, 1, 0), up));
    // Each triangle brings its own three vertices even where neighbours share a corner. Shared
    // vertices could hold only one normal and would smooth the edges away.
    const auto base = std::uint32_t(m.positions.size());
    m.positions.insert(m.positions.end(), {a, b, c});
    m.normals.insert(m.normals.end(), {n, n, n});
    m.colors.insert(m.colors.end(), {ca, cb, cc});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

// A blade: three thin faces from a small triangle on the ground up to a tip.
void Blade(engine::Mesh& m, vec3 base, vec3 tip, float width, vec4 low, vec4 high, float up = 0.6f) {
    vec3 corner[3];
    for (int i = 0; i < 3; ++i) {
        const float a = kTau * i / 3;
        corner[i] = base + vec3(std::cos(a), 0, std::sin(a)) * width;
    }
    // The order corner, tip, next corner makes the face normals point outwards and up. Swapping
    // two of them would turn the blade inside out.
    for (int i = 0; i < 3; ++i) Tri(m, corner[i], tip, corner[(i + 1) % 3], low, high, low, up);
}

// A squat rounded lump (pebble, moss, cap): a fan of `sides` faces from a raised centre down to a
// ring on the ground (small things show no underside).
void Lump(engine::Mesh& m, vec3 at, vec3 size, int sides, vec4 top, vec4 side, float twist = 0) {
    const vec3 peak = at + vec3(0, size.y, 0);
    std::vector<vec3> ring(sides);
    for (int i = 0; i < sides; ++i) {
        const float a = kTau * i / sides + twist;
        // Each corner is pushed to between 0.8 and 1.15 of the nominal radius, so the outline is
        // uneven. The twist goes into the wobble too, so it changes the shape as well as turning
        // it.
        const float wobble = 0.8f + 0.35f * std::fabs(std::sin(a * 2.3f + twist * 5));
        ring[i] = at + vec3(std::cos(a) * size.x * wobble, size.y * 0.15f, std::sin(a) * size.z * wobble);
    }
    for (int i = 0; i < sides; ++i) Tri(m, ring[i], peak, ring[(i + 1) % sides], side, top, side, 0.2f);
}

// A small xorshift generator. The whole sequence follows from the starting value, which must not
// be zero, because shifts and xors of zero stay zero for good.
struct Rng {
    std::uint32_t s;
    float Next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        // The low 24 bits divided by 2^24 fit a float exactly, so the result reaches 0 but never
        // 1. The colour picks in Grow rely on that to stay inside their arrays.
        return float(s & 0xffffff) / float(0x1000000);
    }
    float In(float a, float b) { return a + (b - a) * Next(); }
};

// A factor above 1 brightens, and the clamp keeps the result a valid colour: 0.95 at 1.12 would be
// 1.064 and becomes 1.
vec4 Shade(vec3 c, float k) { return {glm::clamp(c * k, vec3(0), vec3(1)), 1}; }

// One angle serves both the foot's offset and the lean, so the blades splay outwards from the
// middle. Their feet are sunk 5 cm to stay buried where the ground falls away gently.
void Tuft(engine::Mesh& m, Rng& r, vec3 at, vec3 colour, float height, int blades) {
    for (int i = 0; i < blades; ++i) {
        const float a = r.In(0, kTau), lean = r.In(0.1f, 0.45f) * height;
        const vec3 base = at + vec3(std::cos(a), 0, std::sin(a)) * r.In(0, 0.18f);
        const vec3 tip = base + vec3(std::cos(a) * lean, height * r.In(0.7f, 1.15f), std::sin(a) * lean);
        Blade(m, base - vec3(0, 0.05f, 0), tip, 0.04f + 0.04f * height, Shade(colour, 0.62f),
              Shade(colour, 1.12f));
    }
}

void Flower(engine::Mesh& m, Rng& r, vec3 at, vec3 petal) {
    const vec3 stem{0.30f, 0.52f, 0.20f};
    const float h = r.In(0.28f, 0.5f);
    const vec3 head = at + vec3(r.In(-0.06f, 0.06f), h, r.In(-0.06f, 0.06f));
    Blade(m, at - vec3(0, 0.05f, 0), head, 0.025f, Shade(stem, 0.6f), Shade(stem, 1.0f));
    Lump(m, head - vec3(0, 0.04f, 0), vec3(0.11f, 0.08f, 0.11f), 5, Shade(petal, 1.1f), Shade(petal, 0.9f),
         r.In(0, 1));
    // The petals peak 4 cm above the stem's tip and this yellow centre 7 cm above it, so 3 cm of
    // it shows through the petals.
    Lump(m, head + vec3(0, 0.01f, 0), vec3(0.04f, 0.06f, 0.04f), 4, {0.95f, 0.75f, 0.2f, 1},
         {0.9f, 0.7f, 0.2f, 1});
}

void Pebble(engine::Mesh& m, Rng& r, vec3 at, vec3 colour, float size) {
    // Sinking the lump by a quarter of its size buries its rim, which lies at most 0.12 of the
    // size above the base. A pebble of size 0.2 then stands 4 to 11 cm out of the ground.
    Lump(m, at - vec3(0, size * 0.25f, 0), vec3(size, size * r.In(0.45f, 0.8f), size * r.In(0.7f, 1.1f)), 5,
         Shade(colour, 1.08f), Shade(colour, 0.85f), r.In(0, kTau));
}

void Fern(engine::Mesh& m, Rng& r, vec3 at, vec3 colour, float size) {
    const int fronds = 5;
    for (int i = 0; i < fronds; ++i) {
        // Five fronds stand 72 degrees apart, and the jitter of 0.3 radians is about 17 degrees
        // each way, so two neighbours stay at least some 38 degrees apart.
        const float a = kTau * i / fronds + r.In(-0.3f, 0.3f);
        const vec3 dir(std::cos(a), 0, std::sin(a));
        const vec3 side = vec3(-dir.z, 0, dir.x) * 0.12f * size;
        const vec3 mid = at + dir * 0.45f * size + vec3(0, 0.45f * size, 0);
        const vec3 tip = at + dir * 0.95f * size + vec3(0, 0.2f * size, 0);
        const vec4 lo = Shade(colour, 0.6f), hi = Shade(colour, 1.1f);
        Tri(m, at, mid + side, mid - side, lo, hi, hi, 0.7f);
        // Each of the frond's two triangles is added again with the opposite winding, so it shows
        // from above and below. With `up` at 0.7 even the downward copies get normals that point
        // upwards.
        Tri(m, at, mid - side, mid + side, lo, hi, hi, 0.7f);
        Tri(m, mid - side, mid + side, tip, hi, hi, hi, 0.7f);
        Tri(m, mid + side, mid - side, tip, hi, hi, hi, 0.7f);
    }
}

void Leaves(engine::Mesh& m, Rng& r, vec3 at, vec3 colour) {
    // A drift of fallen leaves: a few flat tiles a hand above the ground, each its own shade.
    for (int i = 0; i < 4; ++i) {
        // The tiles lie at 3, 5, 7 and 9 cm, and each tilts by 1 cm either way, so overlapping
        // leaves do not cut through one another.
        const vec3 c = at + vec3(r.In(-0.5f, 0.5f), 0.03f + 0.02f * i, r.In(-0.5f, 0.5f));
        const float a = r.In(0, kTau), s = r.In(0.14f, 0.24f);
        const vec3 u(std::cos(a) * s, 0, std::sin(a) * s),
            v(-std::sin(a) * s * 0.6f, 0.01f, std::cos(a) * s * 0.6f);
        const vec4 k = Shade(colour, r.In(0.8f, 1.15f));
        Tri(m, c - u, c + v, c + u, k, k, k, 0.9f);
        Tri(m, c - u, c + u, c - v, k, k, k, 0.9f);
    }
}

void Toadstool(engine::Mesh& m, Rng& r, vec3 at) {
    const float h = r.In(0.18f, 0.32f);
    Blade(m, at - vec3(0, 0.04f, 0), at + vec3(0, h, 0), 0.05f, {0.86f, 0.84f, 0.76f, 1},
          {0.95f, 0.94f, 0.9f, 1}, 0.3f);
    // The cap reaches from 2.5 cm below the stem's tip to 6 cm above it, which hides the tip
    // inside.
    Lump(m, at + vec3(0, h - 0.04f, 0), vec3(0.16f, 0.1f, 0.16f), 6, {0.86f, 0.16f, 0.10f, 1},
         {0.70f, 0.12f, 0.08f, 1});
    Lump(m, at + vec3(0.05f, h + 0.05f, 0.02f), vec3(0.03f, 0.02f, 0.03f), 4, {1, 1, 1, 1}, {1, 1, 1, 1});
}

void Shard(engine::Mesh& m, Rng& r, vec3 at, vec3 colour) {
    for (int i = 0; i < 3; ++i) {
        const float a = r.In(0, kTau), lean = r.In(0.05f, 0.2f);
        // The lean is measured from the middle of the cluster while the foot stands 8 cm out, so a
        // lean of 0.05 tilts the shard slightly inwards and one of 0.2 tilts it outwards.
        const vec3 tip = at + vec3(std::cos(a) * lean, r.In(0.3f, 0.6f), std::sin(a) * lean);
        Blade(m, at + vec3(std::cos(a), 0, std::sin(a)) * 0.08f - vec3(0, 0.05f, 0), tip, 0.07f,
              Shade(colour, 0.7f), Shade(colour, 1.25f), 0.1f);
    }
}

// What one region grows underfoot, and how much of it a cell holds.
void Grow(engine::Mesh& m, Rng& r, const std::string& flora, vec3 at, vec3 ground, float path, bool wet) {
    // One roll decides the kind of thing, and the thresholds below are cumulative: in the meadow
    // 0.62 and 0.9 give 62% tufts, 28% flowers and 10% pebbles.
    const float roll = r.Next();
    const vec3 stone{0.60f, 0.58f, 0.55f};
    if (path > 0.3f) {  // only a pebble or two on a trodden way
        if (roll < 0.3f) Pebble(m, r, at, stone * r.In(0.85f, 1.1f), r.In(0.08f, 0.16f));
        return;
    }
    const vec3 grass = glm::mix(ground, vec3(0.30f, 0.55f, 0.20f), 0.35f);
    if (flora == "meadow") {
        static const vec3 petals[] = {
            {1.0f, 0.88f, 0.25f}, {0.98f, 0.98f, 0.96f}, {0.96f, 0.52f, 0.74f}, {0.62f, 0.58f, 0.98f}};
        if (roll < 0.62f)
            Tuft(m, r, at, grass * r.In(0.85f, 1.1f), r.In(0.22f, 0.4f), 4);
        else if (roll < 0.9f)
            Flower(m, r, at, petals[int(r.Next() * 3.99f)]);
        else
            Pebble(m, r, at, stone, r.In(0.1f, 0.22f));
    } else if (flora == "palm") {
        // On wet ground the grass is ruled out and its rolls fall through to the next branch, so
        // pale pebbles take 75% there instead of 30%.
        if (!wet && roll < 0.45f)
            Tuft(m, r, at, vec3(0.62f, 0.66f, 0.36f), r.In(0.25f, 0.45f), 4);
        else if (roll < 0.75f)
            Pebble(m, r, at, vec3(0.96f, 0.90f, 0.86f) * r.In(0.9f, 1.05f), r.In(0.07f, 0.12f));
        else
            Pebble(m, r, at, vec3(0.66f, 0.62f, 0.56f), r.In(0.1f, 0.2f));
    } else if (flora == "bamboo") {
        if (roll < 0.45f)
            Fern(m, r, at, vec3(0.26f, 0.52f, 0.22f), r.In(0.35f, 0.65f));
        else if (roll < 0.75f)
            Tuft(m, r, at, grass, r.In(0.3f, 0.5f), 4);
        else
            Blade(m, at - vec3(0, 0.05f, 0), at + vec3(0, r.In(0.3f, 0.6f), 0), 0.07f,
                  {0.40f, 0.56f, 0.24f, 1}, {0.66f, 0.80f, 0.36f, 1}, 0.2f);  // a bamboo shoot
    } else if (flora == "grassland") {
        if (roll < 0.85f)
            Tuft(m, r, at, glm::mix(ground, vec3(0.86f, 0.74f, 0.38f), 0.5f) * r.In(0.85f, 1.1f),
                 r.In(0.35f, 0.6f), 5);
        else if (roll < 0.95f)
            Flower(m, r, at, vec3(0.98f, 0.98f, 0.94f));
        else
            Pebble(m, r, at, stone, r.In(0.12f, 0.25f));
    } else if (flora == "maple") {
        static const vec3 leaf[] = {{0.86f, 0.20f, 0.10f}, {0.94f, 0.50f, 0.12f}, {0.92f, 0.70f, 0.18f}};
        if (roll < 0.6f)
            Leaves(m, r, at, leaf[int(r.Next() * 2.99f)]);
        else if (roll < 0.85f)
            Tuft(m, r, at, glm::mix(ground, vec3(0.56f, 0.50f, 0.22f), 0.6f), r.In(0.3f, 0.5f), 4);
        else
            Pebble(m, r, at, vec3(0.52f, 0.44f, 0.40f), r.In(0.12f, 0.22f));
    } else if (flora == "pine") {
        if (roll < 0.35f)
            Fern(m, r, at, vec3(0.20f, 0.42f, 0.24f), r.In(0.4f, 0.7f));
        else if (roll < 0.6f)
            Pebble(m, r, at, stone * r.In(0.85f, 1.1f), r.In(0.15f, 0.35f));
        else if (roll < 0.72f)
            Toadstool(m, r, at);
        else
            Tuft(m, r, at, vec3(0.30f, 0.44f, 0.26f), r.In(0.3f, 0.5f), 4);
    } else if (flora == "harbour") {
        if (roll < 0.5f)
            Tuft(m, r, at, vec3(0.44f, 0.56f, 0.30f), r.In(0.3f, 0.6f), 4);
        else
            Pebble(m, r, at, vec3(0.58f, 0.56f, 0.52f) * r.In(0.85f, 1.1f), r.In(0.1f, 0.22f));
    } else {
        // Taken for every flora not named above, including the "crag" that BuildCell passes for
        // steep ground: 55% stones, 25% tufts and 20% shards.
        if (roll < 0.55f)
            Pebble(m, r, at, vec3(0.56f, 0.54f, 0.52f) * r.In(0.8f, 1.15f), r.In(0.12f, 0.35f));
        else if (roll < 0.8f)
            Tuft(m, r, at, vec3(0.46f, 0.52f, 0.34f), r.In(0.25f, 0.45f), 4);
        else
            Shard(m, r, at, vec3(0.36f, 0.78f, 0.58f));  // the dragon's jade, breaking through
    }
}

// Packs the cell and its density into one number: bit 0 is the density, the next 32 bits are cz
// and the rest is cx. Going through an unsigned type stops a negative cz from spreading into the
// bits of cx. Cell (1, 2), sparse, gives 2^33 + 4 + 1.
std::int64_t Key(int cx, int cz, bool sparse) {
    return (std::int64_t(cx) << 33) ^ (std::int64_t(std::uint32_t(cz)) << 1) ^ (sparse ? 1 : 0);
}

// Rounds down rather than towards zero, so -0.5 m falls in cell -1 and not in cell 0.
int FloorDiv(float v, float cell) { return int(std::floor(v / cell)); }
// The plain remainder of a negative number is negative. This one stays within 0..n-1, so Mod(-1,
// 9) is 8 and can serve as a slot index.
int Mod(int a, int n) { return ((a % n) + n) % n; }
}  // namespace

MeshPtr GroundCover::BuildCell(const WorldTerrain& terrain, int cx, int cz, bool sparse) {
    const WorldLayout& layout = terrain.layout();
    const float x0 = float(cx) * kCell, z0 = float(cz) * kCell;
    // Only cells wholly inside the map grow anything, so the terrain is not sampled outside it. A
    // strip at the far edge narrower than a cell stays bare.
    if (x0 < 0 || z0 < 0 || x0 + kCell > layout.size || z0 + kCell > layout.size) return nullptr;
    auto mesh = std::make_shared<engine::Mesh>();
    // The density is left out of the seed, so the sparse and the full version of a cell draw the
    // same sequence and agree on their first 15 things.
    Rng r{std::uint32_t(cx * 92837111) ^ std::uint32_t(cz * 689287499) ^ 0x9e3779b9u};
    r.Next();
    // A sparse cell holds the first third of a full one's things, so nothing moves as it fills in.
    constexpr int kItems = 45;
    const int items = sparse ? kItems / 3 : kItems;
    for (int i = 0; i < items; ++i) {
        const float x = x0 + r.In(0, kCell), z = z0 + r.In(0, kCell);
        const float h = terrain.Height(x, z);
        if (h < layout.seaLevel + 0.3f) {
            // A point in or near the sea still uses up three draws. Changing how many draws any
            // item takes moves everything placed after it in the cell.
            r.Next(), r.Next(), r.Next();
            continue;
        }
        // The normal's y is the cosine of the slope, so the 0.8 below marks ground steeper than
        // about 37 degrees.
        const vec3 n = terrain.Normal(x, z);
        const int region = terrain.RegionAt(x, z);
        const RegionLayout& g = layout.regions[std::size_t(region)];
        const float path = terrain.paint().PathAt(x, z);
        const vec3 ground = glm::mix(g.ground, g.groundAlt, r.Next());
        // Steep ground holds only stones.
        const std::string& flora = n.y < 0.8f ? std::string("crag") : g.flora;
        // x and z are made relative to the cell's corner but the height stays absolute, which fits
        // Show placing the object at that corner with y at 0.
        Grow(*mesh, r, flora, {x - x0, h, z - z0}, ground, path, h < layout.seaLevel + 1.2f);
    }
    if (mesh->positions.empty()) return nullptr;
    return mesh;
}

MeshPtr GroundCover::CellMesh(int cx, int cz, bool sparse) {
    const std::int64_t key = Key(cx, cz, sparse);
    // Splicing moves the entry to the front without invalidating its iterator, so the index needs
    // no update. Empty cells are stored as null and found here too, which saves building them
    // again.
    if (auto it = _recentIndex.find(key); it != _recentIndex.end()) {
        _recent.splice(_recent.begin(), _recent, it->second);
        return it->second->second;
    }
    MeshPtr mesh = BuildCell(*terrain, cx, cz, sparse);
    _recent.emplace_front(key, mesh);
    _recentIndex[key] = _recent.begin();
    // Enough for walking back and forth over a few cells; older ones are built again if need be.
    constexpr std::size_t kKeep = 3 * kSpan * kSpan;
    // One call adds at most one entry, so dropping one keeps the limit of 243. The index entry
    // goes first because its key is read from the list's last element.
    if (_recent.size() > kKeep) {
        _recentIndex.erase(_recent.back().first);
        _recent.pop_back();
    }
    return mesh;
}

// Points a slot at a cell and fetches a mesh only if the cell or its density has changed. A fresh
// slot's impossible coordinates force the first fetch. A cell without a mesh hides the object.
void GroundCover::Show(Slot& slot, int cx, int cz, glm::vec3 eye) {
    engine::GameObject* go = slot.object.get();
    if (!go) return;
    const glm::vec2 centre((float(cx) + 0.5f) * kCell, (float(cz) + 0.5f) * kCell);
    const float distance = glm::length(centre - glm::vec2(eye.x, eye.z));
    const bool sparse = distance > kDense;
    auto* filter = go->GetComponent<engine::MeshFilter>();
    if (slot.cx != cx || slot.cz != cz || slot.sparse != sparse) {
        slot.cx = cx, slot.cz = cz, slot.sparse = sparse;
        filter->mesh = CellMesh(cx, cz, sparse);
        go->transform().SetLocalPosition({float(cx) * kCell, 0, float(cz) * kCell});
    }
    go->SetActive(distance < kReach && filter->mesh != nullptr);
}

void GroundCover::Update() {
    if (!terrain) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    if (_slots.empty()) {
        _slots.resize(std::size_t(kSpan) * kSpan);
        for (Slot& slot : _slots) {
            engine::GameObject* go = engine::GameObject::Create("Cover", &transform());
            go->AddComponent<engine::MeshFilter>();
            go->AddComponent<engine::MeshRenderer>(worldprops::Lit());
            go->SetActive(false);
            slot.object = engine::Ref<engine::GameObject>(go);
        }
    }
    const glm::vec3 eye = camera->transform().position();
    const int ex = FloorDiv(eye.x, kCell), ez = FloorDiv(eye.z, kCell);
    // Distances are therefore measured only at the moment of crossing a border. Density and
    // visibility then hold until the next crossing, wherever the camera moves within the cell.
    if (ex == _eyeX && ez == _eyeZ) return;
    _eyeX = ex, _eyeZ = ez;
    // Four cells to each side are enough: the nearest cell left out has its centre at least 72 m
    // away, beyond kReach.
    constexpr int kHalf = kSpan / 2;
    for (int dz = -kHalf; dz <= kHalf; ++dz)
        for (int dx = -kHalf; dx <= kHalf; ++dx) {
            const int cx = ex + dx, cz = ez + dz;
            // The remainder gives each cell a fixed slot, so a step of one cell refills only one
            // row or column. Going from column 10 to 11, column 15 takes over the slots of column
            // 6, and the other slots keep their cells.
            Show(_slots[std::size_t(Mod(cz, kSpan) * kSpan + Mod(cx, kSpan))], cx, cz, eye);
        }
}
