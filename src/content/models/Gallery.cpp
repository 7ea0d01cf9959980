#include "content/models/Gallery.h"

#include <algorithm>
#include <cmath>

#include "content/models/BodyPlans.h"
#include "content/models/CreatureModel.h"
#include "content/models/CreaturePrefabs.h"
#include "content/ui/UiBuild.h"
#include "platform/anim/Animator.h"
#include "platform/object/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShapes.h"
#include "platform/render/RenderSettings.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UICanvas.h"
#include "progression/BeastEnums.h"

using engine::GameObject;

namespace {

bool IsBossName(const std::string& n) { return n == "血猿" || n == "巨蝎" || n == "火龙"; }

// Plays every state of the creature's controller in turn: loops for a few passes, one-shot clips
// once with a short hold on their last pose.
class GalleryActor final : public engine::Component {
  public:
    std::vector<std::string> states;
    std::vector<float> seconds;
    engine::Text* label = nullptr;
    engine::Text* shadow = nullptr;
    std::string title;
    glm::vec3 labelPoint{0};
    bool cycle = true;
    std::string hold;
    float holdTime = 0;

    void Start() override {
        auto* anim = GetComponent<engine::Animator>();
        if (!anim || !anim->controller()) return;
        for (const auto& s : anim->controller()->states()) {
            if (s.name == "Blend Tree") continue;
            const auto* clip = anim->controller()->FindClip(s.clip.empty() ? s.name : s.clip);
            const float len = clip ? clip->length : 1;
            states.push_back(s.name);
            seconds.push_back(clip && clip->loop ? std::max(2.4f, len * 2) : len + 0.7f);
        }
        if (!cycle) {
            anim->Play(hold, holdTime);
            anim->SetSpeed(0);
            anim->Advance(0.0001f);
            Relabel(hold);
            return;
        }
        Next(anim);
    }

    void Update() override {
        if (!cycle || states.empty()) return;
        _left -= engine::Time::deltaTime();
        if (_left <= 0)
            if (auto* anim = GetComponent<engine::Animator>()) Next(anim);
    }

  private:
    std::size_t _index = 0;
    float _left = 0;
    void Next(engine::Animator* anim) {
        if (states.empty()) return;
        _index = (_index + 1) % states.size();
        anim->CrossFade(states[_index], 0.15f, 0);
        _left = seconds[_index];
        Relabel(states[_index]);
    }
    void Relabel(const std::string& state) {
        const std::string text = title + "  <color=#ffe28a>" + state + "</color>";
        if (label) label->SetText(text);
        if (shadow) shadow->SetText(title + "  " + state);
    }
};

// Keeps every label over its creature as the screen size changes.
class GalleryLabels final : public engine::Component {
  public:
    struct Entry {
        engine::Ref<engine::GameObject> label, shadow;
        glm::vec3 world;
    };
    std::vector<Entry> entries;
    engine::Ref<engine::GameObject> canvas;

    void LateUpdate() override {
        engine::Camera* cam = engine::Camera::main();
        GameObject* c = canvas.get();
        if (!cam || !c) return;
        auto* ui = c->GetComponent<engine::UICanvas>();
        if (!ui) return;
        const float scale = ui->scaleFactor();
        const glm::vec2 layout = ui->size();
        const glm::ivec2 pixels(int(layout.x * scale), int(layout.y * scale));
        const engine::CameraView view = cam->View();
        for (const Entry& e : entries) {
            const glm::vec3 s = view.WorldToScreen(e.world, pixels);
            const glm::vec2 at(s.x / scale, (pixels.y - s.y) / scale);
            for (GameObject* go : {e.label.get(), e.shadow.get()}) {
                if (!go) continue;
                go->SetActive(s.z > 0);
                if (auto* rt = go->GetComponent<engine::RectTransform>())
                    rt->SetAnchoredPosition(at + (go == e.shadow.get() ? glm::vec2(2, -2) : glm::vec2(0)));
            }
        }
    }
};

void Ground(float width, float depth, glm::vec3 centre) {
    GameObject* g = GameObject::Create("Lawn");
    g->transform().SetPosition(centre);
    auto mesh = engine::MeshShapes::Box({width, 0.2f, depth}, {0.36f, 0.52f, 0.30f, 1}, {0, -0.1f, 0});
    g->AddComponent<engine::MeshFilter>()->mesh = mesh;
    g->AddComponent<engine::MeshRenderer>(std::make_shared<engine::Material>("Standard"));
}
}  // namespace

