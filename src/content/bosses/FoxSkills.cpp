// The fox's three skill objects: the lightning it calls down on the beast (Lightting), and two
// marked area strikes around itself (FoxSkill): a ring of blue fox-fire and a wide ground fire.
#include <cmath>
#include <functional>

#include "bosses/FoxSkill.h"
#include "bosses/Lightting.h"
#include "content/bosses/ArenaBosses.h"
#include "content/effects/EffectKit.h"
#include "content/effects/EffectMotion.h"
#include "content/effects/EffectParticles.h"
#include "creatures/EnemyAi.h"
#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShapes.h"

using engine::GameObject;
using engine::ParticleEffect;

namespace {
// Adds a trigger box standing on the object's origin: the centre is lifted by half the height, so
// a box 10 high spans 0 to 10. `on` decides whether it starts enabled: the bolt's does, the area
// strikes' boxes do not.
engine::BoxCollider* Volume(GameObject& go, glm::vec3 size, bool on) {
    auto* box = go.AddComponent<engine::BoxCollider>();
    box->SetTrigger(true);
    box->SetSize(size);
    box->SetCenter({0, size.y / 2, 0});
    box->SetEnabled(on);
    return box;
}

// A bolt from the clouds onto the point: three jagged strokes, a flash and a scorched ring.
GameObject* Lightning(GameObject& fox) {
    // Hidden before any component is added, and still hidden when returned, so the bolt does not
    // show while it is put together.
    GameObject* go = GameObject::Create("闪电", &fox.transform());
    go->SetActive(false);
    go->AddComponent<Lightting>();
    Volume(*go, {3, 10, 3}, true);
    // The strokes differ so that they don't read as one: the second argument falls from 0.35
    // through 0.27 to 0.19, x runs -0.4, 0, 0.4, only the middle one stands 0.3 off in z, and the
    // pulse rates 40, 49 and 58 keep them from flickering in step.
    for (unsigned i = 0; i < 3; ++i) {
        GameObject* bolt =
            fx::Part(*go, "Bolt", fx::Bolt(16, 0.35f - 0.08f * float(i), {0.85f, 0.8f, 1, 1}, 5u + i * 7u),
                     fx::Glow({0.8f, 0.75f, 1, 1}), {0.4f * float(i) - 0.4f, 0, 0.3f * float(i % 2)});
        auto* flicker = bolt->AddComponent<EffectMotion>();
        flicker->pulse = 0.25f;
        flicker->pulseRate = 40 + 9 * float(i);
        flicker->spin = 60;
    }
    // Static, so the mesh is made on the first call and shared by later bolts.
    static const auto flash = engine::MeshShapes::Sphere(1.4f, 12, 8, {0.8f, 0.75f, 1, 0.8f});
    GameObject* f = fx::Part(*go, "Flash", flash, fx::Glow({1, 1, 1, 1}), {0, 0.5f, 0});
    auto* grow = f->AddComponent<EffectMotion>();
    grow->grow = 2;
    grow->life = 0.6f;
    grow->fadeFrom = 0.1f;
    fx::Part(*go, "Scorch", fx::Ring(1.2f, 2.2f, {0.7f, 0.6f, 1, 0.9f}), fx::Glow({1, 1, 1, 1}),
             {0, 0.1f, 0});
    ParticleEffect sparks = fx::Flames(0.35f, 3, {0.9f, 0.9f, 1, 1}, {0.5f, 0.3f, 1, 0});
    sparks.count = 40;
    sparks.speed = 7;
    sparks.upward = 0.5f;
    sparks.gravity = -6;
    fx::Emit(*go, sparks, 0, 0);
    return go;
}

// Builds a hidden skill object with two parts: the warning disc and a "Skill" child that `dress`
// fills with the strike's visuals. The returned component's fields are all set by then. Its box
// has sides of 1.7 radii: for radius 7 that is 11.9, so the sides lie 5.95 from the centre and the
// corners about 8.4.
FoxSkill* AreaSkill(GameObject& fox, const char* name, float radius, glm::vec4 warning,
                    const std::function<void(GameObject& strike)>& dress) {
    GameObject* go = GameObject::Create(name, &fox.transform());
    go->SetActive(false);
    auto* skill = go->AddComponent<FoxSkill>();
    skill->meshRenderer = arenas::Warning(*go, radius, warning);
    // Warning returns the disc's renderer, and the disc is a direct child of the area node, so the
    // renderer's parent is the whole area.
    skill->SkillArea = &skill->meshRenderer->transform().parent()->gameObject();
    GameObject* strike = GameObject::Create("Skill", &go->transform());
    // Off before it is dressed: showing the skill object then brings up the warning alone, and the
    // strike needs its own activation.
    strike->SetActive(false);
    dress(*strike);
    skill->Skill = strike;
    // The box's corners reach a little past the disc, its sides a little inside: about the circle.
    skill->boxCollider = Volume(*go, {radius * 1.7f, 4, radius * 1.7f}, false);
    return skill;
}
}  // namespace

