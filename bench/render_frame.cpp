// A stress frame at 1280x720 under whatever GL the machine has (llvmpipe with SDL_VIDEODRIVER=offscreen):
// a 128x128 terrain, the procedural sky, 250 posed creatures (five body plans of 12 parts, each posed
// every frame through its pose hook, each with its contact shadow), 50 floating damage numbers in the game
// font and a HUD of 100 quads with 40 labels (Chinese and numbers, a few changing every frame) drawn by the
// UI. One iteration is one engine frame (gather, pose, draw, canvas, present) followed by glFinish, so the
// time includes the rasterising. EGGBORN_BENCH_SHOT=FILE writes the first frame as a PNG.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <glm/gtc/quaternion.hpp>

#include "IterationStats.h"
#include "platform/engine/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/ContactShadow.h"
#include "platform/render/DisplaySettings.h"
#include "platform/render/FollowRig.h"
#include "platform/render/Heightfield.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShapes.h"
#include "platform/render/ModelRenderer.h"
#include "platform/render/Outline.h"
#include "platform/render/Projector.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UISystem.h"
#include "platform/window/Window.h"

namespace {

using namespace engine;

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

float Hills(float x, float z) {
    return 6 * std::sin(x * 0.03f) * std::cos(z * 0.025f) + 2.5f * std::sin(x * 0.11f + z * 0.07f) +
           14 * std::max(0.0f, std::sin(z * 0.012f - 1.2f));
}

// A four-legged body plan: body, neck, head, two ears or horns, four legs, three tail pieces.
Model BodyPlan(glm::vec4 skin, glm::vec4 belly, float size) {
    using namespace MeshShapes;
    Model m;
    auto mat = std::make_shared<Material>();
    m.materials.push_back(mat);
    const int body =
        m.AddPart("body", -1, {0, 1.0f * size, 0}, Sphere(0.6f * size, 12, 8, skin, {}, {1, 0.8f, 1.5f}));
    const int neck = m.AddPart("neck", body, {0, 0.3f * size, 0.8f * size},
                               Cylinder(0.25f * size, 0.2f * size, 0.5f * size, 8, skin));
    const int head = m.AddPart("head", neck, {0, 0.5f * size, 0.1f * size},
                               Box(glm::vec3(0.5f, 0.45f, 0.7f) * size, belly, {0, 0, 0.2f * size}));
    m.AddPart("ear_l", head, {-0.18f * size, 0.25f * size, 0},
              Cylinder(0.08f * size, 0, 0.35f * size, 6, skin));
    m.AddPart("ear_r", head, {0.18f * size, 0.25f * size, 0},
              Cylinder(0.08f * size, 0, 0.35f * size, 6, skin));
    auto leg = Box(glm::vec3(0.2f, 0.8f, 0.2f) * size, belly, {0, -0.4f * size, 0});
    m.AddPart("leg_fl", body, {-0.35f * size, -0.2f * size, 0.55f * size}, leg);
    m.AddPart("leg_fr", body, {0.35f * size, -0.2f * size, 0.55f * size}, leg);
    m.AddPart("leg_bl", body, {-0.35f * size, -0.2f * size, -0.55f * size}, leg);
    m.AddPart("leg_br", body, {0.35f * size, -0.2f * size, -0.55f * size}, leg);
    int parent = body;
    glm::vec3 at{0, 0.1f * size, -0.85f * size};
    for (int i = 1; i <= 3; ++i) {
        parent = m.AddPart("tail_" + std::to_string(i), parent, at,
                           Box(glm::vec3(0.18f, 0.18f, 0.4f) * size, skin, {0, 0, -0.2f * size}));
        at = {0, 0, -0.4f * size};
    }
    return m;
}

void WalkPose(Model& m, const PoseInput& in) {
    const float t = in.normalizedTime * 6.2831853f;
    const float swing = std::sin(t) * 0.6f;
    auto turn = [](float angle, glm::vec3 axis) { return glm::angleAxis(angle, axis); };
    const glm::vec3 x(1, 0, 0), y(0, 1, 0);
    m.parts[5].poseRotation = turn(swing, x);
    m.parts[6].poseRotation = turn(-swing, x);
    m.parts[7].poseRotation = turn(-swing, x);
    m.parts[8].poseRotation = turn(swing, x);
    m.parts[0].poseOffset.y = std::abs(std::sin(t)) * 0.08f;
    m.parts[2].poseRotation = turn(std::sin(t * 2) * 0.15f, x);
    for (int i = 9; i < 12; ++i) m.parts[i].poseRotation = turn(std::sin(t + i) * 0.3f, y);
}

// The HUD: 100 panels, bars and icons drawn on the canvas after the scene, as the UI does.
class HudSystem final : public EngineSystem {
  public:
    int order() const override { return RenderSystem::kOrder + 100; }
    void Render() override {
        Canvas2D& c = Canvas();
        for (int i = 0; i < 100; ++i) {
            const float x = 20 + (i % 20) * 62.0f, y = i < 20 ? 20 : 560 + (i / 20) * 30.0f;
            Quad2D q;
            q.corners[0] = {x, y};
            q.corners[1] = {x + 56, y};
            q.corners[2] = {x + 56, y + 24};
            q.corners[3] = {x, y + 24};
            q.color = {0.1f + 0.008f * i, 0.2f, 0.35f, 0.75f};
            c.Draw(q);
        }
    }
};

// The HUD's labels: a UI canvas of 40 texts over the quads, as the game's panels carry them.
std::vector<Text*> HudLabels() {
    GameObject* root = GameObject::Create("HudCanvas");
    root->AddComponent<UICanvas>();
    static const char* const kTexts[] = {"等级 12",     "金币 34500", "生命 1200/1500", "经验 88%",
                                         "幼兽 · 青龙", "攻击 320",   "防御 85",        "技能冷却 3.5"};
    std::vector<Text*> labels;
    for (int i = 0; i < 40; ++i) {
        GameObject* go = GameObject::Create("Label", &root->transform());
        go->AddComponent<RectTransform>()->Place({0, 1}, {0, 1},
                                                 {30.0f + (i % 8) * 235, -30.0f - (i / 8) * 44}, {230, 40});
        Text* t = go->AddComponent<Text>();
        t->fontSize = 28;
        t->SetText(i % 5 == 0 ? std::string("<color=#ffe28a>") + kTexts[i % 8] + "</color>" : kTexts[i % 8]);
        labels.push_back(t);
    }
    return labels;
}

struct Scene {
    std::unique_ptr<Window> window;
    std::unique_ptr<Engine> engine;
    RenderSystem* render = nullptr;
    std::vector<Model> plans;
    std::vector<Text*> labels;
    int frames = 0;

