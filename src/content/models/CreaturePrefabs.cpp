/*
 * Turns each creature name into a prefab whose factory builds a fresh copy when asked.
 * Registration derives a role and a scale from the prefab name, then the factory builds the posed
 * model and hangs colliders, named points, shadow, layer and tag on its root. Measurements come
 * from the cached, unscaled model at rest and are multiplied by the role scale afterwards. The
 * fitter table is the shared state: it is read as a copy is built, so a fitter set after
 * registration still reaches later copies, but not those already built.
 */
#include "content/models/CreaturePrefabs.h"

#include <array>
#include <map>
#include <memory>

#include "content/models/BodyPlans.h"
#include "content/models/CreatureClips.h"
#include "content/models/CreatureModel.h"
#include "content/models/CreaturePose.h"
#include "content/models/ModelBuilder.h"
#include "content/tables/TableError.h"
#include "platform/anim/Animator.h"
#include "platform/object/GameObject.h"
#include "platform/object/Prefabs.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics.h"
#include "platform/render/ContactShadow.h"
#include "platform/render/ModelRenderer.h"
#include "progression/BeastEnums.h"
#include "progression/ContentEnums.h"

namespace {
using engine::GameObject;

// Indexed by the numeric value of CreatureRole, so the array length must follow the number of
// roles. Being a local static, the table is constructed on first use, whatever the order of static
// initialization.
std::array<CreatureFitter, 4>& Fitters() {
    static std::array<CreatureFitter, 4> fitters;
    return fitters;
}

struct Bounds {
    glm::vec3 min{0}, max{0};
    glm::vec3 size() const { return max - min; }
    glm::vec3 centre() const { return (min + max) * 0.5f; }
};

// The rest bounds of the body (wings and tails left out: they spread far but carry no weight).
Bounds BodyBounds(const engine::Model& model) {
    std::vector<glm::mat4> m;
    model.ComputeMatrices(glm::mat4(1), m);
    // Starts inside out, so the first vertex sets both corners. If no part was measured the box is
    // still inverted, and a unit cube round the origin replaces it.
    Bounds b{glm::vec3(1e9f), glm::vec3(-1e9f)};
    for (std::size_t i = 0; i < model.parts.size(); ++i) {
        const auto& part = model.parts[i];
        // These are prefix tests, so a part called "wing_tip" is left out as well as "wing".
        if (!part.mesh || part.name.rfind("wing", 0) == 0 || part.name.rfind("tail", 0) == 0) continue;
        for (const glm::vec3& v : part.mesh->positions) {
            const glm::vec3 w = glm::vec3(m[i] * glm::vec4(v, 1));
            b.min = glm::min(b.min, w);
            b.max = glm::max(b.max, w);
        }
    }
    if (b.min.x > b.max.x) b = {glm::vec3(-0.5f), glm::vec3(0.5f)};
    return b;
}

GameObject* Child(GameObject& root, const char* name, glm::vec3 at) {
    GameObject* go = GameObject::Create(name, &root.transform());
    go->transform().SetLocalPosition(at);
    return go;
}

float HeadHeight(const BuiltModel& built) {
    if (built.rig.head < 0) return built.rig.bodyHeight;
    std::vector<glm::mat4> m;
    built.model.ComputeMatrices(glm::mat4(1), m);
    // Column 3 of the matrix is its translation, so this is the height of the head part's origin,
    // not of the top of the head.
    return m[built.rig.head][3].y;
}

// Monsters grow with their level; the arena bosses are giants.
float RoleScale(std::string_view name, const std::string& prefab) {
    if (prefab.rfind("Boss/", 0) == 0) {
        if (name == "巨鲲") return 4.5f;
        if (name == "血猿") return 3.2f;
        return 3.5f;
    }
    if (prefab.rfind("Monster/", 0) == 0) {
        // Indexed by the value of EnemyType: a new or moved enumerator needs its level at the same
        // place here. Level 25 gives a scale of 1.5, level 50 gives 2.
        static const int levels[41] = {15, 25, 35, 45, 55, 1,  2,  3,  4,  5,  7,  13, 12, 16,
                                       9,  15, 14, 19, 20, 18, 17, 21, 22, 11, 26, 23, 24, 27,
                                       38, 28, 30, 31, 36, 35, 33, 43, 46, 50, 54, 58, 40};
        if (auto e = EnumFromName<EnemyType>(name)) return 1.0f + levels[static_cast<int>(*e)] / 50.0f;
    }
    return 1;
}

// A green beast would melt into the grass it walks on: its body gets a warm golden rim light, so its
// outline stands out against the green. (Beasts only: there is one of them, so its own material
// costs nothing; grand creatures already have a rim of their own colour.)
void AccentOnGrass(const BodyPlan& plan, engine::Model& model) {
    const glm::vec4 c = plan.body.color;
    // Green must lead red by 15% and blue by 5%. (0.3, 0.5, 0.4) passes, since 0.5 exceeds 0.345
    // and 0.42; (0.5, 0.55, 0.3) fails against 0.575.
    const bool green = c.g > c.r * 1.15f && c.g > c.b * 1.05f;
    if (!green || plan.glow || model.materials.empty() || !model.materials[0]) return;
    engine::Material& body = *model.materials[0];
    body.SetShader("Custom/InnerGloss");
    body.SetFloat("_FresnelBright", 1.1f);
    body.SetColor("_RimColor", {1.0f, 0.82f, 0.4f, 1});
}

CreatureRole RoleOf(std::string_view name, const std::string& prefab) {
    if (prefab.rfind("Beast/", 0) == 0) return CreatureRole::Beast;
    if (prefab.rfind("Egg/", 0) == 0) return CreatureRole::Egg;
    // The whale and the fox rule their arenas but behave as monsters.
    if (prefab.rfind("Boss/", 0) == 0 && name != "巨鲲" && name != "九尾") return CreatureRole::Boss;
    // The two exceptions above land here, so they get the monster's tag and no shot or smoke
    // point, yet RoleScale still makes them boss-sized because it looks at the prefix alone.
    return CreatureRole::Monster;
}

// The result is a view into the argument, so it must not outlive that string; the caller copies it
// at once. A name without a slash is returned whole.
std::string_view Leaf(const std::string& prefab) {
    const auto slash = prefab.rfind('/');
    return std::string_view(prefab).substr(slash == std::string::npos ? 0 : slash + 1);
}
}  // namespace

