// Hooks that change the very thing the engine is walking: their own object, its parent, its
// components, the scene being torn down.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"

using namespace engine;

namespace {
// Shared by all Hooked components, in call order. The fixture empties it before each test.
std::vector<std::string> g_edgeLog;

// Logs its hooks and runs an action from the chosen one.
struct Hooked : Component {
    // Goes before the hook name in the log, so ids must be unique where a test counts entries by
    // id.
    std::string id;
    std::function<void(Hooked&)> onAwake, onEnable, onDisable, onDestroy;
    explicit Hooked(std::string i) : id(std::move(i)) {}
    void Awake() override { Log("Awake", onAwake); }
    void OnEnable() override { Log("OnEnable", onEnable); }
    void OnDisable() override { Log("OnDisable", onDisable); }
    void OnDestroy() override { Log("OnDestroy", onDestroy); }
    void Log(const char* hook, std::function<void(Hooked&)>& action) {
        // Logged before the action runs, so hooks that the action sets off appear after the hook
        // that caused them.
        g_edgeLog.push_back(id + "." + hook);
        if (action) {
            auto a = std::move(action);  // once
            a(*this);
        }
    }
};

// GameObject::Create is not told which engine to use, so the fixture holds one for the whole test.
class LifecycleEdges : public ::testing::Test {
  protected:
    void SetUp() override { g_edgeLog.clear(); }
    Engine engine;
};
}  // namespace

