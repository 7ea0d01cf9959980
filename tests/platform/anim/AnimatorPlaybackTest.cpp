// Playing, continuing, cross-fading, transitions by parameters, blend trees, clip lookup, pose.
#include <gtest/gtest.h>

#include "AnimKit.h"

using namespace engine;

namespace {
// Steps one animator through frames of fixed length and compares its state, time and pose with
// values worked out by hand. The fixture builds the engine and the Beast controller first, then an
// object whose animator plays that controller. Tests that need transitions or extra parameters add
// them to the controller and hand it over again before they play anything. Times are normalized,
// so 1 is one pass of a clip whatever its length, and most expectations are sums of 0.1 s frames
// divided by that length.
class AnimatorPlayback : public ::testing::Test {
  protected:
    void SetUp() override { anim = GameObject::Create("Beast")->AddComponent<Animator>(controller); }
    AnimatorStateInfo Info() const { return anim->GetCurrentAnimatorStateInfo(); }
    Engine engine;
    std::shared_ptr<AnimatorController> controller = animkit::Beast();
    Animator* anim = nullptr;
};
}  // namespace

TEST_F(AnimatorPlayback, StartsInTheDefaultStateWithDefaultParameters) {
    auto c = animkit::Beast();
    c->AddBool("isDizzy", true);
    c->AddFloat("MotionSpeed", 1);
    // Without this call the controller starts in Idle_1, the state added first, which the
    // transition test relies on.
    c->SetDefaultState("Blend Tree");
    anim->SetController(c);
    EXPECT_TRUE(Info().IsName("Blend Tree"));
    EXPECT_TRUE(anim->GetBool("isDizzy"));
    EXPECT_FLOAT_EQ(anim->GetFloat("MotionSpeed"), 1);
    // Unknown names and the wrong type are ignored and read as false / 0.
    anim->SetBool("nope", true);
    anim->SetBool("MotionSpeed", false);
    // A mismatched write leaves the stored value alone: the float keeps its 1 and the bool stays
    // true, though reading that bool as a float gives 0.
    anim->SetFloat("isDizzy", 0);
    EXPECT_FALSE(anim->GetBool("nope"));
    EXPECT_FLOAT_EQ(anim->GetFloat("MotionSpeed"), 1);
    EXPECT_TRUE(anim->GetBool("isDizzy"));
    EXPECT_FLOAT_EQ(anim->GetFloat("isDizzy"), 0);
}

TEST_F(AnimatorPlayback, AskingForThePlayingStateContinuesIt) {
    anim->Play("Walk_1");
    engine.Step(6, 0.1f);
    EXPECT_NEAR(Info().normalizedTime, 0.6f, 1e-5);
    anim->Play("Walk_1");  // every patrol step asks again
    // Fading to the state already playing is ignored as well, so no transition begins and the time
    // runs on from 0.6 to 0.7.
    anim->CrossFade("Walk_1", 0.3f);
    engine.Step(1, 0.1f);
    EXPECT_NEAR(Info().normalizedTime, 0.7f, 1e-5);
    EXPECT_FALSE(anim->IsInTransition());
    anim->Play("Walk_1", 0.25f);  // an explicit time always jumps
    EXPECT_FLOAT_EQ(Info().normalizedTime, 0.25f);
    anim->Play("Idle_1");
    // No frame passes between the two calls, yet the switch to Idle_1 is enough to lose the old
    // time of 0.25.
    anim->Play("Walk_1");  // another state in between: starts again from 0
    EXPECT_FLOAT_EQ(Info().normalizedTime, 0);
    anim->Play("Atk_3");  // no such state: nothing changes
    EXPECT_TRUE(Info().IsName("Walk_1"));
}

TEST_F(AnimatorPlayback, LoopCountAndLength) {
    anim->Play("Run_1");
    engine.Step(25, 0.1f);  // 2.5 s of a 0.5 s clip
    // 2.5 s over 0.5 s makes five passes. The time keeps the whole count, loopCount is its whole
    // part, and the phase of the pose is the fraction left, here 0.
    const AnimatorStateInfo i = Info();
    EXPECT_NEAR(i.normalizedTime, 5.0f, 1e-4);
    EXPECT_EQ(i.loopCount, 5);
    EXPECT_FLOAT_EQ(i.length, 0.5f);
    EXPECT_TRUE(i.loop);
    EXPECT_NEAR(anim->pose().phase(), 0.0f, 1e-4);
    anim->Play("Atk_1");
    engine.Step(15, 0.1f);
    EXPECT_NEAR(Info().normalizedTime, 1.5f, 1e-5);  // keeps counting; the pose holds the end
    EXPECT_FLOAT_EQ(anim->pose().phase(), 1.0f);
}