    bool Build(std::string& error, bool withGl, bool shadows = true) {
        std::unique_ptr<Renderer> renderer;
        engine = std::make_unique<Engine>();
        if (withGl) {
            WindowSettings ws;
            ws.width = 1280;
            ws.height = 720;
            ws.vsync = false;
            ws.hidden = true;
            window = Window::Open(ws, error);
            if (!window) return false;
            renderer = Renderer::CreateGL(*window, error);
            if (!renderer) return false;
        } else {
            renderer = Renderer::CreateNull({1280, 720});
        }
        render = &engine->AddSystem<RenderSystem>(std::move(renderer));
        engine->AddSystem<HudSystem>();
        engine->AddSystem<UISystem>();  // also gives the floating numbers the game font
        labels = HudLabels();

        Heightfield terrain(128, 128, 2.0f, {-128, 0, -40});
        for (int j = 0; j < 128; ++j)
            for (int i = 0; i < 128; ++i) terrain.At(i, j) = Hills(-128 + i * 2.0f, -40 + j * 2.0f);
        GameObject* ground = GameObject::Create("Terrain");
        const auto groundMaterial = std::make_shared<Material>();
        for (auto& chunk : terrain.BuildChunkMeshes(16)) {
            GameObject* piece = GameObject::Create("TerrainChunk", &ground->transform());
            piece->AddComponent<MeshFilter>(chunk);
            piece->AddComponent<MeshRenderer>(groundMaterial);
        }
        RenderSettings::skybox = CreateSkyMaterial();
        RenderSettings::fog.density = 0.006f;

        GameObject* sun = GameObject::Create("Sun");
        sun->AddComponent<Light>();
        sun->transform().SetEulerAngles({50, 30, 0});

        const glm::vec4 skins[5] = {{0.8f, 0.3f, 0.2f, 1},
                                    {0.3f, 0.6f, 0.9f, 1},
                                    {0.9f, 0.8f, 0.3f, 1},
                                    {0.4f, 0.8f, 0.4f, 1},
                                    {0.7f, 0.4f, 0.8f, 1}};
        for (int k = 0; k < 5; ++k)
            plans.push_back(BodyPlan(skins[k], {0.95f, 0.9f, 0.8f, 1}, 0.8f + 0.3f * k));
        for (int n = 0; n < 250; ++n) {
            GameObject* beast = GameObject::Create("Monster");
            const float x = -45 + (n % 25) * 3.8f, z = 8 + (n / 25) * 7.0f;
            beast->transform().SetPosition({x, Hills(x, z), z});
            beast->transform().SetEulerAngles({0, float(n * 37 % 360), 0});
            auto* mr = beast->AddComponent<ModelRenderer>(plans[n % 5], WalkPose);
            mr->SetPoseInput("Walk_1", float(n) * 0.13f);
            if (n == 12) beast->AddComponent<Outline>();
            if (shadows) beast->AddComponent<ContactShadow>()->radius = 0.7f + 0.15f * (n % 5);
        }
        GameObject* area = GameObject::Create("SkillArea");
        area->transform().SetPosition({0, Hills(0, 14), 14});
        auto* proj = area->AddComponent<Projector>();
        proj->orthographicSize = 4;
        proj->material = std::make_shared<Material>();
        proj->material->SetColor({1, 0.1f, 0.05f, 0.6f});

        GameObject* target = GameObject::Create("CameraTarget");
        target->transform().SetPosition({0, Hills(0, 2) + 1, 2});
        target->transform().SetEulerAngles({12, 0, 0});
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>();
        auto* rig = cam->AddComponent<FollowRig>();
        rig->target = target;
        rig->cameraDistance = 9;
        rig->shoulderHeight = 4;
        rig->aimOffset = 1;
        rig->farClipPlane = 200;
        rig->groundHeight = Hills;
        engine->Step();
        return true;
    }