TEST_F(LifecycleEdges, ComponentsAddedDuringTeardownAreTornDownToo) {
    // Enough components that adding more moves the object's component list in memory.
    GameObject* go = GameObject::Create("Go");
    GameObject* child = GameObject::Create("Child", &go->transform());
    // Go grows from 5 components to 13 while it is being disabled, and Child from 1 to 9 while it
    // is being destroyed, so a walk that held on to the old list would break.
    for (int i = 0; i < 5; ++i) go->AddComponent<Hooked>(std::string("g") + std::to_string(i));
    go->GetComponent<Hooked>()->onDisable = [](Hooked& h) {
        for (int i = 0; i < 8; ++i)
            h.gameObject()->AddComponent<Hooked>(std::string("late") + std::to_string(i));
    };
    auto* c = child->AddComponent<Hooked>("c");
    c->onDestroy = [](Hooked& h) {
        for (int i = 0; i < 8; ++i) h.gameObject()->AddComponent<Hooked>("clate" + std::to_string(i));
    };
    Ref<GameObject> ref(go);
    GameObject::Destroy(go);
    // Destroy only asks for the removal; this step carries it out, together with the hooks that
    // add more components.
    engine.Step(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(engine.world().objectCount(), 0u);
    // Every component that woke also went through OnDisable and OnDestroy.
    for (const std::string& e : g_edgeLog) {
        // ".Awake" is six characters long. The size test comes first because size() - 6 would wrap
        // around on a shorter entry.
        if (e.size() < 6 || e.substr(e.size() - 6) != ".Awake") continue;
        std::string id = e.substr(0, e.size() - 6);
        // OnDestroy must come exactly once. OnEnable and OnDisable need only match, so a component
        // that woke but was never enabled passes with none of either.
        EXPECT_EQ(std::count(g_edgeLog.begin(), g_edgeLog.end(), id + ".OnDestroy"), 1) << id;
        EXPECT_EQ(std::count(g_edgeLog.begin(), g_edgeLog.end(), id + ".OnEnable"),
                  std::count(g_edgeLog.begin(), g_edgeLog.end(), id + ".OnDisable"))
            << id;
    }
}

TEST_F(LifecycleEdges, AHookThatHidesTheRootStopsTheRestWaking) {
    // Shown together: A's Awake hides the root, so B (a later sibling) must not wake while hidden.
    GameObject* root = GameObject::Create("Root");
    root->SetActive(false);
    GameObject* a = GameObject::Create("A", &root->transform());
    GameObject* b = GameObject::Create("B", &root->transform());
    // The hook calls SetActive(false) from inside the outer SetActive(true). A has woken by then
    // but must not be enabled, because its root is hidden again, so a.Awake is the only entry.
    a->AddComponent<Hooked>("a")->onAwake = [root](Hooked&) { root->SetActive(false); };
    b->AddComponent<Hooked>("b");
    root->SetActive(true);
    EXPECT_EQ(g_edgeLog, (std::vector<std::string>{"a.Awake"}));
    g_edgeLog.clear();
    root->SetActive(true);
    // A does not wake a second time. Its action was used up by the first showing, so the root
    // stays visible and the walk now reaches B.
    EXPECT_EQ(g_edgeLog, (std::vector<std::string>{"a.OnEnable", "b.Awake", "b.OnEnable"}));
}

TEST_F(LifecycleEdges, ASiblingMovedOutDuringHidingStaysLive) {
    // A's OnDisable moves B to an active root: B is still shown and must keep running.
    GameObject* root = GameObject::Create("Root");
    GameObject* a = GameObject::Create("A", &root->transform());
    GameObject* b = GameObject::Create("B", &root->transform());
    a->AddComponent<Hooked>("a")->onDisable = [b](Hooked&) { b->transform().SetParent(nullptr); };
    auto* hb = b->AddComponent<Hooked>("b");
    // The objects were active when their components were added, so the log already holds their
    // waking; only the hiding is of interest.
    g_edgeLog.clear();
    root->SetActive(false);
    EXPECT_TRUE(b->activeInHierarchy());
    EXPECT_TRUE(hb->isActiveAndEnabled());
    // B has no entry at all: it was neither disabled with the old root nor enabled again after the
    // move.
    EXPECT_EQ(g_edgeLog, (std::vector<std::string>{"a.OnDisable"}));
}

TEST_F(LifecycleEdges, ReparentingUnderAnInactiveParentDuringAwake) {
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    GameObject* root = GameObject::Create("Root");
    root->SetActive(false);
    GameObject* a = GameObject::Create("A", &root->transform());
    GameObject* b = GameObject::Create("B", &root->transform());
    // While the root is being shown, B leaves for a parent that is still hidden. A goes on to its
    // OnEnable, but B must stay asleep although the walk began with B under the root.
    a->AddComponent<Hooked>("a")->onAwake = [b, hidden](Hooked&) {
        b->transform().SetParent(&hidden->transform());
    };
    b->AddComponent<Hooked>("b");
    root->SetActive(true);
    EXPECT_EQ(g_edgeLog, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    g_edgeLog.clear();
    hidden->SetActive(true);
    // B gets its first Awake only here, which shows that the interrupted showing had not marked it
    // as awake.
    EXPECT_EQ(g_edgeLog, (std::vector<std::string>{"b.Awake", "b.OnEnable"}));
}

TEST_F(LifecycleEdges, ObjectsMadeWhileASceneIsTornDownGoWithIt) {
    engine.scenes().Register(0, "One", [] {
        // The spawner's OnDestroy runs while scene 0 is being taken down, so the object it makes
        // belongs to the outgoing scene and must not turn up in scene 1.
        GameObject::Create("Spawner")->AddComponent<Hooked>("s")->onDestroy = [](Hooked&) {
            GameObject::Create("Leftover")->AddComponent<Hooked>("left");
        };
    });
    engine.scenes().Register(1, "Two", [] { GameObject::Create("TwoOnly"); });
    engine.scenes().LoadScene(0);
    engine.Step(1);
    engine.scenes().LoadScene(1);
    engine.Step(1);
    EXPECT_EQ(engine.scenes().activeScene(), 1);
    EXPECT_EQ(GameObject::Find("Spawner"), nullptr);
    EXPECT_EQ(GameObject::Find("Leftover"), nullptr);
    EXPECT_NE(GameObject::Find("TwoOnly"), nullptr);
    // One OnDestroy shows that the leftover was taken down by its hooks, not just dropped from
    // lookup.
    EXPECT_EQ(std::count(g_edgeLog.begin(), g_edgeLog.end(), "left.OnDestroy"), 1);
}

TEST_F(LifecycleEdges, ALoadAskedForDuringALoadCompletesBoth) {
    engine.scenes().Register(0, "One", [] { GameObject::Create("OneOnly"); });
    engine.scenes().Register(1, "Two", [] { GameObject::Create("TwoOnly"); });
    std::vector<std::string> done;
    auto first = engine.scenes().LoadSceneAsync(0);
    first->OnCompleted([&] { done.push_back("first"); });
    engine.Step(1);
    auto second = engine.scenes().LoadSceneAsync(1);
    // Added to the first request after the second was asked for. It must still run, and before the
    // second request's callback.
    first->OnCompleted([&] { done.push_back("first, asked late"); });
    second->OnCompleted([&] { done.push_back("second"); });
    engine.Step(10);
    EXPECT_EQ(engine.scenes().activeScene(), 1);
    EXPECT_EQ(GameObject::Find("OneOnly"), nullptr);
    EXPECT_TRUE(first->isDone());  // a script polling the first request is not left waiting
    EXPECT_TRUE(second->isDone());
    EXPECT_EQ(done, (std::vector<std::string>{"first", "first, asked late", "second"}));
}