void SetCreatureFitter(CreatureRole role, CreatureFitter fitter) {
    Fitters()[static_cast<int>(role)] = std::move(fitter);
}

std::vector<std::string> CreaturePrefabNames() {
    std::vector<std::string> names;
    for (std::string_view n : EnumTraits<MonsterId>::names) names.push_back("Beast/" + std::string(n));
    // Relies on the order of EnemyType: the bosses come first, up to and including 九尾. A boss
    // added after it would be registered under "Monster/".
    for (int i = 0; i < EnumCount<EnemyType>(); ++i)
        names.push_back((i <= static_cast<int>(EnemyType::九尾) ? "Boss/" : "Monster/") +
                        std::string(EnumNameOf<EnemyType>(i)));
    for (std::string_view n : EnumTraits<EggType>::names) names.push_back("Egg/" + std::string(n));
    return names;
}

GameObject* BuildCreatureModel(std::string_view name, CreatureRole role, float roleScale) {
    const BodyPlan* plan = BodyPlans::Find(name);
    if (!plan) return nullptr;
    const BuiltModel& built = ModelBuilder::Cached(*plan);
    GameObject* root = GameObject::Create(std::string(name));

    GameObject* modelObject = Child(*root, "Model", glm::vec3(0));
    // The scale sits on the child and the root stays unscaled, which is why BuildCreature
    // multiplies the sizes and positions it puts on the root by roleScale itself.
    modelObject->transform().SetLocalScale(glm::vec3(roleScale));
    engine::Model model = built.model;
    // Must come before AccentOnGrass, which writes to the first material: the change has to stay
    // with this copy and not reach the cached model.
    model.InstantiateMaterials();
    if (role == CreatureRole::Beast) AccentOnGrass(*plan, model);
    // The pose function keeps this pointer and runs long after this call returns, so the cached
    // entry must stay in place as long as the renderer lives.
    const CreatureRig* rig = &built.rig;
    // The renderer keeps the animator's latest pose (with its own copies of the names) until it poses
    // the model in the render phase.
    auto* renderer = modelObject->AddComponent<engine::ModelRenderer>(
        std::move(model), [rig](engine::Model& m, const engine::PoseInput& p) {
            PoseFrame f;
            f.state = p.state;
            f.normalizedTime = p.normalizedTime;
            f.speed = p.GetFloat("Speed");
            f.previous = p.previous.state;
            f.previousTime = p.previous.normalizedTime;
            f.weight = p.weight;
            PoseCreature(m, *rig, f);
        });

    auto* animator = root->AddComponent<engine::Animator>(CreatureClips::For(*plan, role));
    // The animator is on the root and the renderer on the child, so the renderer is held through a
    // Ref and tested on each pose in case it has gone first.
    animator->onPose = [mr = engine::Ref<engine::ModelRenderer>(renderer)](const engine::AnimatorPose& p) {
        if (auto* r = mr.get()) r->SetPose(p);
    };
    // Gives the renderer the default state at time 0, so it has a pose before the animator has
    // sent one. A negative index means there is no default state.
    if (auto* c = animator->controller().get(); c && c->defaultState() >= 0)
        renderer->SetPoseInput(c->states()[c->defaultState()].name, 0);

    return root;
}

