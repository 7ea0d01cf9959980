// The whale's arena skills: five water tornadoes that gather from a ring to its centre, a water
// burst, and the water shield; and the scheduler that releases them.
#include <cmath>

#include "bosses/BigWaterImpact.h"
#include "bosses/BigWaterRoll.h"
#include "bosses/DefenseCover.h"
#include "bosses/JuKun.h"
#include "bosses/WaterImpact.h"
#include "bosses/WaterRoll.h"
#include "content/bosses/ArenaBosses.h"
#include "content/effects/BossEffects.h"
#include "content/effects/EffectKit.h"
#include "content/effects/EffectMotion.h"
#include "content/effects/EffectParticles.h"
#include "content/sounds/CreatureSounds.h"
#include "creatures/EnemyAi.h"
#include "platform/audio/AudioClipRegistry.h"
#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShapes.h"

using engine::GameObject;

namespace {
// Sets both how many tornadoes are made and the angle between them, so a changed count still
// spreads evenly round the ring; five stand 72 degrees apart.
constexpr int kTornadoes = 5;
constexpr float kRing = 9;  // metres from the group's centre where the tornadoes rise

}  // namespace

namespace arenas {
// The warning disc, brightest at its rim: its renderer's own material is what the strike fades.
engine::MeshRenderer* Warning(GameObject& parent, float radius, glm::vec4 color) {
    // Makes a node lifted 0.12 off the floor, to keep the disc clear of it, with the disc as its
    // direct child. Callers find the node again as the parent of the returned renderer, so nothing
    // may be put between the two. The mesh is white and takes its tint from `color`; skills pass
    // alpha 0, so the disc is invisible until its material's opacity is raised.
    GameObject* area = GameObject::Create("SkillArea", &parent.transform());
    area->transform().SetLocalPosition({0, 0.12f, 0});
    GameObject* disc =
        fx::Part(*area, "Disc", fx::Disc(radius, {1, 1, 1, 0.45f}, {1, 1, 1, 0.95f}), fx::Fade(color));
    return disc->GetComponent<engine::MeshRenderer>();
}
}  // namespace arenas