void BuildGalleryScene() { BuildGalleryScene(GalleryOptions{}); }

void BuildGalleryScene(const GalleryOptions& options) {
    std::vector<std::string> names = options.names;
    if (names.empty())
        for (const BodyPlan& p : BodyPlans::All()) names.push_back(p.name);
    const int columns = std::max(1, std::min<int>(options.columns, int(names.size())));
    const int rows = (int(names.size()) + columns - 1) / columns;
    const float cell = options.cell;

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::UICanvas>();
    GameObject* labels = GameObject::Create("GalleryLabels");
    auto* placer = labels->AddComponent<GalleryLabels>();
    placer->canvas = canvas;

    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        const BodyPlan* plan = BodyPlans::Find(name);
        if (!plan) continue;
        const CreatureRole role = plan->kind == BodyKind::Egg ? CreatureRole::Egg
                                  : IsBossName(name)          ? CreatureRole::Boss
                                                              : CreatureRole::Monster;
        GameObject* go = BuildCreature(name, role);
        if (!go) continue;
        auto* info = go->GetComponent<CreatureModel>();
        // Fit every creature to its cell, keeping some of the difference between the small and the grand.
        const float extent = std::max({info->size.x, info->size.y, info->size.z, 0.05f});
        const float shown = std::clamp(0.6f + extent * 0.5f, 1.3f, cell * 0.72f);
        const float k = shown / extent;
        go->transform().SetLocalScale(glm::vec3(k));
        const int col = int(i) % columns, row = int(i) / columns;
        const glm::vec3 at((col - (columns - 1) * 0.5f) * cell, 0, row * cell * 1.1f);
        go->transform().SetPosition(at);
        go->transform().SetEulerAngles({0, 205, 0});
        auto* actor = go->AddComponent<GalleryActor>();
        actor->cycle = options.cycle;
        actor->hold = options.state;
        actor->holdTime = options.stateTime;
        actor->title = name;
        const glm::vec3 top = at + glm::vec3(0, (info->center.y + info->size.y * 0.5f) * k + 0.35f, 0);
        engine::Text* label = uibuild::Label("Label_" + name, canvas, name, 22, {1, 1, 1, 1}, {0, 0}, {0, 0},
                                             {360, 40}, engine::TextAnchor::MiddleCenter, true);
        actor->label = label;
        actor->shadow = uibuild::ShadowOf(label);
        placer->entries.push_back(
            {label->gameObject(), actor->shadow ? actor->shadow->gameObject() : nullptr, top});
    }

    const float width = columns * cell, depth = rows * cell * 1.1f;
    Ground(width + cell * 2, depth + cell * 2, {0, 0, depth * 0.5f - cell * 0.55f});
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->fieldOfView = 40;
    camera->farClipPlane = 800;
    // Far enough back for the front row to fit the width, high enough to see over it to the last.
    const float reach = std::max(width * 0.98f, depth * 1.3f) + 3;
    const glm::vec3 target(0, 0.4f, depth * 0.45f - cell * 0.4f);
    cam->transform().SetPosition(target + glm::vec3(0, reach * 0.78f, -reach * 0.72f));
    cam->transform().LookAt(target);

    GameObject* sun = GameObject::Create("Directional Light");
    auto* light = sun->AddComponent<engine::Light>();
    light->color = {1.0f, 0.95f, 0.86f, 1};
    light->intensity = 1.05f;
    sun->transform().SetEulerAngles({50, 20, 0});
    engine::RenderSettings::skybox = engine::CreateSkyMaterial();
    engine::RenderSettings::fog.enabled = false;
    engine::RenderSettings::ambientLight = {0.45f, 0.47f, 0.52f};
}
