/*
 * Fills gaps among the prefabs: each beast in the pools of ranks 0 to 5 and each row of the egg
 * table gets a simple model under its template name. RegisterModel skips names that are empty or
 * taken, so models meant to win must be registered earlier. Only a factory is stored at that
 * point; the meshes are built when the prefab is instantiated, and the result goes to a
 * ModelRenderer on a new object.
 */
#include "content/models/StandInModels.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "platform/object/GameObject.h"
#include "platform/object/Prefabs.h"
#include "platform/render/MeshShapes.h"
#include "platform/render/Model.h"
#include "platform/render/ModelRenderer.h"
#include "progression/EggTable.h"
#include "progression/PlayerTable.h"

using engine::GameObject;
using engine::Model;
namespace shapes = engine::MeshShapes;

namespace {
// Hashes the name to a hue, so the same name keeps its colour throughout a run. Each channel stays
// between 55% and 100% of `lightness`, which avoids near-black bodies: hue 0 at 0.9 gives (0.9,
// 0.495, 0.495).
glm::vec4 ColourOf(const std::string& name, float lightness) {
    const std::size_t h = std::hash<std::string>{}(name);
    const float hue = float(h % 360) / 360.0f;
    auto channel = [&](float offset) {
        const float v = std::fabs(std::fmod(hue * 6.0f + offset, 6.0f) - 3.0f) - 1.0f;
        return lightness * (0.55f + 0.45f * std::clamp(v, 0.0f, 1.0f));
    };
    return {channel(0), channel(4), channel(2), 1};
}

// A four-legged beast about one unit tall, facing +z, feet at y = 0, `size` times that.
Model BeastModel(const std::string& name, float size) {
    Model m;
    m.materials.push_back(std::make_shared<engine::Material>("Standard"));
    // The suffix changes the hash, so the belly gets a hue unrelated to the body's.
    const glm::vec4 body = ColourOf(name, 0.9f), belly = ColourOf(name + "belly", 1.0f);
    const glm::vec4 dark{0.15f, 0.12f, 0.1f, 1};
    const float s = size;
    // Other parts are placed relative to their parent, so this height carries the whole beast. The
    // legs' -0.55 cancels it and brings their pivots back to y = 0; change the two together.
    const int root = m.AddPart("body", -1, {0, 0.55f * s, 0},
                               shapes::Sphere(0.42f * s, 14, 10, body, {}, {1, 0.8f, 1.35f}));
    m.AddPart("belly", root, {0, -0.12f * s, 0}, shapes::Sphere(0.3f * s, 12, 8, belly, {}, {1, 0.7f, 1.2f}));
    const int head =
        m.AddPart("head", root, {0, 0.22f * s, 0.55f * s}, shapes::Sphere(0.3f * s, 14, 10, body));
    m.AddPart("snout", head, {0, -0.06f * s, 0.24f * s},
              shapes::Sphere(0.15f * s, 10, 8, belly, {}, {1, 0.8f, 1.1f}));
    // The pupil reaches z = 0.29 + 0.035 = 0.325 and the eye 0.24 + 0.06 = 0.30 (times s), so the
    // pupil shows in front of the white.
    for (float x : {-0.13f, 0.13f}) {
        m.AddPart("eye", head, {x * s, 0.08f * s, 0.24f * s}, shapes::Sphere(0.06f * s, 8, 6, {1, 1, 1, 1}));
        m.AddPart("pupil", head, {x * s, 0.08f * s, 0.29f * s}, shapes::Sphere(0.035f * s, 8, 6, dark));
        m.AddPart("horn", head, {x * s, 0.22f * s, 0},
                  shapes::Cylinder(0.06f * s, 0, 0.25f * s, 8, {1, 0.9f, 0.6f, 1}));
    }
    for (float x : {-0.25f, 0.25f})
        for (float z : {-0.3f, 0.3f})
            m.AddPart("leg", root, {x * s, -0.55f * s, z * s},
                      shapes::Cylinder(0.1f * s, 0.09f * s, 0.35f * s, 8, body));
    // The sphere's centre lies behind the pivot, so turning this part swings the tail from the
    // body rather than about its own middle.
    m.AddPart("tail", root, {0, 0.05f * s, -0.5f * s},
              shapes::Sphere(0.1f * s, 8, 6, body, {0, 0, -0.15f * s}, {1, 1, 2.4f}));
    return m;
}

// An egg about 1.3 units tall, standing on y = 0.
Model EggModel(int index) {
    Model m;
    m.materials.push_back(std::make_shared<engine::Material>("Standard"));
    auto glowMat = std::make_shared<engine::Material>("Unlit/Color");
    // The order of the materials matters: the marks below ask for this one by index 1.
    m.materials.push_back(glowMat);
    const glm::vec4 shells[4] = {{0.32f, 0.14f, 0.10f, 1},
                                 {0.70f, 0.84f, 1.0f, 1},
                                 {0.35f, 0.62f, 0.30f, 1},
                                 {0.95f, 0.55f, 0.15f, 1}};
    const glm::vec4 marks[4] = {
        {1.0f, 0.5f, 0.1f, 1}, {0.95f, 1.0f, 1.0f, 1}, {0.8f, 1.0f, 0.55f, 1}, {1.0f, 0.9f, 0.4f, 1}};
    // The egg's row in the table picks the look, and rows past the fourth share the last one:
    // index 5 becomes 3.
    const int i = std::clamp(index, 0, 3);
    // The half height is 0.5 * 1.3 = 0.65, equal to the pivot's height, so the shell just touches
    // the ground.
    const int shell =
        m.AddPart("shell", -1, {0, 0.65f, 0}, shapes::Sphere(0.5f, 20, 16, shells[i], {}, {1, 1.3f, 1}));
    // Centred at 0.95 with a half height of 0.432, it reaches about 1.38, a little above the
    // shell's own 1.3.
    m.AddPart("top", shell, {0, 0.3f, 0}, shapes::Sphere(0.36f, 16, 12, shells[i], {}, {1, 1.2f, 1}));
    // Bands of marks around the shell: glowing cracks, frost studs, scales, flame spikes.
    for (int k = 0; k < 10; ++k) {
        // Steps of 36 degrees, with odd marks turned a further 0.3 radians and set in the higher
        // band, so the two bands of five are staggered.
        const float a = 6.2831853f * float(k) / 10.0f + (k % 2) * 0.3f;
        const float y = (k % 2 ? 0.12f : -0.18f);
        // At 0.485 from the axis the centres lie close to the shell's surface (0.491 and 0.480 at
        // the two heights), so about half of each mark is sunk in.
        const glm::vec3 at{0.5f * std::sin(a) * 0.97f, y, 0.5f * std::cos(a) * 0.97f};
        switch (i) {
            case 0:
                m.AddPart("ember", shell, at, shapes::Sphere(0.08f, 8, 6, marks[i], {}, {1, 1.6f, 1}), 1);
                break;
            case 1:
                m.AddPart("frost", shell, at, shapes::Sphere(0.07f, 8, 6, marks[i]), 1);
                break;
            case 2:
                // Scales pass no material index, unlike the other three kinds of mark, which ask
                // for the unlit one.
                m.AddPart("scale", shell, at, shapes::Sphere(0.11f, 8, 6, marks[i], {}, {1, 0.6f, 0.5f}));
                break;
            default:
                m.AddPart("flame", shell, at, shapes::Cylinder(0.06f, 0, 0.2f, 6, marks[i]), 1);
                break;
        }
    }
    return m;
}

void RegisterModel(const std::string& templateName, std::function<Model()> make) {
    // When several rows name the same template, the first one registered keeps it.
    if (templateName.empty() || engine::Prefabs::Has(templateName)) return;
    // `make` is captured by value because the factory outlives this call. It runs for each
    // instance, so copies don't share a model.
    engine::Prefabs::Register(templateName, [make](engine::Transform* parent) {
        GameObject* go = GameObject::Create("Model", parent);
        go->AddComponent<engine::ModelRenderer>(make());
        return go;
    });
}
}  // namespace

void RegisterStandInModels() {
    const PlayerTable& table = PlayerTable::Instance();
    for (int rank = 0; rank < 6; ++rank) {
        const MonsterPool* pool = table.PoolOf(rank);
        if (!pool) continue;
        for (const MonsterData& beast : pool->Monsters) {
            // The pedestal shows the frog 20 times and the hermit crab 10 times larger than other beasts.
            const float size = beast.name == "爪蛙" ? 0.2f : beast.name == "寄居蟹" ? 0.4f : 1.0f;
            // The lambda runs long after this loop, so it holds its own copy of the name.
            const std::string name = beast.name;
            RegisterModel(beast.modelTemplate, [name, size] { return BeastModel(name, size); });
        }
    }
    const EggTable& eggs = EggTable::Instance();
    for (std::size_t i = 0; i < eggs.eggInfos.size(); ++i)
        RegisterModel(eggs.eggInfos[i].modelTemplate, [i] { return EggModel(static_cast<int>(i)); });
}
