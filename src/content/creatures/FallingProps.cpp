/*
 * Builds the falling claw and the falling eggs, and registers a prefab factory for each. Both
 * builders work in the same order: make the root, hide it, add collider, body and behaviour, wire
 * the behaviour's fields, then show it. Dust and Bar supply the landing dust and the head bar to
 * both. The egg table is read when RegisterFallingProps runs, so a row added later gets no
 * template until it runs again.
 */
#include "content/creatures/FallingProps.h"

#include <memory>

#include "content/creatures/HeadBars.h"
#include "content/creatures/WorldEffects.h"
#include "content/effects/EffectEmitter.h"
#include "content/models/CreatureModel.h"
#include "content/models/CreaturePrefabs.h"
#include "content/models/ShapeKit.h"
#include "creatures/Egg.h"
#include "creatures/EggHpPanel.h"
#include "creatures/ShakeAnimation.h"
#include "creatures/Trap.h"
#include "platform/object/GameObject.h"
#include "platform/object/Prefabs.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Model.h"
#include "platform/render/ModelRenderer.h"
#include "progression/EggTable.h"

using engine::GameObject;

namespace {
// Metres of the claw at scale 1 (root space): palm at the top, talons reaching down to y = 0.
engine::Model ClawModel() {
    const glm::vec4 scale{0.55f, 0.30f, 0.16f, 1}, scaleDark{0.30f, 0.14f, 0.08f, 1};
    const glm::vec4 horn{0.93f, 0.86f, 0.70f, 1}, hornTip{0.35f, 0.30f, 0.26f, 1};
    auto palm = std::make_shared<engine::Mesh>();
    shapes::Ellipsoid(*palm, {0, 1.05f, 0}, {0.42f, 0.32f, 0.36f}, scale, scaleDark, glm::quat(1, 0, 0, 0),
                      14, 10);
    // The wrist rises into the clouds it came from.
    shapes::Tube(*palm, {0, 1.2f, -0.05f}, {0, 2.2f, -0.25f}, 0.3f, 0.24f, scale, scaleDark, 10);
    // Six scales climb from y = 1.25 to 2.05 while drifting back from z = -0.3 to -0.4, following
    // the lean of the wrist.
    for (int i = 0; i < 6; ++i) {  // ridge scales along the back of the hand
        const float y = 1.25f + 0.16f * i;
        shapes::Ellipsoid(*palm, {0, y, -0.3f - 0.02f * i}, {0.12f, 0.06f, 0.08f}, scaleDark);
    }
    auto talons = std::make_shared<engine::Mesh>();
    // Three talons in front, one behind; each bends in three joints and ends in a horn hook.
    const float spread[4] = {-0.5f, 0.0f, 0.5f, 3.14159f};
    // Each angle is measured from +z, so 0 points forward, 0.5 is about 29 degrees to a side and
    // 3.14159 points straight back.
    for (int t = 0; t < 4; ++t) {
        const float a = spread[t];
        const glm::vec3 out{std::sin(a), 0, std::cos(a)};
        // The joints of each talon sit at heights 0.95, 0.90, 0.58 and 0.18, and the horn below
        // ends at -0.10. The steps go mostly outwards first and mostly down last, which gives the
        // bend.
        glm::vec3 p = glm::vec3(0, 0.95f, 0) + out * 0.28f;
        const glm::vec3 steps[3] = {out * 0.28f + glm::vec3(0, -0.05f, 0),
                                    out * 0.22f + glm::vec3(0, -0.32f, 0),
                                    out * 0.05f + glm::vec3(0, -0.4f, 0)};
        float r = 0.13f;
        for (int k = 0; k < 3; ++k) {
            const glm::vec3 q = p + steps[k];
            // A segment ends at 0.85 of its starting radius and r shrinks by the same factor
            // below, so neighbouring segments meet at equal width: 0.13, 0.11, 0.094, 0.08. Change
            // both factors together.
            shapes::Tube(*talons, p, q, r, r * 0.85f, scale, scaleDark, 8);
            shapes::Ellipsoid(*talons, q, glm::vec3(r * 0.95f), scaleDark);
            p = q;
            r *= 0.85f;
        }
        // Subtracting out * 0.1 turns the hook back towards the middle of the claw, and the end
        // radius of 0 makes it a point.
        shapes::Tube(*talons, p, p + glm::vec3(0, -0.28f, 0) - out * 0.1f, r * 0.9f, 0, horn, hornTip, 8);
    }
    // Normals are computed once all shapes are in the meshes; geometry appended after this would
    // need another pass.
    palm->RecalculateNormals();
    talons->RecalculateNormals();
    engine::Model m;
    m.materials.push_back(std::make_shared<engine::Material>("Custom/InnerGloss"));
    m.materials[0]->SetFloat("_FresnelBright", 0.6f);
    // The palm goes in first because its part index is the parent of the talons.
    const int root = m.AddPart("palm", -1, glm::vec3(0), palm);
    m.AddPart("talons", root, glm::vec3(0), talons);
    return m;
}

// The emitter sits on a hidden child and nothing here shows it. The Trap or Egg receives the
// object as its SmokeEffect.
GameObject* Dust(GameObject* parent, float size) {
    GameObject* smoke = GameObject::Create("SmokeEffect", &parent->transform());
    smoke->SetActive(false);
    smoke->AddComponent<EffectEmitter>()->effect = worldeffects::Dust(size);
    return smoke;
}

// The bar holder over a falling thing, with its bar; returns the panel.
EggHpPanel* Bar(GameObject* root, glm::vec3 at) {
    GameObject* holder = GameObject::Create("hpPanel", &root->transform());
    holder->transform().SetLocalPosition(at);
    auto* panel = holder->AddComponent<EggHpPanel>();
    headbars::Build(*panel);
    return panel;
}

// The root stays inactive until the last step, so the Trap has its body, dust, mark name and bar
// before the object is first shown.
GameObject* BuildClaw(engine::Transform* parent) {
    GameObject* root = GameObject::Create("龙爪", parent);
    root->SetActive(false);
    root->SetLayer(engine::Layers::NameToLayer("Enemy"));
    root->SetTag("Hand");
    GameObject* model = GameObject::Create("Model", &root->transform());
    // The layer is set on the child as well as on the root, so the two stay equal.
    model->SetLayer(root->layer());
    model->AddComponent<engine::ModelRenderer>(ClawModel());
    // The claw is its trigger, falling: it goes through the beast it strikes (no solid body to come
    // to rest on its head) and stops itself where it meets the ground (Trap).
    auto* reach = root->AddComponent<engine::BoxCollider>();
    reach->SetTrigger(true);
    // The box spans y = -0.10 to 1.60, so its underside is level with the horn tips of ClawModel.
    // Reshaping the talons means adjusting this box too.
    reach->SetCenter({0, 0.75f, 0});
    reach->SetSize({1.3f, 1.7f, 1.3f});
    auto* rb = root->AddComponent<engine::Rigidbody>();
    rb->SetMass(50);
    auto* trap = root->AddComponent<Trap>();
    trap->rigidbody = rb;
    trap->SmokeEffect = Dust(root, 1.4f);
    // A template name, not an object: it has to match the one registered in RegisterWorldEffects.
    trap->HandArea = "Effect/HandArea";
    // The bar sits just above the wrist, whose top is at 2.2.
    trap->headHPPanel = Bar(root, {0, 2.4f, 0});
    root->SetActive(true);
    return root;
}

// Returns null when BuildCreature has no object for the egg's name, so callers of this template
// must expect that.
GameObject* BuildFallingEgg(const EggInfo& info, engine::Transform* parent) {
    constexpr float kModelScale = 0.12f;  // x10 when the manager has grown it: an egg 1.6 m tall
    GameObject* root = BuildCreature(info.name, CreatureRole::Egg, kModelScale);
    if (!root) return nullptr;
    root->SetActive(false);
    // BuildCreature is given no parent, so the egg is attached afterwards, while it is still
    // hidden.
    if (parent) root->transform().SetParent(parent, false);
    auto* creature = root->GetComponent<CreatureModel>();
    // An egg without a CreatureModel is treated as a cube of 0.15, so the collider, sparks and bar
    // still get sensible places.
    const glm::vec3 size = creature ? creature->size : glm::vec3(0.15f);
    auto* shell = root->AddComponent<engine::SphereCollider>();
    // The sphere takes half the wider side and is raised by its own radius, so it rests on the
    // root's origin. A width of 0.15 gives radius 0.075 and a sphere from y = 0 to 0.15.
    shell->SetRadius(0.5f * std::max(size.x, size.z));
    shell->SetCenter({0, shell->radius(), 0});
    auto* rb = root->AddComponent<engine::Rigidbody>();
    rb->SetMass(5);
    auto* egg = root->AddComponent<Egg>();
    egg->rigidbody = rb;
    egg->Eggname = info.name;
    egg->SmokeEffect = Dust(root, 0.12f);
    GameObject* sparks = GameObject::Create("HatchEffect", &root->transform());
    sparks->transform().SetLocalPosition({0, 0.6f * size.y, 0});
    sparks->SetActive(false);
    auto* emitter = sparks->AddComponent<EffectEmitter>();
    emitter->effect = worldeffects::Sparks();
    emitter->interval = 0.12f;
    egg->HatchEffect = sparks;
    // The shake goes on the model child, while the rigidbody and collider stay on the root.
    // Without a model, tweenAnimation is left as it was.
    if (creature && creature->model) egg->tweenAnimation = creature->model->AddComponent<ShakeAnimation>();
    // The model's own bar holder sits over its crown.
    if (creature && creature->hpPanel) {
        auto* panel = creature->hpPanel->AddComponent<EggHpPanel>();
        headbars::Build(*panel);
        egg->headHPPanel = panel;
    } else {
        // With no holder from the model, one is made 0.03 above the crown: y = 0.18 for the
        // fallback size.
        egg->headHPPanel = Bar(root, {0, size.y + 0.03f, 0});
    }
    root->SetActive(true);
    return root;
}
}  // namespace

namespace fallingprops {
// The "Prop/" prefix and the names must stay in step with RegisterFallingProps, since Populate in
// WorldLife.cpp hands these strings to the TrapsManager to find the eggs by.
std::vector<std::string> EggTemplates() {
    std::vector<std::string> names;
    for (const EggInfo& e : EggTable::Instance().eggInfos) names.push_back("Prop/" + e.name);
    return names;
}
}  // namespace fallingprops

void RegisterFallingProps() {
    engine::Prefabs::Register(fallingprops::kClaw, BuildClaw);
    for (const EggInfo& e : EggTable::Instance().eggInfos)
        engine::Prefabs::Register("Prop/" + e.name, [info = e](engine::Transform* parent) {
            return BuildFallingEgg(info, parent);
        });
}