TEST_F(AnimatorPlayback, CrossFadeWeightsRiseOverTheFade) {
    anim->Play("Idle_1");
    engine.Step(2, 0.1f);
    anim->CrossFade("Walk_1", 0.5f);
    struct Row {
        int frames;
        float weight;
        bool fading;
    };
    // The frames add up from row to row: after 0, 1, 3 and 5 frames the fade has run 0, 0.1, 0.3
    // and 0.5 s of its 0.5 s, which gives the weights. Once the weight reaches 1 the fade is over.
    for (Row r : {Row{0, 0.0f, true}, Row{1, 0.2f, true}, Row{2, 0.6f, true}, Row{2, 1.0f, false}}) {
        engine.Step(r.frames, 0.1f);
        const AnimatorPose p = anim->pose();
        EXPECT_NEAR(p.weight, r.weight, 1e-5) << "after " << r.frames;
        EXPECT_EQ(p.fading(), r.fading);
        EXPECT_EQ(p.state, "Walk_1");
        // The state being left is looked at only while the fade lasts.
        if (r.fading) {
            EXPECT_EQ(p.previous.state, "Idle_1");
            EXPECT_TRUE(anim->GetPreviousAnimatorStateInfo().IsName("Idle_1"));
        }
    }
    // The state left kept moving during the fade; the new one moved from 0.
    EXPECT_NEAR(Info().normalizedTime, 0.5f, 1e-5);
    // Play during a fade ends it at once.
    anim->CrossFade("Run_1", 1.0f);
    // A tenth of the way into this fade, Play drops it and the new state has full weight without
    // another frame.
    engine.Step(1, 0.1f);
    anim->Play("Idle_1");
    EXPECT_FALSE(anim->IsInTransition());
    EXPECT_FLOAT_EQ(anim->pose().weight, 1.0f);
}

TEST_F(AnimatorPlayback, TransitionsFollowBoolAndFloatParameters) {
    controller->AddTransition("Walk_1", "Run_1").If("isRun").Fade(0.2f);
    controller->AddTransition("Run_1", "Walk_1").IfNot("isRun");
    controller->AddTransition("Idle_1", "Walk_1").Greater("Speed", 0.1f);
    controller->AddTransition("Walk_1", "Idle_1").Less("Speed", 0.1f);
    controller->AddAnyStateTransition("Die").If("Die");
    // An exit time alone is enough for a transition; no parameter has to agree.
    controller->AddTransition("Atk_1", "Idle_1").ExitTime(1.0f);
    anim->SetController(controller);
    struct Step {
        const char* set;
        float value;
        int frames;
        const char* state;
    };
    // Each row starts from the state the row before it reached. One frame of 0.1 s is shorter than
    // the 0.2 s fade into Run_1, so the reported state is the target as soon as the transition is
    // taken, and the way back does not wait for the fade to end.
    const Step steps[] = {
        {"", 0, 3, "Idle_1"},      {"Speed", 3, 1, "Walk_1"}, {"isRun", 1, 1, "Run_1"},
        {"isRun", 0, 1, "Walk_1"}, {"Speed", 0, 1, "Idle_1"}, {"Die", 1, 1, "Die"},
    };
    for (const Step& s : steps) {
        // These two are bools and need the other setter, as a write of the wrong type would be
        // ignored.
        if (std::string(s.set) == "isRun" || std::string(s.set) == "Die")
            anim->SetBool(s.set, s.value != 0);
        else if (*s.set)
            anim->SetFloat(s.set, s.value);
        engine.Step(s.frames, 0.1f);
        EXPECT_TRUE(Info().IsName(s.state)) << "after setting " << s.set << ", playing " << Info().name;
    }
    // From any state, but not into itself again: the death runs on.
    engine.Step(5, 0.1f);
    EXPECT_TRUE(Info().IsName("Die"));
    // Five frames put the 1.5 s clip at exactly 0.5 s, so the frame that entered it gave it no
    // time. Entering again while the bool is still set would have thrown this time away.
    EXPECT_NEAR(Info().normalizedTime, 0.5f / 1.5f, 1e-5);
    // An attack returns to idle when its clip ends.
    anim->SetBool("Die", false);
    // The bool had to be cleared first, or the any-state transition would take the attack straight
    // back to Die.
    anim->Play("Atk_1");
    engine.Step(9, 0.1f);
    EXPECT_TRUE(Info().IsName("Atk_1"));
    engine.Step(1, 0.1f);
    EXPECT_TRUE(Info().IsName("Idle_1"));
}

