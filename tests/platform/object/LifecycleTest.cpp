// The order in which the engine calls components, and what survives what.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"

using namespace engine;

namespace {
std::vector<std::string> g_log;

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

struct OnlyStart : Component {
    int starts = 0;
    void Start() override { ++starts; }
};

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
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    g_log.clear();
    engine.Frame(0.02f);  // exactly one physics step
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, InactiveObjectAwakesWhenShownAndStartsOnce) {
    GameObject* parent = GameObject::Create("P");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("C", &parent->transform());
    auto* start = child->AddComponent<OnlyStart>();
    child->AddComponent<Probe>("c");
    engine.Step(2);
    EXPECT_TRUE(g_log.empty());
    EXPECT_EQ(start->starts, 0);
    parent->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    engine.Step(1);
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
    GameObject::Destroy(go);
    EXPECT_TRUE(ref);  // still there until the end of the frame
    g_log.clear();
    engine.Step(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(Teardowns(), (std::vector<std::string>{"k.OnDisable", "k.OnDestroy"}));
}

TEST_F(Lifecycle, DestroyDuringUpdateAndAddDuringUpdate) {
    struct Killer : Component {
        Ref<GameObject> victim;
        bool spawned = false;
        void Update() override {
            if (victim) GameObject::Destroy(victim.get());
            if (!spawned) {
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
    EXPECT_EQ(g_log, (std::vector<std::string>{"late.Awake", "late.OnEnable", "late.LateUpdate"}));
    g_log.clear();
    engine.Step(1);
    EXPECT_EQ(g_log[0], "late.Start");
    EXPECT_EQ(GameObject::Find("Victim"), nullptr);
}

TEST_F(Lifecycle, LongFrameRunsTheRightNumberOfPhysicsSteps) {
    auto* c = GameObject::Create("C")->AddComponent<Counter>();
    struct Case {
        float frame;
        int steps;
    };
    // A stall counts as at most a third of a second of game time: 0.333 s plus the 0.013 s left over.
    for (Case k : {Case{0.1f, 5}, Case{1.0f / 60, 0}, Case{1.0f / 60, 1}, Case{2.0f, 17}}) {
        int before = c->fixed;
        engine.Frame(k.frame);
        EXPECT_EQ(c->fixed - before, k.steps) << "frame " << k.frame;
    }
    // Time scale 0: frames go on, physics stops.
    Time::SetTimeScale(0);
    int before = c->fixed, updates = c->updates;
    engine.Step(10);
    EXPECT_EQ(c->fixed, before);
    EXPECT_EQ(c->updates, updates + 10);
}

TEST_F(Lifecycle, DisabledComponentSkipsHooksButKeepsOperations) {
    auto* c = GameObject::Create("C")->AddComponent<Counter>();
    engine.Step(1);
    c->SetEnabled(false);
    int calls = 0;
    c->RegisterOperation("Ping", std::function<void()>([&] { ++calls; }));
    engine.Step(3);
    EXPECT_EQ(c->updates, 1);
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
    EXPECT_FALSE(op->isDone());
    g_log.clear();
    engine.Step(5);
    EXPECT_TRUE(done);
    EXPECT_EQ(engine.scenes().activeScene(), 1);
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
    EXPECT_EQ(GameObject::Find("BootOnly"), nullptr);
    EXPECT_NE(GameObject::Find("StartOnly"), nullptr);
    EXPECT_EQ(Teardowns(), (std::vector<std::string>{"boot.OnDisable", "boot.OnDestroy"}));
    EXPECT_THROW(engine.scenes().LoadSceneAsync(7), std::out_of_range);
}

TEST(Transforms, HierarchyKeepsWorldPoseAndEulerConvention) {
    Engine engine;
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    a->transform().SetPosition({10, 0, 0});
    a->transform().SetEulerAngles({0, 90, 0});
    glm::vec3 fwd = a->transform().forward();
    EXPECT_NEAR(fwd.x, 1, 1e-5);
    EXPECT_NEAR(fwd.z, 0, 1e-5);
    b->transform().SetPosition({10, 0, 5});
    b->transform().SetParent(&a->transform());
    EXPECT_NEAR(glm::distance(b->transform().position(), glm::vec3(10, 0, 5)), 0, 1e-4);
    EXPECT_NEAR(b->transform().localPosition().x, -5, 1e-4);  // 5 ahead of A in world is to A's left
    glm::vec3 e = engine::QuatToEuler(engine::EulerToQuat({30, 45, 10}));
    EXPECT_NEAR(e.x, 30, 1e-3);
    EXPECT_NEAR(e.y, 45, 1e-3);
    EXPECT_NEAR(e.z, 10, 1e-3);
    b->transform().SetAsFirstSibling();
    GameObject* c = GameObject::Create("C", &a->transform());
    c->transform().SetSiblingIndex(0);
    EXPECT_EQ(a->transform().GetChild(0), &c->transform());
}

#include "platform/object/Prefabs.h"

TEST(PrefabFactories, InstantiateNamesClonesAndParents) {
    Engine engine;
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
    EXPECT_EQ(b->name(), "Blood(Clone)(Clone)");
    EXPECT_EQ(Prefabs::Instantiate("Effect/Nothing"), nullptr);
    Prefabs::Clear();
}

#include "platform/object/Guard.h"

TEST(FailingGameCode, IsReportedAndTheFrameGoesOn) {
    Engine engine;
    struct Faulty : Component {
        int updates = 0;
        void Update() override {
            ++updates;
            throw std::runtime_error("bad update");
        }
    };
    auto* faulty = GameObject::Create("Faulty")->AddComponent<Faulty>();
    auto* counter = GameObject::Create("Healthy")->AddComponent<Counter>();
    faulty->RegisterOperation("Boom", std::function<void()>([] { throw std::logic_error("bad event"); }));
    int before = FailureCount();
    int afterTween = 0;
    DOValue(0, 1, 0.1f, [](float) { throw std::runtime_error("bad step"); }).OnComplete([&] {
        ++afterTween;
    });
    engine.scheduler().After(0.05f, [] { throw std::runtime_error("bad call"); });
    engine.Step(10);
    faulty->gameObject()->SendMessage("Boom");
    EXPECT_EQ(faulty->updates, 10);
    EXPECT_EQ(counter->updates, 10);  // the component after the faulty one still runs
    EXPECT_EQ(afterTween, 0);         // a failing tween ends at its first failure
    EXPECT_EQ(FailureCount() - before, 10 + 1 + 1 + 1);
}
