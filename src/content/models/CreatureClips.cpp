/*
 * Builds the animation state machine that goes with a creature's body plan and role. Build adds
 * clips with their timed events, then states, then the transitions and default state of one role;
 * Egg, Beast and Monster return early and the rest of the function is for Boss. For wraps Build in
 * a cache that lives as long as the process. Clip, event and parameter names are plain strings
 * that the code driving the animator has to match.
 */
#include "content/models/CreatureClips.h"

#include <map>
#include <utility>

#include "platform/anim/AnimatorController.h"

// Serpents run without legs, while an egg never does, whatever its leg count. A fish with no legs
// gets no Run_1.
bool CreatureClips::CanRun(const BodyPlan& plan) {
    return plan.kind != BodyKind::Egg && (plan.legs.count > 0 || plan.kind == BodyKind::Serpent);
}

std::shared_ptr<engine::AnimatorController> CreatureClips::Build(const BodyPlan& plan, CreatureRole role) {
    auto c = std::make_shared<engine::AnimatorController>(plan.name);
    if (role == CreatureRole::Egg) {
        c->AddClip("Idle_1", 2.0f, true);
        c->AddClip("Hurt", 0.4f).AddEventNormalized(1.0f, "HurtAnimOverEvent");
        c->AddClip("Hatch", 1.0f, true);
        c->AddClip("Die", 1.0f);
        for (const char* s : {"Idle_1", "Hurt", "Hatch", "Die"}) c->AddState(s);
        c->AddTransition("Hurt", "Idle_1").ExitTime(1);
        c->SetDefaultState("Idle_1");
        return c;
    }
    const bool run = CanRun(plan);
    const bool fly = plan.canFly;
    c->AddClip("Idle_1", 2.0f, true);
    c->AddClip("Idle_02", 1.6f, true);
    auto& walk = c->AddClip("Walk_1", 1.0f, true);
    walk.AddEventNormalized(0.25f, "PlayRunSound").AddEventNormalized(0.75f, "PlayRunSound");
    if (run) {
        auto& r = c->AddClip("Run_1", 0.6f, true);
        r.AddEventNormalized(0.25f, "PlayRunSound").AddEventNormalized(0.75f, "PlayRunSound");
    }
    if (fly) c->AddClip("Fly_01", 0.8f, true);
    // Event times are fractions of the clip: the hit of Atk_1 falls at 0.5 of 0.9 s, or 0.45 s,
    // and that of Atk_2 at 0.52 of 1.1 s, about 0.57 s.
    c->AddClip("Atk_1", 0.9f)
        .AddEventNormalized(0.5f, "AttackEvent")
        .AddEventNormalized(1.0f, "AttackOverEvent");
    c->AddClip("Atk_2", 1.1f)
        .AddEventNormalized(0.52f, "AttackEvent")
        .AddEventNormalized(1.0f, "AttackOverEvent");
    c->AddClip("Hurt", 0.5f)
        .AddEventNormalized(0.1f, "HurtAnimEvent")
        .AddEventNormalized(1.0f, "HurtAnimOverEvent");
    c->AddClip("Die", 1.4f);
    // A Boss repeats this clip because it leaves Dizzy when isDizzy turns false; the other roles
    // leave when the clip ends.
    c->AddClip("Dizzy", 1.5f, role == CreatureRole::Boss);
    // Used by the Monster branch only. A flying monster rests in Fly_01, which exists only when
    // `fly` is true.
    const char* idle = fly && role == CreatureRole::Monster ? "Fly_01" : "Idle_1";

    for (const char* s : {"Idle_1", "Idle_02", "Walk_1"}) c->AddState(s);
    if (run) c->AddState("Run_1");
    if (fly) c->AddState("Fly_01");
    for (const char* s : {"Atk_1", "Atk_2", "Hurt", "Die", "Dizzy"}) c->AddState(s);

    if (role == CreatureRole::Beast) {
        // The numbers are positions on the Speed parameter: 1.25 lies halfway between Idle_1 and
        // Walk_1. Without Run_1, Walk_1 is the top of the range.
        std::vector<engine::BlendChild> children = {{"Idle_1", 0}, {"Walk_1", 2.5f}};
        if (run) children.push_back({"Run_1", 6});
        c->AddBlendTree("Blend Tree", "Speed", children);
        c->AddFloat("Speed", 0);
        c->AddFloat("MotionSpeed", 1);
        for (const char* s : {"Atk_1", "Atk_2", "Hurt", "Dizzy"})
            c->AddTransition(s, "Blend Tree").ExitTime(1).Fade(0.15f);
        c->SetDefaultState("Blend Tree");
        return c;
    }
    if (role == CreatureRole::Monster) {
        c->AddBool("isDizzy", false);
        // Added ahead of the unconditional way out of Hurt below, which has the same exit time of
        // 1.
        c->AddTransition("Hurt", "Dizzy").If("isDizzy").ExitTime(1).Fade(0.1f);
        for (const char* s : {"Atk_1", "Atk_2", "Hurt", "Dizzy"})
            c->AddTransition(s, idle).ExitTime(1).Fade(0.15f);
        c->SetDefaultState(idle);
        return c;
    }
    // Boss.
    c->AddClip("Skill", 1.6f)
        .AddEventNormalized(0.35f, "ShotBall")
        .AddEventNormalized(0.6f, "ThrowProp")
        .AddEventNormalized(1.0f, "AttackOverEvent");
    c->AddClip("Bellow", 2.0f).AddEventNormalized(1.0f, "Bellow");
    c->AddState("Skill");
    c->AddState("Bellow");
    // takeOff and land are declared for walking bosses too, though only the flying branch adds
    // transitions that use them.
    for (const char* b : {"isWalk", "isDizzy", "isDying", "isHurt", "takeOff", "land"}) c->AddBool(b, false);
    c->AddAnyStateTransition("Die").If("isDying").Fade(0.1f);
    c->AddTransition("Idle_1", "Walk_1").If("isWalk").Fade(0.2f);
    c->AddTransition("Walk_1", "Idle_1").IfNot("isWalk").Fade(0.2f);
    c->AddTransition("Dizzy", "Idle_1").IfNot("isDizzy").Fade(0.2f);
    for (const char* s : {"Atk_1", "Atk_2", "Hurt", "Bellow"})
        c->AddTransition(s, "Idle_1").ExitTime(1).Fade(0.15f);
    // The flight cycle is TakeOff, Fly_01, Land, Idle_1. Skill returns to Fly_01 for a flyer,
    // whereas attacks, Hurt and Bellow go to Idle_1 for every boss.
    if (fly) {
        c->AddClip("TakeOff", 1.2f).AddEventNormalized(1.0f, "Rise");
        c->AddClip("Land", 1.2f).AddEventNormalized(0.6f, "Land").AddEventNormalized(1.0f, "LandOver");
        c->AddState("TakeOff");
        c->AddState("Land");
        c->AddAnyStateTransition("TakeOff").If("takeOff").Fade(0.2f);
        c->AddAnyStateTransition("Land").If("land").Fade(0.2f);
        c->AddTransition("TakeOff", "Fly_01").ExitTime(1).Fade(0.1f);
        c->AddTransition("Land", "Idle_1").ExitTime(1).Fade(0.1f);
        c->AddTransition("Skill", "Fly_01").ExitTime(1).Fade(0.15f);
    } else {
        c->AddTransition("Skill", "Idle_1").ExitTime(1).Fade(0.15f);
    }
    c->SetDefaultState("Idle_1");
    return c;
}

std::shared_ptr<const engine::AnimatorController> CreatureClips::For(const BodyPlan& plan,
                                                                     CreatureRole role) {
    static std::map<std::pair<std::string, int>, std::shared_ptr<const engine::AnimatorController>> cache;
    // The key is the plan's name and role, not its contents, so a later plan of the same name gets
    // the controller built first. Creatures sharing a key share one const controller.
    auto& slot = cache[{plan.name, static_cast<int>(role)}];
    if (!slot) slot = Build(plan, role);
    return slot;
}
