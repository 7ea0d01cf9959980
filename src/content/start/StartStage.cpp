/*
 * Builds the 3D set behind the start screen: camera, sun, sky, fog, scenery and a pedestal
 * carrying the eggs. For each row of the egg table a model is created, measured, scaled to one
 * common height, and fitted with an animation and three hidden crack meshes. The pedestal's top at
 * y = 0.9 is a shared measure that the egg point, the effect and the beast's node repeat by hand.
 * Sky, fog and ambient light go into global render settings, so a call replaces what was set
 * before. The returned StartStage gives the caller the parts it has to connect to the interface.
 */
#include "content/start/StartStage.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/models/BodyPlans.h"
#include "content/models/ShapeKit.h"
#include "content/start/EggCracks.h"
#include "content/start/HatchSparkle.h"
#include "platform/object/Prefabs.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShapes.h"
#include "platform/render/ModelRenderer.h"
#include "platform/render/RenderSettings.h"
#include "progression/EggAnimation.h"
#include "progression/EggTable.h"
#include "progression/HatchEgg.h"

using engine::GameObject;
namespace solids = engine::MeshShapes;

namespace {
// Both the model's scale and the crack geometry come from this value, so the cracks stay on the
// shell when it changes.
constexpr float kEggHeight = 1.35f;  // world units the egg on the pedestal stands

// Height of a model's parts at rest (the first model renderer below `go`), in its own units.
float ModelHeight(GameObject& go) {
    // Without a renderer the height is 0, which the caller takes as "leave the scale alone".
    auto* renderer = go.GetComponentInChildren<engine::ModelRenderer>(true);
    if (!renderer) return 0;
    std::vector<glm::mat4> matrices;
    // The identity matrix as root keeps the object's own place and scale out of the measure.
    renderer->model().ComputeMatrices(glm::mat4(1), matrices);
    // The limits start crossed over, so if no part has any vertices, high stays below low and the
    // result is 0.
    float low = 1e9f, high = -1e9f;
    const auto& parts = renderer->model().parts;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // Skipped parts still count in i, because matrices[i] belongs to parts[i].
        if (!parts[i].mesh || parts[i].mesh->positions.empty()) continue;
        const glm::vec3 a = parts[i].mesh->BoundsMin(), b = parts[i].mesh->BoundsMax();
        // The three bits of c pick the low or high side on each axis: c = 5 gives b.x, a.y, b.z.
        // All eight corners are needed because a turned part may have its top at any of them. For
        // a turned part the box can reach past the mesh, so the height may come out a little
        // large.
        for (int c = 0; c < 8; ++c) {
            const glm::vec3 corner{c & 1 ? b.x : a.x, c & 2 ? b.y : a.y, c & 4 ? b.z : a.z};
            const float y = (matrices[i] * glm::vec4(corner, 1)).y;
            low = std::min(low, y);
            high = std::max(high, y);
        }
    }
    return high > low ? high - low : 0;
}

// Each call makes its own material, so changing one solid's material leaves the others alone. The
// colour comes with the mesh.
GameObject* Solid(const char* name, engine::Transform* parent, std::shared_ptr<engine::Mesh> mesh,
                  glm::vec3 at, const char* shader = "Standard") {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetLocalPosition(at);
    go->AddComponent<engine::MeshFilter>(std::move(mesh));
    go->AddComponent<engine::MeshRenderer>(std::make_shared<engine::Material>(shader));
    return go;
}

