#include "content/world/WorldScene.h"

#include "content/player/PlayerRig.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/engine/Engine.h"
#include "platform/nav/NavSceneGeometry.h"
#include "platform/nav/NavSystem.h"
#include "platform/object/GameObject.h"
#include "platform/object/Prefabs.h"
#include "platform/physics/Layers.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Heightfield.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "progression/PlayerTable.h"

using engine::GameObject;

namespace {
constexpr int kSamples = 129;
constexpr float kCell = 4.0f;  // metres between samples: a 512 m square

// Rolling hills with a flat meadow in the middle where the beast arrives, rising to ridges at the rim.
float HeightAt(float x, float z) {
    const float cx = x - 256.0f, cz = z - 256.0f;
    const float r = std::sqrt(cx * cx + cz * cz);
    const float hills = 4.0f * std::sin(x * 0.021f) * std::cos(z * 0.017f) +
                        2.5f * std::sin(x * 0.05f + z * 0.04f) +
                        1.2f * std::sin(x * 0.11f) * std::sin(z * 0.13f);
    const float meadow = std::clamp((r - 30.0f) / 60.0f, 0.0f, 1.0f);
    const float rim = std::pow(std::clamp((r - 150.0f) / 110.0f, 0.0f, 1.0f), 2.0f) * 60.0f;
    return 6.0f + hills * meadow + rim;
}
}  // namespace

void BuildWorldScene() {
    engine::RenderSettings::skybox = engine::CreateSkyMaterial();
    engine::RenderSettings::fog.enabled = true;
    engine::RenderSettings::fog.color = {0.66f, 0.76f, 0.86f};
    engine::RenderSettings::fog.density = 0.004f;
    engine::RenderSettings::ambientLight = {0.45f, 0.47f, 0.52f};

    auto heights = std::make_shared<std::vector<float>>(std::size_t(kSamples) * kSamples);
    for (int j = 0; j < kSamples; ++j)
        for (int i = 0; i < kSamples; ++i)
            (*heights)[std::size_t(j) * kSamples + i] = HeightAt(i * kCell, j * kCell);
    const engine::Heightfield field(*heights, kSamples, kSamples, kCell);

    GameObject* terrain = GameObject::Create("Terrain");
    terrain->SetLayer(engine::Layers::NameToLayer("Terrain"));
    // Meadow greens, earth on the slopes, grey rock and snow on the ridges of the rim.
    // Drawn in blocks so the ones out of view are culled; the collider stays whole on the parent.
    const auto terrainMaterial = std::make_shared<engine::Material>("Standard");
    const auto chunks = field.BuildChunkMeshes(16, [](float h, float slope, glm::vec3 p) {
        const float patch = 0.5f + 0.5f * std::sin(p.x * 0.07f) * std::cos(p.z * 0.05f);
        glm::vec4 c = glm::mix(glm::vec4(0.30f, 0.52f, 0.22f, 1), glm::vec4(0.42f, 0.60f, 0.26f, 1), patch);
        if (h > 20) c = glm::mix(c, glm::vec4(0.36f, 0.40f, 0.28f, 1), std::clamp((h - 20) / 15, 0.0f, 1.0f));
        if (slope > 0.35f)
            c = glm::mix(c, glm::vec4(0.45f, 0.40f, 0.34f, 1), std::clamp((slope - 0.35f) * 4, 0.0f, 1.0f));
        if (h > 45) c = glm::mix(c, glm::vec4(0.92f, 0.94f, 0.97f, 1), std::clamp((h - 45) / 10, 0.0f, 1.0f));
        return c;
    });
    for (const auto& chunk : chunks) {
        GameObject* piece = GameObject::Create("TerrainChunk", &terrain->transform());
        piece->SetLayer(terrain->layer());
        piece->AddComponent<engine::MeshFilter>(chunk);
        piece->AddComponent<engine::MeshRenderer>(terrainMaterial);
    }
    terrain->AddComponent<engine::TerrainCollider>()->SetHeights(
        heights, kSamples, kSamples, glm::vec3((kSamples - 1) * kCell, 0, (kSamples - 1) * kCell));

    // The ground the monsters will walk: baked once, then loaded from the cache in a few milliseconds.
    engine::NavSystem::Of(engine::Engine::Current()).LoadMesh(engine::CollectSceneNavGeometry());

    GameObject* sun = GameObject::Create("Directional Light");
    sun->AddComponent<engine::Light>()->color = {1.0f, 0.95f, 0.86f, 1};
    sun->transform().SetEulerAngles({45, 30, 0});

    // The beast of the record, on the ground at the meadow's centre, and the camera that follows it.
    BuildPlayerRig({256.0f, field.Sample(256.0f, 256.0f), 256.0f});
}
