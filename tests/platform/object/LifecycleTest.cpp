// The order in which the engine calls components, and what survives what.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"

using namespace engine;

namespace {
// Filled by Probe in call order. The fixture empties it, and tests empty it again to leave their
// setup out.
std::vector<std::string> g_log;

// Keeps only the OnDisable and OnDestroy entries, in order, so a test can check a teardown without
// listing the Start and update calls of the same frames.
std::vector<std::string> Teardowns() {
    std::vector<std::string> out;
    for (auto& e : g_log)
        if (e.find("OnDisable") != std::string::npos || e.find("OnDestroy") != std::string::npos)
            out.push_back(e);
    return out;
}

struct Probe : Component {
    std::string id;
    explicit Probe(std::string i) : id(std::move(i)) {}
    void Awake() override { g_log.push_back(id + ".Awake"); }
    void OnEnable() override { g_log.push_back(id + ".OnEnable"); }
    void Start() override { g_log.push_back(id + ".Start"); }
    void FixedUpdate() override { g_log.push_back(id + ".FixedUpdate"); }
    void Update() override { g_log.push_back(id + ".Update"); }
    void LateUpdate() override { g_log.push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_log.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(id + ".OnDestroy"); }
};

// Overrides Start and nothing else, so its count shows that Start does not depend on the component
// having an update hook.
struct OnlyStart : Component {
    int starts = 0;
    void Start() override { ++starts; }
};

// Counts frames and physics steps apart, since one frame may run no physics step or several.
struct Counter : Component {
    int updates = 0, fixed = 0;
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixed; }
};

class Lifecycle : public ::testing::Test {
  protected:
    void SetUp() override { g_log.clear(); }
    Engine engine;
};
}  // namespace

TEST_F(Lifecycle, FirstFrameOrder) {
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Probe>("a");
    // No frame has run yet: on an active object, Awake and OnEnable happen inside AddComponent,
    // while Start waits for the first frame.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    g_log.clear();
    engine.Frame(0.02f);  // exactly one physics step
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, InactiveObjectAwakesWhenShownAndStartsOnce) {
    GameObject* parent = GameObject::Create("P");
    parent->SetActive(false);
    // The child is active itself but sits under a hidden parent, so adding components to it wakes
    // nothing.
    GameObject* child = GameObject::Create("C", &parent->transform());
    auto* start = child->AddComponent<OnlyStart>();
    child->AddComponent<Probe>("c");
    engine.Step(2);
    EXPECT_TRUE(g_log.empty());
    EXPECT_EQ(start->starts, 0);
    parent->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    engine.Step(1);
    // Hiding and showing again adds one OnDisable and a second OnEnable, but neither Awake nor
    // Start is repeated.
    parent->SetActive(false);
    parent->SetActive(true);
    engine.Step(3);
    EXPECT_EQ(start->starts, 1);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "c.OnEnable"), 2);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "c.OnDisable"), 1);
}