GameObject* BuildCreature(std::string_view name, CreatureRole role, float roleScale) {
    GameObject* root = BuildCreatureModel(name, role, roleScale);
    if (!root) return nullptr;
    // Needs no null test: the same lookup has already succeeded inside BuildCreatureModel.
    const BodyPlan* plan = BodyPlans::Find(name);
    const BuiltModel& built = ModelBuilder::Cached(*plan);
    GameObject* modelObject = &root->transform().Find("Model")->gameObject();
    const Bounds b = BodyBounds(built.model);
    const glm::vec3 size = b.size() * roleScale, centre = b.centre() * roleScale;
    auto* info = root->AddComponent<CreatureModel>();
    info->creature = std::string(name);
    info->role = role;
    info->kind = plan->kind;
    info->canFly = plan->canFly;
    info->modelScale = roleScale;
    info->size = size;
    info->center = centre;
    info->model = modelObject;
    const float headY = HeadHeight(built) * roleScale;
    info->atkPos = Child(*root, "AtkPos", {0, headY, b.max.z * roleScale * 0.95f});
    info->outLineNode = Child(*root, "OutLineNode", centre);
    // The gap above the body grows with the creature: a top at 1.2 with scale 2 puts the panel at
    // 2.4 + 0.7 = 3.1.
    info->hpPanel = Child(*root, "hpPanel", {0, b.max.y * roleScale + 0.35f * roleScale, centre.z});

    if (role == CreatureRole::Beast || role == CreatureRole::Egg) {
        auto* trigger = root->AddComponent<engine::BoxCollider>();
        trigger->SetTrigger(true);
        trigger->SetCenter(centre);
        trigger->SetSize(size * (role == CreatureRole::Egg ? 1.05f : 1.4f));
        info->trigger = trigger;
    } else {
        auto* body = root->AddComponent<engine::BoxCollider>();
        body->SetCenter(centre);
        body->SetSize(size);
        // The corpse lies on its side: its trigger is as wide as the body is tall, and low.
        auto* corpse = root->AddComponent<engine::BoxCollider>();
        corpse->SetTrigger(true);
        const float across = std::max(size.x, size.y) * 1.3f;
        corpse->SetSize({across, std::min(size.x, size.y) * 1.2f + 0.3f, size.z * 1.2f});
        // For a size of (1, 2, 3) the corpse box is 2.6 wide, 1.5 high and 3.6 long, centred at
        // height 0.6. Its underside is thus 0.15 below the root, whatever the size.
        corpse->SetCenter({0, std::min(size.x, size.y) * 0.6f, centre.z});
        corpse->SetEnabled(false);
        info->aiCollider = body;
        info->aiTrigger = corpse;
    }
    // A soft shadow under every creature and egg sets it on the ground.
    auto* shadow = root->AddComponent<engine::ContactShadow>();
    // Half the larger of the widened width and the shortened length, with a floor for tiny
    // creatures: width 1 and length 3 give 1.275.
    shadow->radius = std::max(0.12f, 0.5f * std::max(size.x * 1.15f, size.z * 0.85f));
    shadow->opacity = role == CreatureRole::Egg ? 0.45f : 0.5f;
    if (role == CreatureRole::Boss) {
        info->shotPoint = Child(*root, "shotPoint", {0, headY, b.max.z * roleScale});
        info->smokePoint = Child(*root, "smokePoint", {0, 0, b.max.z * roleScale * 0.8f});
    }
    switch (role) {
        case CreatureRole::Beast:
            root->SetLayer(engine::Layers::NameToLayer("Player"));
            break;
        case CreatureRole::Monster:
            root->SetLayer(engine::Layers::NameToLayer("Enemy"));
            root->SetTag("Enemy");
            break;
        case CreatureRole::Boss:
            root->SetLayer(engine::Layers::NameToLayer("Enemy"));
            root->SetTag("Boss");
            break;
        case CreatureRole::Egg:
            root->SetLayer(engine::Layers::NameToLayer("Egg"));
            root->SetTag("Prop");
            break;
    }
    // Comes last so the fitter finds the points, colliders, layer and tag in place. The copy has
    // no parent yet; the prefab factory attaches it afterwards.
    if (const CreatureFitter& fit = Fitters()[static_cast<int>(role)]) fit(*root, *info);
    return root;
}

