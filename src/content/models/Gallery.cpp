/*
 * Assembles the gallery scene in code: a stage with the turntable, a second lawn 60 units away for
 * the grid page, the camera and light, and a canvas with one UI root per page. It then adds a
 * GalleryCtrl and gives it references to these pieces, and the controller runs the gallery from
 * there. Names, hold settings, labels and the clip bar have to be assigned before Show or
 * SetOverview is called at the end, because those calls read them.
 */
#include "content/models/Gallery.h"

#include <algorithm>

#include "content/models/BodyPlans.h"
#include "content/models/GalleryCtrl.h"
#include "content/ui/UiBuild.h"
#include "platform/object/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShapes.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UICanvas.h"

using engine::GameObject;
using glm::vec2;
using glm::vec4;
namespace ui = uibuild;
namespace shapes = engine::MeshShapes;

namespace {
const vec4 kGold = ui::Hex(0xffe08a), kCream = ui::Hex(0xfff4dc);

// The position is local, so with a parent it is relative to that parent; a null parent leaves the
// object at the root. Each call makes its own Standard material.
GameObject* Solid(const char* name, GameObject* parent, std::shared_ptr<engine::Mesh> mesh, glm::vec3 at) {
    GameObject* go = GameObject::Create(name, parent ? &parent->transform() : nullptr);
    go->transform().SetLocalPosition(at);
    go->AddComponent<engine::MeshFilter>()->mesh = std::move(mesh);
    go->AddComponent<engine::MeshRenderer>(std::make_shared<engine::Material>("Standard"));
    return go;
}

engine::Button* TextButton(const std::string& name, GameObject* parent, const std::string& caption,
                           vec2 anchor, vec2 at, vec2 size) {
    auto face = engine::Picture::RoundedPanel(int(size.x), int(size.y), size.y * 0.45f,
                                              {0.10f, 0.06f, 0.14f, 0.85f}, {1.0f, 0.82f, 0.36f, 0.9f}, 3);
    return ui::Button(name, parent, face, caption, 34, anchor, at, size, kGold);
}
}  // namespace

void BuildGalleryScene() { BuildGalleryScene(GalleryOptions{}); }

void BuildGalleryScene(const GalleryOptions& options) {
    std::vector<std::string> names = options.names;
    if (names.empty())
        for (const BodyPlan& p : BodyPlans::All()) names.push_back(p.name);

    // The stage: a lawn, and a stone turntable with a gold rim the creature stands on.
    GameObject* stage = GameObject::Create("Stage");
    // The box is 0.2 thick and centred at -0.1, so its top face lies at y = 0, where the turntable
    // stands.
    Solid("Lawn", stage, shapes::Box({80, 0.2f, 80}, {0.34f, 0.50f, 0.30f, 1}, {0, -0.1f, 0}), {0, 0, 0});
    GameObject* table = Solid("Turntable", stage,
                              shapes::Cylinder(1.75f, 1.7f, 0.12f, 48, {0.42f, 0.40f, 0.46f, 1}), {0, 0, 0});
    // Rim and Top are children of the table, so they turn with it. The smaller top disc ends at
    // 0.155 + 0.015 = 0.17, just above the rim, and leaves a gold ring 0.10 wide.
    // GalleryCtrl::Show sets creatures at that same 0.17, so change both together.
    Solid("Rim", table, shapes::Cylinder(1.72f, 1.72f, 0.04f, 48, {0.86f, 0.66f, 0.26f, 1}), {0, 0.12f, 0});
    Solid("Top", table, shapes::Cylinder(1.62f, 1.62f, 0.015f, 48, {0.52f, 0.50f, 0.56f, 1}), {0, 0.155f, 0});
    GameObject* overview = GameObject::Create("Overview");
    // Must equal kOverviewAt in GalleryCtrl.cpp: the creatures are placed relative to this root,
    // but their labels and the camera are computed from that constant.
    overview->transform().SetPosition({0, 0, 60});
    Solid("Lawn", overview, shapes::Box({200, 0.2f, 200}, {0.34f, 0.50f, 0.30f, 1}, {0, -0.1f, 0}),
          {0, 0, 0});
    overview->SetActive(false);

    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->fieldOfView = 36;
    camera->farClipPlane = 400;
    GameObject* sun = GameObject::Create("Directional Light");
    auto* light = sun->AddComponent<engine::Light>();
    light->color = {1.0f, 0.95f, 0.86f, 1};
    light->intensity = 1.05f;
    sun->transform().SetEulerAngles({50, 20, 0});
    engine::RenderSettings::skybox = engine::CreateSkyMaterial();
    engine::RenderSettings::fog.enabled = false;
    engine::RenderSettings::ambientLight = {0.45f, 0.47f, 0.52f};

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::UICanvas>();
    GameObject* single = ui::FullNode("SingleUi", canvas);
    GameObject* grid = ui::FullNode("OverviewUi", canvas);
    // Inactive like the overview root above, to match the controller's initial _overview = false;
    // SetOverview does nothing when asked for the state it already has.
    grid->SetActive(false);

    GameObject* host = GameObject::Create("Gallery");
    auto* ctrl = host->AddComponent<GalleryCtrl>();
    ctrl->names = names;
    ctrl->holdState = options.state;
    ctrl->holdTime = options.stateTime;
    ctrl->stage = stage;
    ctrl->turntable = table;
    ctrl->overview = overview;
    ctrl->canvas = canvas;
    ctrl->singleUi = single;
    ctrl->overviewUi = grid;
    engine::Text* title = ui::Label("Name", single, "", 72, kGold, {0.5f, 1}, {0, -90}, {1400, 110});
    title->bold = true;
    ctrl->title = title;
    ctrl->rank = ui::Label("Rank", single, "", 38, kCream, {0.5f, 1}, {0, -170}, {1400, 60});
    ctrl->clipBar = ui::Node("Clips", single, {0.5f, 0}, {0, 150}, {1500, 80});
    ui::Label("Keys", single, "← →  换一只     ↑ ↓ 或 1-9  换动作     空格  转台     G  总览", 24,
              vec4(1, 1, 1, 0.8f), {0.5f, 0}, {0, 40}, {1600, 40});
    // The callbacks keep a Ref and test it before use, so a click after the controller is gone
    // does nothing.
    engine::Ref<GalleryCtrl> self(ctrl);
    auto listen = [&](engine::Button* b, std::function<void()> f) {
        b->onClick.AddListener(engine::Ref<engine::Object>(ctrl), std::move(f));
    };
    listen(TextButton("Prev", single, "上一只", {0, 0.5f}, {130, 0}, {200, 96}), [self] {
        if (self) self->Step(-1);
    });
    listen(TextButton("Next", single, "下一只", {1, 0.5f}, {-130, 0}, {200, 96}), [self] {
        if (self) self->Step(1);
    });
    listen(TextButton("ToOverview", single, "总览", {1, 1}, {-140, -80}, {200, 90}), [self] {
        if (self) self->SetOverview(true);
    });
    listen(TextButton("ToSingle", grid, "返回", {1, 1}, {-140, -80}, {200, 90}), [self] {
        if (self) self->SetOverview(false);
    });

    // An unknown name shows nothing here: the index stays 0, and GalleryCtrl::Start then shows the
    // first creature.
    const auto first = std::find(names.begin(), names.end(), options.first);
    if (first != names.end()) ctrl->Show(int(first - names.begin()));
    if (options.overview) ctrl->SetOverview(true);
}