namespace {
using arenas::Warning;

// Adds a trigger box with its base at the object's origin, disabled so that it touches nothing
// until it is switched on.
engine::BoxCollider* Volume(GameObject& go, glm::vec3 size) {
    auto* box = go.AddComponent<engine::BoxCollider>();
    box->SetTrigger(true);
    box->SetSize(size);
    box->SetCenter({0, size.y / 2, 0});
    box->SetEnabled(false);
    return box;
}

// Makes one tornado, hidden, with its warning, its whirl and its box, and stores them in the
// WaterRoll's fields. `index` only picks the place on the ring.
WaterRoll* Tornado(GameObject& group, int index) {
    GameObject* go = GameObject::Create("WaterRoll", &group.transform());
    go->SetActive(false);
    auto* roll = go->AddComponent<WaterRoll>();
    const float a = 6.2831853f * float(index) / float(kTornadoes);
    // The place is only recorded; the object itself stays at the group's centre. Index 0 gives (9,
    // 0, 0) and index 1, at 72 degrees, about (2.78, 0, 8.56).
    roll->pos = {kRing * std::cos(a), 0, kRing * std::sin(a)};
    roll->meshRenderer = Warning(*go, 2.0f, {0.55f, 0.85f, 1, 0});
    roll->SkillArea = &roll->meshRenderer->transform().parent()->gameObject();
    GameObject* skill = GameObject::Create("Skill", &go->transform());
    fx::BuildWhirl(*skill,
                   {{0.25f, 0.55f, 0.95f, 0.7f}, {0.75f, 0.92f, 1, 0.12f}, {0.8f, 0.95f, 1, 0.9f}, 7, 2.4f});
    // Hidden apart from the tornado object, so the warning can be seen before the whirl.
    skill->SetActive(false);
    roll->Skill = skill;
    roll->boxCollider = Volume(*go, {2.6f, 6, 2.6f});
    return roll;
}

// Returns the outer group and hands back the inner strike through `impact`. The group stays active
// while the strike under it is hidden, so a component on the group can run before the strike is
// shown.
GameObject* Burst(GameObject& arena, WaterImpact*& impact) {
    GameObject* group = GameObject::Create("BigWaterImpact", &arena.transform());
    GameObject* go = GameObject::Create("WaterImpact", &group->transform());
    go->SetActive(false);
    impact = go->AddComponent<WaterImpact>();
    impact->meshRenderer = Warning(*go, 5.0f, {0.6f, 0.9f, 1, 0});
    impact->SkillArea = &impact->meshRenderer->transform().parent()->gameObject();
    GameObject* skill = GameObject::Create("Skill", &go->transform());
    skill->SetActive(false);
    // A geyser: a rising column with spray falling from it and waves running out at its foot.
    GameObject* column = fx::Part(
        *skill, "Geyser", fx::Funnel(3.2f, 1.6f, 9, {0.55f, 0.82f, 1, 0.75f}, {0.9f, 0.97f, 1, 0.15f}, 60),
        fx::Fade({1, 1, 1, 1}));
    auto* rise = column->AddComponent<EffectMotion>();
    rise->spin = 200;
    rise->pulse = 0.08f;
    // The pull downwards has to win within the lifetime for the spray to fall back: leaving drag
    // aside, a drop sent straight up at 9 peaks near 3.4 after 0.75 seconds, well before its 1.3
    // seconds are over.
    engine::ParticleEffect spray;
    spray.count = 10;
    spray.speed = 9;
    spray.upward = 0.95f;
    spray.gravity = -12;
    spray.drag = 0.6f;
    spray.lifetime = 1.3f;
    spray.size = 0.7f;
    spray.endSize = 0.3f;
    spray.startColor = {0.85f, 0.95f, 1, 0.9f};
    spray.endColor = {0.5f, 0.75f, 1, 0};
    fx::Emit(*skill, spray, 0.05f, 2.5f);
    GameObject* wave = fx::Part(*skill, "Wave", fx::Ring(4.2f, 5.0f, {0.8f, 0.95f, 1, 0.8f}),
                                fx::Fade({1, 1, 1, 1}), {0, 0.15f, 0});
    auto* w = wave->AddComponent<EffectMotion>();
    w->pulse = 0.12f;
    w->pulseRate = 8;
    impact->Skill = skill;
    // A square standing in for the warning circle of radius 5: its sides lie 4 from the centre and
    // its corners about 5.7.
    impact->boxCollider = Volume(*go, {8, 5, 8});
    return group;
}

// Unlike the other skills, the outer object stays active: only the collider and the "Shield" child
// start off, and DefenseCover holds both so that they can be switched.
GameObject* Shield(GameObject& arena) {
    GameObject* go = GameObject::Create("DefenseCover", &arena.transform());
    auto* cover = go->AddComponent<DefenseCover>();
    auto* volume = go->AddComponent<engine::SphereCollider>();
    volume->SetTrigger(true);
    volume->SetRadius(3.5f);
    volume->SetCenter({0, 1, 0});
    volume->SetEnabled(false);
    cover->volume = volume;
    GameObject* shield = GameObject::Create("Shield", &go->transform());
    static const auto dome = engine::MeshShapes::Sphere(3.5f, 20, 12, {0.55f, 0.85f, 1, 0.28f});
    GameObject* d = fx::Part(*shield, "Dome", dome, fx::Fade({1, 1, 1, 1}));
    // Flattens the sphere to 2.8 high while its footprint keeps the collider's radius of 3.5.
    d->transform().SetLocalScale({1, 0.8f, 1});
    auto* breathe = d->AddComponent<EffectMotion>();
    breathe->pulse = 0.04f;
    breathe->pulseRate = 3;
    GameObject* rim = fx::Part(*shield, "Rim", fx::Ring(3.2f, 3.6f, {0.7f, 0.95f, 1, 0.9f}),
                               fx::Glow({1, 1, 1, 1}), {0, 0.1f, 0});
    rim->AddComponent<EffectMotion>()->spin = 40;
    engine::ParticleEffect glint = fx::Motes({0.8f, 0.95f, 1, 1}, {0.4f, 0.7f, 1, 0}, 0.3f, 1.4f, 1.2f);
    glint.count = 2;
    glint.speed = 0.8f;
    fx::Emit(*shield, glint, 0.08f, 3);
    shield->SetActive(false);
    cover->defCover = shield;
    return go;
}
}  // namespace

namespace arenas {

// Builds the skill groups under the arena, then the scheduler, which is returned hidden: the
// caller has to activate it for the skills to be released.
GameObject* BuildWhaleSkills(GameObject& arena, GameObject& whale) {
    GameObject* rolls = GameObject::Create("BigWaterRoll", &arena.transform());
    auto* group = rolls->AddComponent<BigWaterRoll>();
    // Pushed in ring order, so list position and ring index agree.
    for (int i = 0; i < kTornadoes; ++i) group->waterRolls.push_back(Tornado(*rolls, i));

    WaterImpact* impact = nullptr;
    GameObject* burst = Burst(arena, impact);
    // The burst is built first because that call fills `impact`, which the group's component
    // needs.
    burst->AddComponent<BigWaterImpact>()->waterImpact = impact;
    Shield(arena);

    GameObject* go = GameObject::Create("JuKun", &arena.transform());
    // Hidden before JuKun is added, so the whale's AI and the clips are in place before it can
    // wake.
    go->SetActive(false);
    auto* scheduler = go->AddComponent<JuKun>();
    // Stays null when the whale carries no EnemyAi.
    scheduler->bossAI = whale.GetComponent<EnemyAi>();
    // Each lookup result is pushed, found or not, so a clip's position in the list is its sound
    // number.
    for (int i = 0; i < sounds::kWhaleSoundCount; ++i)
        scheduler->audioClips.push_back(engine::AudioClips().Find(sounds::WhaleSoundName(i)));
    return go;
}

}  // namespace arenas