void RegisterCreaturePrefabs() {
    // Their contact shadows lie on the terrain below them (where there is terrain to find).
    engine::ContactShadow::SetGroundProbe([](glm::vec3 from, float reach, glm::vec3& point,
                                             glm::vec3& normal) {
        engine::RaycastHit hit;
        // The start is raised by 0.5 and the ray lengthened by as much, so it still ends at
        // `reach` below `from` but also finds ground slightly above that point. On a miss the
        // outputs are left untouched.
        if (!engine::Physics::Raycast(from + glm::vec3(0, 0.5f, 0), {0, -1, 0}, hit, reach + 0.5f,
                                      engine::LayerMask::GetMask({"Terrain"}), engine::QueryTriggers::Ignore))
            return false;
        point = hit.point;
        normal = hit.normal;
        return true;
    });
    for (const std::string& prefab : CreaturePrefabNames()) {
        const std::string name(Leaf(prefab));
        // Checked here so a missing plan stops registration with the prefab's name, instead of
        // showing up later as a null copy.
        if (!BodyPlans::Find(name))
            throw TableError(BodyPlans::Directory(), name, "",
                             "no body plan for the creature of prefab \"" + prefab + "\"");
        const CreatureRole role = RoleOf(name, prefab);
        const float scale = RoleScale(name, prefab);
        // Captures by value, because the factory outlives this loop and its strings.
        engine::Prefabs::Register(prefab, [name, role, scale](engine::Transform* parent) {
            GameObject* go = BuildCreature(name, role, scale);
            if (go && parent) go->transform().SetParent(parent, false);
            return go;
        });
    }
}
