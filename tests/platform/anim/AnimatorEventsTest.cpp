// When clip events fire: once per pass over their time, in time order, and never twice when a
// handler changes what plays.
#include <gtest/gtest.h>

#include "AnimKit.h"

using namespace engine;
using animkit::Recorder;

namespace {
using Log = std::vector<std::pair<std::string, long>>;

class AnimatorEvents : public ::testing::Test {
  protected:
    void SetUp() override {
        go = GameObject::Create("Beast");
        rec = go->AddComponent<Recorder>();
        for (const char* n : {"AttackEvent", "AttackOverEvent", "PlayRunSound", "Step", "Start"})
            rec->Listen(n);
        anim = go->AddComponent<Animator>(animkit::Beast());
    }
    Engine engine;
    GameObject* go = nullptr;
    Recorder* rec = nullptr;
    Animator* anim = nullptr;
};

struct EventCase {
    const char* name;
    const char* state;
    float speed, timeScale, frame;
    int frames;
    Log expected;
};
}  // namespace

TEST_F(AnimatorEvents, FireOncePerPassOverTheirTime) {
    const EventCase cases[] = {
        // Frames of exactly 0.1 s land on the bite at frame 5 and on the clip's end at frame 10; a
        // clip that does not loop fires nothing more afterwards.
        {"exact time", "Atk_1", 1, 1, 0.1f, 14, {{"AttackEvent", 5}, {"AttackOverEvent", 10}}},
        {"60 fps", "Atk_1", 1, 1, 1.0f / 60, 61, {{"AttackEvent", 30}, {"AttackOverEvent", 60}}},
        // Frames of 0.3 s: the first passes 0.25, the third 0.75, the fifth wraps round to 1.25.
        {"looping wrap",
         "Walk_1",
         1,
         1,
         0.3f,
         5,
         {{"PlayRunSound", 1}, {"PlayRunSound", 3}, {"PlayRunSound", 5}}},
        {"speed 2", "Atk_1", 2, 1, 0.1f, 8, {{"AttackEvent", 3}, {"AttackOverEvent", 5}}},
        {"time scale 0.5", "Atk_1", 1, 0.5f, 0.1f, 20, {{"AttackEvent", 10}, {"AttackOverEvent", 20}}},
        // One frame of 0.3 s at speed 7 covers 2.1 passes: four footfalls, all in that frame.
        {"several passes in one frame",
         "Walk_1",
         7,
         1,
         0.3f,
         1,
         {{"PlayRunSound", 1}, {"PlayRunSound", 1}, {"PlayRunSound", 1}, {"PlayRunSound", 1}}},
        {"time scale 0", "Atk_1", 1, 0, 0.1f, 30, {}},
        {"speed 0", "Walk_1", 0, 1, 0.1f, 30, {}},
    };
    for (const EventCase& k : cases) {
        SCOPED_TRACE(k.name);
        rec->log.clear();
        Time::SetTimeScale(k.timeScale);
        anim->SetSpeed(k.speed);
        anim->Play(k.state, 0);
        const long first = Time::frameCount();
        engine.Step(k.frames, k.frame);
        Log got = rec->log;
        for (auto& e : got) e.second -= first;
        EXPECT_EQ(got, k.expected);
    }
}

TEST_F(AnimatorEvents, SkippedEventsFireInOrderAndTheStartAndEndOfALoopOnce) {
    auto c = std::make_shared<AnimatorController>("steps");
    c->AddClip("Walk_1", 1.0f, true)
        .AddEvent(0.2f, "Step", "second")
        .AddEvent(0.0f, "Start")
        .AddEvent(0.1f, "Step", "first")
        .AddEventNormalized(1.0f, "AttackOverEvent");
    c->AddState("Walk_1");
    std::vector<std::string> args;
    rec->RegisterOperation(
        "Step", std::function<void(const std::string&)>([&](const std::string& a) { args.push_back(a); }));
    anim->SetController(c);
    engine.Step(1, 0.3f);
    EXPECT_EQ(rec->names(), (std::vector<std::string>{"Start"}));
    EXPECT_EQ(args, (std::vector<std::string>{"first", "second"}));
    // At the wrap the end of the first pass comes before the start of the second, each once.
    engine.Step(3, 0.3f);
    EXPECT_EQ(rec->names(), (std::vector<std::string>{"Start", "AttackOverEvent", "Start"}));
    EXPECT_EQ(args, (std::vector<std::string>{"first", "second", "first", "second"}));
}