TEST_F(Lifecycle, DestroyIsDeferredAndRefsEmptyAfterwards) {
    GameObject* go = GameObject::Create("Doomed");
    GameObject* child = GameObject::Create("Child", &go->transform());
    child->AddComponent<Probe>("k");
    Ref<GameObject> ref(go), childRef(child);
    // Only the parent is named. The child goes with it, so both refs must read as empty after the
    // step.
    GameObject::Destroy(go);
    EXPECT_TRUE(ref);  // still there until the end of the frame
    g_log.clear();
    engine.Step(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    // Filtered because the child lives until the end of the frame and may still log its start and
    // updates there.
    EXPECT_EQ(Teardowns(), (std::vector<std::string>{"k.OnDisable", "k.OnDestroy"}));
}

TEST_F(Lifecycle, DestroyDuringUpdateAndAddDuringUpdate) {
    struct Killer : Component {
        Ref<GameObject> victim;
        bool spawned = false;
        void Update() override {
            // The ref turns empty once the victim is gone, so later frames skip the call.
            if (victim) GameObject::Destroy(victim.get());
            if (!spawned) {
                // Set so that only one late object is made, however many frames run.
                spawned = true;
                GameObject::Create("Late")->AddComponent<Probe>("late");
            }
        }
    };
    GameObject* victim = GameObject::Create("Victim");
    auto* counter = victim->AddComponent<Counter>();
    (void)counter;
    GameObject::Create("Killer")->AddComponent<Killer>()->victim = victim;
    g_log.clear();
    engine.Step(1);  // the late object wakes now, starts and updates from the next frame on
    // An object made inside Update still gets the LateUpdate of that frame, ahead of its own
    // Start. A LateUpdate therefore cannot count on Start having run.
    EXPECT_EQ(g_log, (std::vector<std::string>{"late.Awake", "late.OnEnable", "late.LateUpdate"}));
    g_log.clear();
    engine.Step(1);
    EXPECT_EQ(g_log[0], "late.Start");
    EXPECT_EQ(GameObject::Find("Victim"), nullptr);
}

TEST_F(Lifecycle, LongFrameRunsTheRightNumberOfPhysicsSteps) {
    auto* c = GameObject::Create("C")->AddComponent<Counter>();
    // A physics step is 0.02 s and unused time carries over, so the cases depend on their order.
    // 0.1 s gives 5 steps; 0.0167 s gives none; with the next 0.0167 s it makes 0.0333 s, so one
    // step runs and 0.0133 s stays for the stalled frame.
    struct Case {
        float frame;
        int steps;
    };
    // A stall counts as at most a third of a second of game time: 0.333 s plus the 0.013 s left over.
    for (Case k : {Case{0.1f, 5}, Case{1.0f / 60, 0}, Case{1.0f / 60, 1}, Case{2.0f, 17}}) {
        // The counter runs on across the cases, so each one compares against its value just before
        // the frame.
        int before = c->fixed;
        engine.Frame(k.frame);
        EXPECT_EQ(c->fixed - before, k.steps) << "frame " << k.frame;
    }
    // Time scale 0: frames go on, physics stops.
    Time::SetTimeScale(0);
    int before = c->fixed, updates = c->updates;
    engine.Step(10);
    EXPECT_EQ(c->fixed, before);
    // Update still runs once for each of the 10 frames, so game code cannot take an Update call as
    // a sign that game time has moved.
    EXPECT_EQ(c->updates, updates + 10);
}

TEST_F(Lifecycle, DisabledComponentSkipsHooksButKeepsOperations) {
    auto* c = GameObject::Create("C")->AddComponent<Counter>();
    engine.Step(1);
    // One update has run by now, and the count must stay at 1 through the next three steps.
    c->SetEnabled(false);
    int calls = 0;
    c->RegisterOperation("Ping", std::function<void()>([&] { ++calls; }));
    engine.Step(3);
    EXPECT_EQ(c->updates, 1);
    // Operations are reached by name through the object and not through the frame hooks, so the
    // disabled component still answers.
    c->gameObject()->SendMessage("Ping");
    EXPECT_EQ(calls, 1);
}

TEST_F(Lifecycle, FindByNamePathAndTagSkipsInactive) {
    GameObject* init = GameObject::Create("Init");
    GameObject* loading = GameObject::Create("Loading", &init->transform());
    loading->SetTag("Player");
    EXPECT_EQ(GameObject::Find("Init/Loading"), loading);
    EXPECT_EQ(GameObject::Find("Loading"), loading);
    EXPECT_EQ(GameObject::FindWithTag("Player"), loading);
    // Loading itself is never set inactive. Hiding its parent is enough, because the global
    // lookups go by whether the object is active in the hierarchy.
    init->SetActive(false);
    EXPECT_EQ(GameObject::Find("Init/Loading"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
    EXPECT_EQ(init->transform().Find("Loading"), &loading->transform());  // child lookup sees inactive
}

TEST_F(Lifecycle, ScenesTearDownAllButSurvivors) {
    engine.scenes().Register(0, "Boot", [] {
        GameObject* keep = GameObject::Create("Keeper");
        GameObject::DontDestroyOnLoad(keep);
        GameObject::Create("BootOnly")->AddComponent<Probe>("boot");
    });
    engine.scenes().Register(1, "Start", [] { GameObject::Create("StartOnly"); });
    bool done = false;
    engine.scenes().LoadSceneAsync(0);
    engine.Step(5);
    auto op = engine.scenes().LoadSceneAsync(1);
    op->OnCompleted([&] { done = true; });
    // The request only starts the load; nothing is finished until the engine steps.
    EXPECT_FALSE(op->isDone());
    g_log.clear();
    engine.Step(5);
    EXPECT_TRUE(done);
    EXPECT_EQ(engine.scenes().activeScene(), 1);
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
    EXPECT_EQ(GameObject::Find("BootOnly"), nullptr);
    EXPECT_NE(GameObject::Find("StartOnly"), nullptr);
    // The step that swaps scenes must disable and destroy the boot object once each, in that
    // order.
    EXPECT_EQ(Teardowns(), (std::vector<std::string>{"boot.OnDisable", "boot.OnDestroy"}));
    // An index that was never registered fails in the call itself, not in a later step.
    EXPECT_THROW(engine.scenes().LoadSceneAsync(7), std::out_of_range);
}

TEST(Transforms, HierarchyKeepsWorldPoseAndEulerConvention) {
    Engine engine;
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    a->transform().SetPosition({10, 0, 0});
    // A turn of 90 about Y takes forward from +Z to +X, which fixes the direction of positive yaw.
    a->transform().SetEulerAngles({0, 90, 0});
    glm::vec3 fwd = a->transform().forward();
    EXPECT_NEAR(fwd.x, 1, 1e-5);
    EXPECT_NEAR(fwd.z, 0, 1e-5);
    b->transform().SetPosition({10, 0, 5});
    // SetParent without a second argument keeps the world pose and recomputes the local one.
    b->transform().SetParent(&a->transform());
    EXPECT_NEAR(glm::distance(b->transform().position(), glm::vec3(10, 0, 5)), 0, 1e-4);
    EXPECT_NEAR(b->transform().localPosition().x, -5, 1e-4);  // 5 ahead of A in world is to A's left
    // Checks that the two conversions undo each other with all three angles set, within a small
    // rounding error.
    glm::vec3 e = engine::QuatToEuler(engine::EulerToQuat({30, 45, 10}));
    EXPECT_NEAR(e.x, 30, 1e-3);
    EXPECT_NEAR(e.y, 45, 1e-3);
    EXPECT_NEAR(e.z, 10, 1e-3);
    b->transform().SetAsFirstSibling();
    GameObject* c = GameObject::Create("C", &a->transform());
    // B was made first sibling just before, so C must push it back to take index 0.
    c->transform().SetSiblingIndex(0);
    EXPECT_EQ(a->transform().GetChild(0), &c->transform());
}

#include <functional>
#include <glm/gtc/matrix_transform.hpp>

namespace {
// The world pose of `t` worked out from the local poses up the hierarchy, as the transform would
// without anything remembered.
glm::mat4 WorldFromScratch(const Transform& t) {
    // Scale applies first, then rotation, then translation, and the parent's matrix goes on the
    // left. The tests compare exactly, so doing the same sums in another order could fail them by
    // rounding alone.
    glm::mat4 local = glm::translate(glm::mat4(1), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                      glm::scale(glm::mat4(1), t.localScale());
    return t.parent() ? WorldFromScratch(*t.parent()) * local : local;
}
// A transform's own rotation and scale do not move its origin, so only the parent's matrix is
// applied, with w = 1 to include its translation.
glm::vec3 PositionFromScratch(const Transform& t) {
    return t.parent() ? glm::vec3(WorldFromScratch(*t.parent()) * glm::vec4(t.localPosition(), 1))
                      : t.localPosition();
}
// The parent's turn goes on the left, so it is applied after the local one. Scale plays no part.
glm::quat RotationFromScratch(const Transform& t) {
    return t.parent() ? RotationFromScratch(*t.parent()) * t.localRotation() : t.localRotation();
}
// Multiplied axis by axis with rotation left out, so it can differ from the true scaling in the
// matrix when a parent is turned or scaled unevenly. With a root of (2, 1, 3) and 1 everywhere
// below, the tip reads (2, 1, 3).
glm::vec3 ScaleFromScratch(const Transform& t) {
    return t.parent() ? ScaleFromScratch(*t.parent()) * t.localScale() : t.localScale();
}

// Counts notifications, so a test can tell no change from one change.
struct Moves : TransformWatcher {
    int count = 0;
    void OnTransformChanged() override { ++count; }
};
}  // namespace

TEST(Transforms, WorldPoseFollowsEveryChangeUpAndDownTheHierarchy) {
    Engine engine;
    // root > mid > leaf > tip, and a second root to move things to. Each case changes something and
    // then every transform's world pose must be what the local poses say, whichever parts of it were
    // asked for before (a part asked for once is kept until something above changes).
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid", &root->transform());
    GameObject* leaf = GameObject::Create("leaf", &mid->transform());
    GameObject* tip = GameObject::Create("tip", &leaf->transform());
    GameObject* other = GameObject::Create("other");
    const std::vector<Transform*> all = {&root->transform(), &mid->transform(), &leaf->transform(),
                                         &tip->transform(), &other->transform()};
    // Reads every part of every transform, including those the change should not touch. This also
    // leaves all parts remembered, so the next change has old values to throw away.
    auto check = [&](const char* what) {
        for (Transform* t : all) {
            const std::string name = std::string(what) + ": " + t->gameObject().name();
            const glm::mat4 m = WorldFromScratch(*t);
            EXPECT_EQ(t->localToWorldMatrix(), m) << name;
            EXPECT_EQ(t->position(), PositionFromScratch(*t)) << name;
            EXPECT_EQ(t->rotation(), RotationFromScratch(*t)) << name;
            EXPECT_EQ(t->lossyScale(), ScaleFromScratch(*t)) << name;
            EXPECT_EQ(t->worldToLocalMatrix(), glm::inverse(m)) << name;
        }
    };
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"the leaf moves",
         [&] {
             leaf->transform().SetLocalPosition({1, 2, 3});
         }},
        {"the root turns",
         [&] {
             root->transform().SetEulerAngles({0, 90, 0});
         }},
        {"only the tip's rotation was asked for, then the root turns",
         [&] {
             // This first turn drops what the last check left remembered. Then only the tip's
             // rotation is read, so the second turn must reach a tip that remembers its rotation
             // but not its other parts.
             root->transform().SetEulerAngles({0, 30, 0});
             (void)tip->transform().rotation();
             root->transform().SetEulerAngles({0, 45, 10});
         }},
        {"only the tip's scale was asked for, then the root grows",
         [&] {
             // The same for scale: if the second change missed the tip, it would still answer (1,
             // 2, 1) instead of (2, 1, 3).
             root->transform().SetLocalScale({1, 2, 1});
             (void)tip->transform().lossyScale();
             root->transform().SetLocalScale({2, 1, 3});
         }},
        {"the middle moves in world space",
         [&] {
             mid->transform().SetPosition({-4, 0, 6});
         }},
        {"the tip turns in world space",
         [&] {
             tip->transform().SetRotation(EulerToQuat({30, 0, 0}));
         }},
        {"the leaf moves to the other root", [&] { leaf->transform().SetParent(&other->transform()); }},
        {"the other root moves",
         [&] {
             // The leaf and tip now hang under this root, so they must follow it while root and
             // mid stay put.
             other->transform().SetPosition({7, 7, 7});
         }},
        {"the leaf comes back keeping its local pose",
         [&] { leaf->transform().SetParent(&mid->transform(), false); }},
        {"the old root moves",
         [&] {
             // The leaf is back under mid, so a change to this root must reach it and the tip
             // again.
             root->transform().Translate({1, 0, 0}, true);
         }},
    };
    check("at first");
    for (const Case& c : cases) {
        // Nothing is reset between cases; each change starts from the pose the earlier ones left.
        c.change();
        check(c.what);
    }

    // Setting what a transform already holds is no change: its watchers hear nothing.
    Moves moves;
    // The watcher sits on the tip while the changes are made to the leaf above it, so it also
    // shows that news of a change travels down.
    tip->transform().Watch(&moves);
    const glm::vec3 p = leaf->transform().localPosition();
    leaf->transform().SetLocalPosition(p);
    leaf->transform().SetLocalRotation(leaf->transform().localRotation());
    leaf->transform().SetLocalScale(leaf->transform().localScale());
    EXPECT_EQ(moves.count, 0);
    // There is no tolerance: a step of 0.001 on one axis counts as a change and is reported once.
    leaf->transform().SetLocalPosition(p + glm::vec3(0, 0.001f, 0));
    EXPECT_EQ(moves.count, 1);
    // The watcher is declared after the engine and is destroyed before it, so it must come off the
    // tip first.
    tip->transform().Unwatch(&moves);
    check("after a small move");
}

#include "platform/object/Prefabs.h"

TEST(PrefabFactories, InstantiateNamesClonesAndParents) {
    Engine engine;
    // The factory builds the object under the parent it is handed and returns its top object; the
    // "(Clone)" ending is not its doing.
    Prefabs::Register("Effect/Blood", [](Transform* parent) {
        GameObject* go = GameObject::Create("Blood", parent);
        GameObject::Create("Drops", &go->transform());
        return go;
    });
    GameObject* holder = GameObject::Create("Holder");
    GameObject* a = Prefabs::Instantiate("Effect/Blood", &holder->transform());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name(), "Blood(Clone)");
    EXPECT_EQ(a->transform().parent(), &holder->transform());
    EXPECT_NE(a->transform().Find("Drops"), nullptr);
    GameObject* b = Instantiate(*a);
    ASSERT_NE(b, nullptr);
    // Cloning a clone adds the ending again instead of keeping a single one.
    EXPECT_EQ(b->name(), "Blood(Clone)(Clone)");
    // An unregistered path gives null and does not throw, so callers have to check the result.
    EXPECT_EQ(Prefabs::Instantiate("Effect/Nothing"), nullptr);
    // Registrations are not tied to this test's engine, so they are removed by hand.
    Prefabs::Clear();
}

#include "platform/object/Guard.h"

TEST(FailingGameCode, IsReportedAndTheFrameGoesOn) {
    Engine engine;
    struct Faulty : Component {
        int updates = 0;
        void Update() override {
            // Counted before the throw, so reaching 10 shows that a component which fails is still
            // called on the next frame.
            ++updates;
            throw std::runtime_error("bad update");
        }
    };
    auto* faulty = GameObject::Create("Faulty")->AddComponent<Faulty>();
    auto* counter = GameObject::Create("Healthy")->AddComponent<Counter>();
    faulty->RegisterOperation("Boom", std::function<void()>([] { throw std::logic_error("bad event"); }));
    // The failure count is a running total, so the test compares against where it stood.
    int before = FailureCount();
    int afterTween = 0;
    DOValue(0, 1, 0.1f, [](float) { throw std::runtime_error("bad step"); }).OnComplete([&] {
        ++afterTween;
    });
    engine.scheduler().After(0.05f, [] { throw std::runtime_error("bad call"); });
    engine.Step(10);
    // Sent outside any frame, yet the exception is still caught and counted and does not reach the
    // test.
    faulty->gameObject()->SendMessage("Boom");
    EXPECT_EQ(faulty->updates, 10);
    EXPECT_EQ(counter->updates, 10);  // the component after the faulty one still runs
    EXPECT_EQ(afterTween, 0);         // a failing tween ends at its first failure
    // Ten failed updates, one tween step, one scheduled call and one message make 13.
    EXPECT_EQ(FailureCount() - before, 10 + 1 + 1 + 1);
}