TEST_F(AnimatorPlayback, ExitTimeBelowOneOfALoopWaitsForTheNextPass) {
    controller->AddTransition("Walk_1", "Atk_1").If("isRun").ExitTime(0.5f);
    anim->SetController(controller);
    anim->Play("Walk_1", 0.2f);
    // The exit point at 0.5 goes by here while isRun is still false, so it is missed for this
    // pass.
    engine.Step(5, 0.1f);  // at 0.7 now
    anim->SetBool("isRun", true);
    // If being beyond 0.5 were enough, the first of these frames, at 0.8, would already leave. The
    // exit point has to be crossed again, at 1.5.
    engine.Step(7, 0.1f);  // 1.4: not yet
    EXPECT_TRUE(Info().IsName("Walk_1"));
    engine.Step(1, 0.1f);  // passes 1.5
    EXPECT_TRUE(Info().IsName("Atk_1"));
}

TEST_F(AnimatorPlayback, BlendTreeWeightsFollowItsParameter) {
    anim->Play("Blend Tree");
    struct Case {
        float speed;
        const char* a;
        float wa;
        const char* b;
        float wb;
        float length;
    };
    // Weights are linear between the two neighbouring thresholds, and the length is the weighted
    // mean of the clips. For 5.5 between 2 and 6 the run gets 3.5 / 4 = 0.875, and 0.125 x 1 s +
    // 0.875 x 0.5 s = 0.5625 s.
    const Case cases[] = {
        {-1, "Idle_1", 1, "", 0, 2.0f},  // clamped to the first threshold
        {0, "Idle_1", 1, "", 0, 2.0f},
        {1, "Idle_1", 0.5f, "Walk_1", 0.5f, 1.5f},
        {4, "Walk_1", 0.5f, "Run_1", 0.5f, 0.75f},
        {5.5f, "Walk_1", 0.125f, "Run_1", 0.875f, 0.5625f},
        {9, "Run_1", 1, "", 0, 0.5f},  // clamped to the last
    };
    for (const Case& k : cases) {
        anim->SetFloat("Speed", k.speed);
        // No frame is stepped: the pose and the length follow the parameter as soon as it is set.
        const AnimatorPose p = anim->pose();
        SCOPED_TRACE(k.speed);
        EXPECT_EQ(p.clips[0].clip, k.a);
        EXPECT_NEAR(p.clips[0].weight, k.wa, 1e-5);
        // With one clip at full weight the second slot has an empty name and no weight.
        EXPECT_EQ(p.clips[1].clip, k.b);
        EXPECT_NEAR(p.clips[1].weight, k.wb, 1e-5);
        EXPECT_NEAR(Info().length, k.length, 1e-5);
        // The pose carries the value as it was set, so -1 and 9 come back unclamped although the
        // weights are clamped.
        EXPECT_NEAR(p.GetFloat("Speed"), k.speed, 1e-6);
    }
    // At a walk the tree takes one walk cycle per second and fires the walk's footfalls.
    auto* rec = anim->gameObject()->AddComponent<animkit::Recorder>();
    rec->Listen("PlayRunSound");
    anim->SetFloat("Speed", 2);
    anim->Play("Blend Tree", 0);
    engine.Step(10, 0.1f);
    EXPECT_NEAR(Info().normalizedTime, 1.0f, 1e-5);
    EXPECT_EQ(rec->log.size(), 2u);
    // Nearer a run the run clip leads: 1 s is 1.78 passes of the 0.5625 s tree, one run step each.
    rec->log.clear();
    anim->SetFloat("Speed", 5.5f);
    // The explicit 0 matters: without it the tree, which is still playing, would go on from the
    // end of the previous check.
    anim->Play("Blend Tree", 0);
    engine.Step(10, 0.1f);
    // The run's step at 0.5 is passed at 0.5 and 1.5. Walk_1 still has a weight of 0.125 but fires
    // nothing; its footfalls at 0.25, 0.75, 1.25 and 1.75 would have added four.
    EXPECT_EQ(rec->log.size(), 2u);
}