TEST_F(AnimatorEvents, DuringACrossFadeBothStatesFireInTimeOrder) {
    anim->Play("Walk_1", 0.6f);
    anim->CrossFade("Atk_1", 1.0f, 0.4f);
    // One frame of 0.2 s: the bite (0.5 s into Atk_1) comes at half the frame, the footfall of
    // the walk being left (0.75) at three quarters.
    engine.Step(1, 0.2f);
    EXPECT_EQ(rec->names(), (std::vector<std::string>{"AttackEvent", "PlayRunSound"}));
}

TEST_F(AnimatorEvents, HandlerRestartingTheStateDoesNotRefireInTheSameFrame) {
    int bites = 0;
    rec->then["AttackEvent"] = [&] {
        if (++bites == 1) anim->Play("Atk_1", 0);  // a second bite straight away
    };
    anim->Play("Atk_1");
    engine.Step(1, 0.3f);
    engine.Step(1, 0.3f);  // passes 0.5: bite, restart; AttackOverEvent is not reached
    EXPECT_EQ(rec->names(), (std::vector<std::string>{"AttackEvent"}));
    EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo().normalizedTime, 0);
    engine.Step(4, 0.3f);  // the restarted bite runs its whole course once
    EXPECT_EQ(rec->names(), (std::vector<std::string>{"AttackEvent", "AttackEvent", "AttackOverEvent"}));
}

TEST_F(AnimatorEvents, HandlerPlayingAnotherStateDropsTheRestOfTheFrame) {
    auto c = animkit::Beast();
    c->AddClip("Hurt", 0.6f).AddEvent(0.0f, "Start").AddEvent(0.3f, "Step");
    c->AddState("Hurt");
    anim->SetController(c);
    rec->then["AttackEvent"] = [&] { anim->Play("Hurt"); };
    anim->SetSpeed(2);
    anim->Play("Atk_1", 0.4f);
    // One frame over the bite and the end: the end belongs to the clip that was left.
    engine.Step(1, 0.3f);
    EXPECT_EQ(rec->names(), (std::vector<std::string>{"AttackEvent"}));
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("Hurt"));
    engine.Step(2, 0.2f);
    EXPECT_EQ(rec->names(), (std::vector<std::string>{"AttackEvent", "Start", "Step"}));
}

TEST_F(AnimatorEvents, HandlerDestroyingItsObjectEndsTheFrameQuietly) {
    rec->then["AttackEvent"] = [&] { GameObject::Destroy(go); };
    anim->Play("Atk_1", 0.4f);
    Ref<GameObject> ref(go);
    engine.Step(1, 0.3f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(AnimationSystem::Of(engine).animatorCount(), 0);
    engine.Step(2, 0.3f);
}

TEST_F(AnimatorEvents, HandlerHidingOrDisablingStopsTheFrameAndTheAnimatorWaits) {
    GameObject* other = GameObject::Create("Other");
    auto* otherRec = other->AddComponent<Recorder>();
    otherRec->Listen("AttackEvent");
    auto* otherAnim = other->AddComponent<Animator>(animkit::Beast());
    otherAnim->Play("Atk_1", 0.4f);
    rec->then["AttackEvent"] = [&] {
        anim->SetEnabled(false);
        other->SetActive(false);  // hidden before its turn this frame
    };
    anim->Play("Atk_1", 0.4f);
    engine.Step(1, 0.3f);
    EXPECT_EQ(rec->names(), (std::vector<std::string>{"AttackEvent"}));
    EXPECT_TRUE(otherRec->log.empty());
    const float t = anim->GetCurrentAnimatorStateInfo().normalizedTime;
    engine.Step(5, 0.3f);
    EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo().normalizedTime, t);
    anim->SetEnabled(true);  // goes on from where it stopped
    engine.Step(1, 0.3f);
    EXPECT_EQ(rec->names(), (std::vector<std::string>{"AttackEvent", "AttackOverEvent"}));
}

TEST_F(AnimatorEvents, AnimatorAddedByAHandlerStartsNextFrame) {
    Animator* late = nullptr;
    rec->then["AttackEvent"] = [&] {
        GameObject* spawn = GameObject::Create("Spawn");
        late = spawn->AddComponent<Animator>(animkit::Beast());
        late->Play("Walk_1");
    };
    anim->Play("Atk_1", 0.4f);
    engine.Step(1, 0.2f);
    ASSERT_NE(late, nullptr);
    EXPECT_FLOAT_EQ(late->GetCurrentAnimatorStateInfo().normalizedTime, 0);
    engine.Step(1, 0.2f);
    EXPECT_NEAR(late->GetCurrentAnimatorStateInfo().normalizedTime, 0.2f, 1e-5);
}