void BuildScenery(engine::Transform* root) {
    Solid("Ground", root, solids::Plane(400, {0.16f, 0.20f, 0.16f, 1}), {0, 0, 0});
    // Ink-blue mountains in two rows behind the pedestal, and dark pines nearer.
    for (int i = 0; i < 14; ++i) {
        // Sines of the index stand in for random numbers, so the skyline is the same on every run.
        // x steps from -130 to 130 with up to 7 of sway.
        const float x = -130.0f + 20.0f * float(i) + 7.0f * std::sin(float(i) * 2.7f);
        // The bracket runs from 0 to 1, so heights lie between 16 and 28; i = 0 gives 22 and a
        // foot radius of 15.4.
        const float h = 16.0f + 12.0f * (0.5f + 0.5f * std::sin(float(i) * 1.9f));
        const glm::vec4 c = i % 2 ? glm::vec4(0.24f, 0.27f, 0.38f, 1) : glm::vec4(0.20f, 0.22f, 0.33f, 1);
        // A top radius of 0 turns the cylinder into a seven-sided peak. It is sunk by 1 so that
        // its foot does not show above the ground.
        Solid("Mountain", root, solids::Cylinder(h * 0.7f, 0, h, 7, c),
              {x, -1, 170.0f + 15.0f * float(i % 3)});
    }
    for (int i = 0; i < 10; ++i) {
        const float x = -60.0f + 13.0f * float(i);
        const float h = 5.0f + 4.0f * (0.5f + 0.5f * std::sin(float(i) * 3.1f));
        Solid("Hill", root, solids::Cylinder(h * 1.6f, 0, h, 6, {0.17f, 0.24f, 0.22f, 1}),
              {x, -1, 60.0f + 6.0f * float(i % 2)});
    }
    for (int i = 0; i < 16; ++i) {
        const float side = i % 2 ? 1.0f : -1.0f;
        // Pines come in pairs, as i / 2 drops the remainder: i = 0 and 1 stand at -8.5 and 8.5,
        // the next two at -11.5 and 11.5. None is nearer the middle than 8.5, which keeps the view
        // of the pedestal open.
        const float x = side * (8.5f + 3.0f * float(i / 2));
        // The remainder runs 0, 2, 4, 1, 3, so neighbouring pines get the depths 9, 17, 25, 13 and
        // 21 and do not form a visible line.
        const float z = 9.0f + 4.0f * float((i * 7) % 5);
        GameObject* trunk =
            Solid("Pine", root, solids::Cylinder(0.25f, 0.2f, 1.6f, 6, {0.30f, 0.20f, 0.12f, 1}), {x, 0, z});
        // The crowns are placed in the trunk's frame. The lower one starts at 1.2 on a trunk 1.6
        // high, and the upper one at 2.8, inside the lower, so no gaps show.
        Solid("Crown", &trunk->transform(), solids::Cylinder(1.4f, 0, 3.2f, 7, {0.10f, 0.30f, 0.20f, 1}),
              {0, 1.2f, 0});
        Solid("Crown", &trunk->transform(), solids::Cylinder(1.0f, 0, 2.4f, 7, {0.12f, 0.34f, 0.22f, 1}),
              {0, 2.8f, 0});
    }
    // Four stone pillars with gold caps around the back of the pedestal.
    for (int i = 0; i < 4; ++i) {
        // The first two pillars stand on the left and the last two mirror them: x is -4, -6.2, 4,
        // 6.2, with the outer ones 2 units further back.
        const float x = (i < 2 ? -1.0f : 1.0f) * (i % 2 ? 6.2f : 4.0f);
        const glm::vec3 at{x, 0, i % 2 ? 4.5f : 2.5f};
        GameObject* pillar =
            Solid("Pillar", root, solids::Cylinder(0.32f, 0.28f, 3.4f, 8, {0.42f, 0.40f, 0.46f, 1}), at);
        Solid("Cap", &pillar->transform(), solids::Cylinder(0.45f, 0.45f, 0.2f, 8, {0.85f, 0.65f, 0.25f, 1}),
              {0, 3.4f, 0});
        Solid("Flame", &pillar->transform(),
              solids::Sphere(0.22f, 10, 8, {1.0f, 0.62f, 0.2f, 1}, {}, {1, 1.5f, 1}), {0, 3.85f, 0},
              "Unlit/Color");
    }
}