TEST_F(AnimatorPlayback, StateSpeedAndSpeedParameterScaleTheRate) {
    controller->AddFloat("MotionSpeed", 0.5f);
    // Beast already has a Walk_1, and naming it again sets the rate of what that name plays.
    controller->AddState("Walk_1").Speed(2).SpeedParameter("MotionSpeed");
    anim->SetController(controller);
    anim->SetSpeed(1.5f);
    anim->Play("Walk_1");
    engine.Step(2, 0.1f);  // 0.2 s x 1.5 x 2 x 0.5
    EXPECT_NEAR(Info().normalizedTime, 0.3f, 1e-5);
    EXPECT_NEAR(Info().speed, 1.5f, 1e-6);
    anim->SetSpeed(-3);  // no playing backwards
    EXPECT_FLOAT_EQ(anim->speed(), 0);
}

TEST_F(AnimatorPlayback, ClipLookupByExactName) {
    EXPECT_TRUE(anim->HasClip("Atk_1"));
    EXPECT_FALSE(anim->HasClip("Atk_2"));
    // The case of the letters counts.
    EXPECT_FALSE(anim->HasClip("atk_1"));
    ASSERT_NE(anim->FindClip("Die"), nullptr);
    EXPECT_FLOAT_EQ(anim->FindClip("Die")->length, 1.5f);
    EXPECT_FALSE(anim->FindClip("Die")->loop);
    std::vector<std::string> names;
    for (const AnimationClip& c : anim->animationClips()) names.push_back(c.name);
    // Clips are listed in the order in which they were added.
    EXPECT_EQ(names, (std::vector<std::string>{"Idle_1", "Walk_1", "Run_1", "Atk_1", "Die"}));
    EXPECT_TRUE(anim->HasState("Blend Tree"));
    // This animator has neither an object nor a controller, so lookups and playing must cope with
    // both missing.
    Animator bare;
    EXPECT_FALSE(bare.HasClip("Atk_1"));
    EXPECT_TRUE(bare.animationClips().empty());
    bare.Play("Atk_1");  // no controller: nothing happens
    EXPECT_TRUE(bare.GetCurrentAnimatorStateInfo().name.empty());
}

TEST_F(AnimatorPlayback, ValidateNamesWhatDoesNotResolve) {
    EXPECT_TRUE(controller->Validate().empty());
    // Four faults, one per line: a state without its clip, a transition to a state that does not
    // exist, a number comparison on a bool, and a transition with neither a condition nor an exit
    // time.
    controller->AddState("Skill");  // no clip "Skill"
    controller->AddTransition("Idle_1", "Fly_01").If("isRun");
    controller->AddTransition("Idle_1", "Walk_1").Greater("isRun", 1);
    controller->AddTransition("Idle_1", "Walk_1");
    const auto problems = controller->Validate();
    // Problems with states come before those with transitions, which keep the order they were
    // added in; the checks below depend on it.
    ASSERT_EQ(problems.size(), 4u);
    EXPECT_NE(problems[0].find("\"Skill\""), std::string::npos);
    EXPECT_NE(problems[1].find("missing state"), std::string::npos);
    EXPECT_NE(problems[2].find("wrong type"), std::string::npos);
    EXPECT_NE(problems[3].find("neither"), std::string::npos);
    // None of those is ever taken at run time.
    anim->SetController(controller);
    // Makes the condition towards Fly_01 true, so that only the missing state can hold that
    // transition back.
    anim->SetBool("isRun", true);
    engine.Step(3, 0.1f);
    EXPECT_TRUE(Info().IsName("Idle_1"));
}

TEST_F(AnimatorPlayback, OnPoseHandsOverEachFramesPoseAfterItsTransitions) {
    controller->AddTransition("Atk_1", "Idle_1").ExitTime(1.0f);
    anim->SetController(controller);
    std::vector<std::pair<std::string, float>> seen;
    // The name is copied because the list is read long after the call that lent the pose.
    anim->onPose = [&](const AnimatorPose& p) { seen.emplace_back(std::string(p.state), p.normalizedTime); };
    anim->Play("Atk_1", 0.8f);
    engine.Step(2, 0.1f);
    // A disabled animator hands over no pose, so the two frames that follow must leave the list at
    // two entries.
    anim->SetEnabled(false);
    engine.Step(2, 0.1f);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, "Atk_1");
    // From 0.8 the first frame gives 0.9; the second reaches 1 and takes the exit, so its pose is
    // already that of Idle_1.
    EXPECT_NEAR(seen[0].second, 0.9f, 1e-5);
    EXPECT_EQ(seen[1].first, "Idle_1");  // the clip ended in that frame
}