    void Frame() {
        // Keep about 50 numbers in the air: at most 3 new ones a frame, so they do not all expire
        // in the same frame.
        auto& texts = render->floatingTexts();
        for (int i = int(texts.entries().size()), added = 0; i < 50 && added < 3; ++i, ++added) {
            const float x = -40 + (frames * 7 + i * 13) % 80, z = 10 + (i * 11) % 40;
            FloatingTextParams p;
            p.size = 40;
            texts.Show({x, Hills(x, z) + 2.5f, z}, "- " + std::to_string(100 + (frames + i) % 900), p);
        }
        if (frames % 30 == 0) RenderSystem::PlayEffect("Blood", {0, Hills(0, 20) + 1, 20});
        // A counter and a timer change every frame, so some text is laid out anew each time.
        labels[1]->SetText("金币 " + std::to_string(34500 + frames));
        labels[7]->SetText("技能冷却 " + std::to_string(frames % 100));
        ++frames;
        engine->Step();
        if (window) glFinish();
    }
};

// Arguments: the quality level (0 high: full resolution, clouds and anti-aliasing; 1 low: the scene
// at 0.75 scale), and which of the contact shadows (1) and the high level's anti-aliasing (2) are
// on: 3 is the frame as the game draws it, 0, 1 and 2 show what each costs.
void BM_RenderStressFrame(benchmark::State& state) {
    DisplaySettings::SetQualityLevel(int(state.range(0)));
    const int extras = int(state.range(1));
    DisplaySettings::SetAntiAliasingAllowed((extras & 2) != 0);
    Scene scene;
    std::string error;
    if (!scene.Build(error, true, (extras & 1) != 0)) {
        state.SkipWithError(("no GL window: " + error).c_str());
        return;
    }
    for (int i = 0; i < 90; ++i) scene.Frame();  // texts and particles up to their steady number
    if (const char* shot = std::getenv("EGGBORN_BENCH_SHOT")) {
        scene.render->renderer().SaveScreenshot(shot, [](bool ok, const std::string& m) {
            std::fprintf(stderr, "screenshot: %s\n", ok ? m.c_str() : ("failed: " + m).c_str());
        });
        scene.Frame();
    }
    // The whole process's processor time per frame (the rasteriser's threads included): on a shared
    // machine the wall time waits for other programs, this does not. Divided by the cores it is the
    // least a frame can take on an otherwise idle machine.
    const double cpuBefore = ProcessCpuSeconds();
    TimeEachIteration(state, [&] { scene.Frame(); });
    state.counters["process_cpu_ms"] = (ProcessCpuSeconds() - cpuBefore) * 1000.0 /
                                       double(std::max<benchmark::IterationCount>(1, state.iterations()));
    const FrameStats& s = scene.render->renderer().stats();
    state.counters["draws"] = s.drawCalls;
    state.counters["instances"] = s.instances;
    state.counters["triangles"] = double(s.triangles);
    state.counters["quads"] = s.canvasQuads;
    state.counters["texts"] = double(scene.render->floatingTexts().entries().size());
    state.counters["shadows"] = s.shadows;
}
BENCHMARK(BM_RenderStressFrame)
    ->Args({0, 3})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({0, 2})
    ->Args({1, 3})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

// The same frame on the null backend: what the engine side (gathering, posing 250 models, floating
// texts, HUD) costs before any GL work.
void BM_RenderStressFrameEngineSide(benchmark::State& state) {
    Scene scene;
    std::string error;
    scene.Build(error, false);
    for (int i = 0; i < 90; ++i) scene.Frame();
    TimeEachIteration(state, [&] { scene.Frame(); });
    state.counters["items"] = scene.render->renderer().stats().sceneItems;
}
BENCHMARK(BM_RenderStressFrameEngineSide)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

}  // namespace