// Three stone tiers, a gold rim and a glowing rune ring; the top is at y = 0.9.
GameObject* BuildPedestal(engine::Transform* root) {
    GameObject* p = GameObject::Create("Pedestal", root);
    // Cylinders grow upwards from their position, so each tier starts where the one below ends: 0
    // to 0.35, 0.35 to 0.7, and 0.7 to 0.9. A change in one height has to be carried up through
    // the rest.
    Solid("Tier1", &p->transform(), solids::Cylinder(2.3f, 2.2f, 0.35f, 40, {0.30f, 0.29f, 0.34f, 1}),
          {0, 0, 0});
    Solid("Tier2", &p->transform(), solids::Cylinder(1.85f, 1.8f, 0.35f, 40, {0.38f, 0.37f, 0.43f, 1}),
          {0, 0.35f, 0});
    // The trim covers the joint between the upper tiers, from 0.68 to 0.74, and at radius 1.9 it
    // stands out past the 1.8 edge under it.
    Solid("Trim", &p->transform(), solids::Cylinder(1.9f, 1.9f, 0.06f, 40, {0.88f, 0.66f, 0.24f, 1}),
          {0, 0.68f, 0});
    Solid("Tier3", &p->transform(), solids::Cylinder(1.55f, 1.5f, 0.2f, 40, {0.46f, 0.45f, 0.52f, 1}),
          {0, 0.7f, 0});
    Solid("Runes", &p->transform(), solids::Cylinder(1.3f, 1.3f, 0.012f, 40, {1.0f, 0.78f, 0.35f, 1}),
          {0, 0.9f, 0}, "Unlit/Color");
    // This dark disc hides the middle of the glowing one, leaving a ring from 1.18 to 1.3. It is
    // 0.004 higher on purpose, as two tops at the same height would flicker.
    Solid("RuneInner", &p->transform(), solids::Cylinder(1.18f, 1.18f, 0.016f, 40, {0.30f, 0.22f, 0.35f, 1}),
          {0, 0.9f, 0});
    for (int i = 0; i < 8; ++i) {
        const float a = 6.2831853f * float(i) / 8.0f;
        // The radius 1.24 is the middle of that ring, with a rune every 45 degrees: i = 2 lands at
        // x = 1.24, z = 0.
        Solid("Rune", &p->transform(), solids::Box({0.16f, 0.02f, 0.16f}, {1.0f, 0.85f, 0.45f, 1}),
              {1.24f * std::sin(a), 0.91f, 1.24f * std::cos(a)}, "Unlit/Color");
    }
    return p;
}
// Three stages of glowing cracks over the egg on the pedestal (it stands kEggHeight tall on y = 0),
// each adding to the last: a first split at the crown, cracks running down, then a web all round.
EggCracks* AddCracks(GameObject& egg, EggAnimation& animation, const std::string& model) {
    const float h = kEggHeight, r = kEggHeight * 0.39f;
    auto at = [&](float up, float angle) {  // up: 0 bottom .. 1 top of the egg
        // Maps the height to -1 at the bottom, 0 at the widest point (0.45) and 1 at the top, with
        // a different divisor for each half because they differ in length.
        const float y = (up - 0.45f) / (up > 0.45f ? 0.55f : 0.45f);
        // A circle's outline, narrowed by up to 18% towards the crown to give the egg shape. The
        // floor of 0.02 keeps the ring from closing to a point at the tips. For up = 0.725, y is
        // 0.5 and ring about 0.79; the 1.04 below lifts the cracks just off the shell, giving a
        // radius of about 0.43.
        const float ring = std::sqrt(std::max(0.02f, 1 - y * y)) * (up > 0.45f ? 1 - 0.18f * y : 1.0f);
        return glm::vec3(r * 1.04f * ring * std::cos(angle), up * h, r * 1.04f * ring * std::sin(angle));
    };
    const glm::vec4 light{1.0f, 0.93f, 0.62f, 1};
    auto* cracks = egg.AddComponent<EggCracks>();
    cracks->animation = &animation;
    cracks->height = h;
    // Takes the part after the first slash. With no slash, find returns npos, adding 1 wraps to 0,
    // and the whole name is used. If no plan is found, shell keeps its default.
    const BodyPlan* plan = BodyPlans::Find(model.substr(model.find('/') + 1));
    if (plan) cracks->shell = plan->body.color;
    for (int stage = 0; stage < 3; ++stage) {
        auto mesh = std::make_shared<engine::Mesh>();
        const int lines = stage == 0 ? 2 : stage == 1 ? 4 : 7;
        for (int l = 0; l < lines; ++l) {
            // Spreads the cracks evenly round the egg; the 0.7 radians per stage turn a new
            // stage's cracks away from those already there.
            const float a0 = 6.2831853f * float(l) / float(lines) + 0.7f * float(stage);
            const float from = 0.95f - 0.05f * float(stage), to = stage == 0   ? 0.72f
                                                                  : stage == 1 ? 0.45f
                                                                               : 0.25f;
            glm::vec3 prev = at(from, a0);
            for (int k = 1; k <= 5; ++k) {
                const float up = from + (to - from) * float(k) / 5.0f;
                // Odd steps swing one way and even steps the other, which makes the jagged line.
                // The swing grows with the stage, from 0.16 and -0.1 to about 0.26 and -0.16. Each
                // tube starts where the last one ended, so the crack has no breaks.
                const glm::vec3 next = at(up, a0 + (k % 2 ? 0.16f : -0.1f) * (1 + 0.3f * float(stage)));
                shapes::Tube(*mesh, prev, next, h * 0.011f, h * 0.008f, light, light, 4);
                prev = next;
            }
        }
        // Each stage is a separate hidden object holding only its own lines, so the fuller web
        // needs the earlier stages to stay shown. The unlit shader keeps the cracks bright on the
        // shaded side.
        GameObject* go = Solid("Cracks", &egg.transform(), mesh, {0, 0, 0}, "Unlit/Color");
        go->SetActive(false);
        cracks->stages.emplace_back(go);
    }
    return cracks;
}
}  // namespace