namespace arenas {

// Builds the three skills as children of the fox and hands them to its AI. The AI fields take game
// objects, so the two area skills are passed as the objects that own the returned components.
void BuildFoxSkills(GameObject& fox) {
    auto* ai = fox.GetComponent<EnemyAi>();
    GameObject* lightning = Lightning(fox);

    FoxSkill* foxFire = AreaSkill(fox, "狐火", 7, {0.45f, 0.55f, 1, 0}, [](GameObject& strike) {
        GameObject* ring = GameObject::Create("Wisps", &strike.transform());
        // The wisps are children of this ring, so turning it carries all nine round together.
        ring->AddComponent<EffectMotion>()->spin = 120;
        // Blended, not added: the fox mountain's pale air would wash added light out to white.
        static const auto wisp = engine::MeshShapes::Sphere(0.6f, 10, 8, {0.25f, 0.45f, 1, 0.9f});
        for (int i = 0; i < 9; ++i) {
            // Nine wisps stand 40 degrees apart on a circle of 5.2. The height follows three times
            // the angle, so it repeats every third wisp: 1.2, about 1.55, about 0.85, then 1.2
            // again.
            const float a = 6.2831853f * float(i) / 9;
            GameObject* w = fx::Part(*ring, "Wisp", wisp, fx::Fade({1, 1, 1, 1}),
                                     {5.2f * std::cos(a), 1.2f + 0.4f * std::sin(3 * a), 5.2f * std::sin(a)});
            w->AddComponent<EffectMotion>()->pulse = 0.25f;
            ParticleEffect tongue = fx::Flames(0.6f, 3, {0.3f, 0.5f, 1, 0.9f}, {0.4f, 0.2f, 0.9f, 0});
            // Blended for the same reason as the wisps, and so is the field of flames below.
            tongue.additive = false;
            fx::Emit(*w, tongue, 0.05f, 0.2f);
        }
        ParticleEffect field = fx::Flames(0.9f, 3, {0.3f, 0.45f, 1, 0.8f}, {0.45f, 0.2f, 0.9f, 0});
        field.additive = false;
        fx::Emit(strike, field, 0.04f, 6.5f, 2);
    });

    FoxSkill* groundFire = AreaSkill(fox, "地衍火", 10, {1, 0.35f, 0.1f, 0}, [](GameObject& strike) {
        // The flat layers sit at different heights so that they don't flicker through each other:
        // the scorch at 0.1, the warning disc at 0.12 and the ember ring at 0.14.
        fx::Part(strike, "Scorch", fx::Disc(10, {0.15f, 0.04f, 0.02f, 0.7f}, {0.4f, 0.1f, 0.02f, 0.2f}),
                 fx::Fade({1, 1, 1, 1}), {0, 0.1f, 0});
        GameObject* embers = fx::Part(strike, "Embers", fx::Ring(8.5f, 10, {1, 0.4f, 0.05f, 0.85f}),
                                      fx::Glow({1, 1, 1, 1}), {0, 0.14f, 0});
        embers->AddComponent<EffectMotion>()->pulse = 0.03f;
        fx::Emit(strike, fx::Flames(1.1f, 3, {1, 0.8f, 0.3f, 0.95f}, {0.9f, 0.15f, 0.02f, 0}), 0.03f, 9.5f,
                 3);
    });

    // Without an EnemyAi the skills stay hidden children of the fox that no AI field points to.
    if (!ai) return;
    ai->闪电 = lightning;
    ai->狐火 = foxFire->gameObject();
    ai->地衍火 = groundFire->gameObject();
}

}  // namespace arenas