StartStage BuildStartStage() {
    StartStage stage;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->fieldOfView = 36;
    camera->farClipPlane = 600;
    // Set the position before LookAt, which works out the direction from it. The aim at y = 2.1
    // falls in the upper part of the egg, which reaches from 0.9 to 2.25.
    cam->transform().SetPosition({0, 3.0f, -10.5f});
    cam->transform().LookAt({0, 2.1f, 0});

    GameObject* sun = GameObject::Create("Directional Light");
    auto* light = sun->AddComponent<engine::Light>();
    light->color = {1.0f, 0.88f, 0.72f, 1};
    light->intensity = 1.1f;
    sun->transform().SetEulerAngles({40, 28, 0});

    auto sky = engine::CreateSkyMaterial({0.16f, 0.18f, 0.45f, 1}, {0.98f, 0.66f, 0.48f, 1},
                                         {0.14f, 0.13f, 0.16f, 1});
    sky->SetFloat("_CloudCover", 0.55f);
    sky->SetColor("_CloudColor", {1.0f, 0.85f, 0.78f, 1});
    sky->SetFloat("_Exposure", 1.1f);
    // HatchEgg is given this same material further down, so a change made through it shows in the
    // sky.
    engine::RenderSettings::skybox = sky;
    engine::RenderSettings::fog.enabled = true;
    engine::RenderSettings::fog.color = {0.62f, 0.50f, 0.52f};
    engine::RenderSettings::fog.density = 0.006f;
    engine::RenderSettings::ambientLight = {0.42f, 0.40f, 0.50f};

    GameObject* world = GameObject::Create("Stage");
    BuildScenery(&world->transform());
    GameObject* pedestal = BuildPedestal(&world->transform());

    GameObject* display = GameObject::Create("HatchEgg", &pedestal->transform());
    auto* hatch = display->AddComponent<HatchEgg>();
    hatch->skybox = sky;
    GameObject* eggPoint = GameObject::Create("EggPoint", &display->transform());
    // The parents all stay at the origin, so this local height is also the world height of the
    // pedestal's top.
    eggPoint->transform().SetLocalPosition({0, 0.9f, 0});
    eggPoint->transform().SetLocalEulerAngles({0, 200, 0});
    hatch->EggPoint = eggPoint;
    const EggTable& eggs = EggTable::Instance();
    for (std::size_t i = 0; i < eggs.eggInfos.size(); ++i) {
        GameObject* egg = GameObject::Create("Egg" + std::to_string(i), &eggPoint->transform());
        // The scale goes on the model and not on its parent egg, since the cracks are built in the
        // egg's own unscaled units. If no model is created, the egg is still added, so the indices
        // keep matching the table.
        if (GameObject* model =
                engine::Prefabs::Instantiate(eggs.eggInfos[i].modelTemplate, &egg->transform())) {
            const float height = ModelHeight(*model);
            // A model 2.7 high gets a scale of 0.5. The 0.01 limit avoids dividing by zero when
            // nothing could be measured.
            model->transform().SetLocalScale(glm::vec3(height > 0.01f ? kEggHeight / height : 1.0f));
        }
        auto* animation = egg->AddComponent<EggAnimation>();
        stage.cracks.push_back(AddCracks(*egg, *animation, eggs.eggInfos[i].modelTemplate));
        // Only the first egg is shown at the start; the others wait hidden at the same point.
        egg->SetActive(i == 0);
        hatch->Eggs.emplace_back(egg);
    }
    GameObject* effect = GameObject::Create("HatchEffect", &display->transform());
    effect->transform().SetLocalPosition({0, 0.92f, 0});
    effect->AddComponent<HatchSparkle>();
    // A ring of glowing motes around the egg (the effect turns it).
    GameObject* ring = GameObject::Create("GlowRing", &effect->transform());
    for (int i = 0; i < 14; ++i) {
        const float a = 6.2831853f * float(i) / 14.0f;
        // Motes alternate between two sizes and cycle through the heights 0.15, 0.25 and 0.35.
        // Their radius of 1.05 clears the egg, which is about 0.53 at its widest.
        Solid("Mote", &ring->transform(), solids::Sphere(i % 2 ? 0.05f : 0.08f, 8, 6, {1.0f, 0.88f, 0.5f, 1}),
              {1.05f * std::sin(a), 0.15f + 0.1f * float(i % 3), 1.05f * std::cos(a)}, "Unlit/Color");
    }
    effect->SetActive(false);
    hatch->HatchEffect = effect;

    // The beast faces the camera; content places it in this node's frame.
    GameObject* node = GameObject::Create("ModelNode", &pedestal->transform());
    // Same place and turn as the egg point, so the beast appears where the egg stood. The node
    // hangs on the pedestal and not under HatchEgg's object, so hiding that object would not hide
    // the beast.
    node->transform().SetLocalPosition({0, 0.9f, 0});
    node->transform().SetLocalEulerAngles({0, 200, 0});
    node->transform().SetLocalScale(glm::vec3(0.36f));

    stage.hatchEgg = hatch;
    stage.modelNode = node;
    return stage;
}
