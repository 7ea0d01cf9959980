/*
 * Exercises small helpers of the game's core against a running engine: delayed calls, singletons,
 * switching objects on and off, adding components and the message bus's handling of destroyed
 * listeners. The fixture owns one engine per test, and time passes only when a test steps it.
 * Tests that destroy an object step the engine before they look at the effect.
 */
#include <gtest/gtest.h>

#include "core/ComponentExtension.h"
#include "core/MonoSigleton.h"
#include "core/MyTools.h"
#include "core/TimeManager.h"
#include "platform/engine/Engine.h"

namespace {

using engine::GameObject;

class HelpersTest : public ::testing::Test {
  protected:
    engine::Engine engine;
};

TEST_F(HelpersTest, DelayedCallRunsOnceAfterItsGameTimeDelay) {
    int calls = 0;
    TimeManager::DelayCallBack(0.5f, [&] { ++calls; });
    // 29 steps make about 0.483 s and two more about 0.517 s, so the check does not hang on how 30
    // rounded steps add up to 0.5. The 120 steps after that show that the call is not repeated.
    engine.Step(29, 1.0f / 60.0f);  // just under half a second
    EXPECT_EQ(calls, 0);
    engine.Step(2, 1.0f / 60.0f);
    EXPECT_EQ(calls, 1);
    engine.Step(120, 1.0f / 60.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(HelpersTest, DelayedCallOutlivesItsRequesterUnlessItNamesAnOwner) {
    GameObject* requester = GameObject::Create("Requester");
    int plain = 0, owned = 0;
    TimeManager::DelayCallBack(0.1f, [&] { ++plain; });
    TimeManager::DelayCallBack(
        0.1f, [&] { ++owned; }, engine::Ref<engine::Object>(requester));
    GameObject::Destroy(requester);
    // Twelve steps make 0.2 s, past the 0.1 s delay, so the owned call was dropped and is not
    // merely still waiting.
    engine.Step(12, 1.0f / 60.0f);
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(owned, 0);
}

// The type passes itself to its base, and the object made on demand bears the type's name.
struct AudioHub : MonoSigleton<AudioHub> {};

TEST_F(HelpersTest, SingletonIsCreatedOnDemandAndALaterCopyReplacesIt) {
    AudioHub* made = AudioHub::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name(), "AudioHub");
    EXPECT_EQ(made->gameObject()->scene(), -1);  // survives scene loads
    EXPECT_EQ(AudioHub::Instance(), made);

    GameObject* placed = GameObject::Create("PlacedHub");
    // Merely adding a second copy makes it the instance, and its object too is then kept across
    // scene loads.
    AudioHub* later = placed->AddComponent<AudioHub>();
    EXPECT_EQ(AudioHub::Instance(), later);
    EXPECT_EQ(placed->scene(), -1);
    engine.Step();
    EXPECT_NE(GameObject::Find("AudioHub"), nullptr);  // the earlier copy is not destroyed

    GameObject::Destroy(placed);
    engine.Step();
    AudioHub* again = AudioHub::Instance();  // the instance is gone: a new one is made
    EXPECT_NE(again, nullptr);
    // The first copy still exists but is not taken up again, so its pointer can be compared here
    // and the new instance must sit on another object.
    EXPECT_NE(again->gameObject(), made->gameObject());
}

TEST_F(HelpersTest, SetActiveFollowsEffectiveActivity) {
    struct Case {
        const char* what;
        // The first two are the objects' own flags before the call; childAfter is the child's own
        // flag after it, not whether it is visible.
        bool parentActive, childActive, request, childAfter;
    };
    // The request is weighed against effective activity. Under a hidden parent the child already
    // counts as hidden, so a hide leaves its own flag true, while a show differs from the
    // effective state and sets the flag even though the child stays unseen.
    const Case cases[] = {
        {"hide under hidden parent changes nothing", false, true, false, true},
        {"show under hidden parent sets own flag", false, false, true, true},
        {"show already shown", true, true, true, true},
        {"hide shown", true, true, false, false},
        {"show hidden", true, false, true, true},
        {"hide already hidden", true, false, false, false},
    };
    for (const Case& c : cases) {
        for (bool viaTransform : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (viaTransform ? " (transform)" : ""));
            GameObject* parent = GameObject::Create("Parent");
            GameObject* child = GameObject::Create("Child", &parent->transform());
            child->SetActive(c.childActive);
            parent->SetActive(c.parentActive);
            if (viaTransform)
                MyTools::SetActive(&child->transform(), c.request);
            else
                MyTools::SetActive(child, c.request);
            EXPECT_EQ(child->activeSelf(), c.childAfter);
            EXPECT_TRUE(parent->activeSelf() == c.parentActive);
            GameObject::Destroy(parent);
            engine.Step();
        }
    }
    // A bare nullptr would fit both the object and the transform overload, so the cast picks one.
    // A null object is passed over without an exception.
    EXPECT_NO_THROW(MyTools::SetActive(static_cast<GameObject*>(nullptr), true));
}

struct Marker : engine::Component {
    int value = 0;
    explicit Marker(int v = 0) : value(v) {}
};

TEST_F(HelpersTest, AddComponentGoesToTheOwnerOfTheComponent) {
    GameObject* go = GameObject::Create("Owner");
    Marker* first = go->AddComponent<Marker>();
    // The first component only serves to find its object; the 5 is handed on to the new
    // component's constructor.
    Marker* added = ComponentExtension::AddComponent<Marker>(first, 5);
    EXPECT_EQ(added->gameObject(), go);
    EXPECT_EQ(added->value, 5);
    // The new component stands beside the first of its type and does not replace it.
    EXPECT_EQ(go->GetComponents<Marker>().size(), 2u);
}

}  // namespace

#include "core/Messenger.h"

namespace {

struct Listener : engine::Component {
    int heard = 0;
    // The fraction is cut off, so the test broadcasts whole numbers.
    void Hear(float exp) { heard += static_cast<int>(exp); }
};

// Bind ties a handler to the component it calls, and For ties a free lambda to a component's life.
// Both of la's handlers hear only the first broadcast, so the lambda runs once, while lb hears 2
// and then 3, making 5.
TEST_F(HelpersTest, BusHandlersOfDestroyedComponentsAreSkipped) {
    Messenger::ClearAllDelegate();
    GameObject* a = GameObject::Create("Monster");
    GameObject* b = GameObject::Create("Monster");
    Listener* la = a->AddComponent<Listener>();
    Listener* lb = b->AddComponent<Listener>();
    int lambdaCalls = 0;
    Messenger::AddListener<float>("UpdatePlayerExp",
                                  CallBackDelegate::Callback<float>::Bind(la, &Listener::Hear));
    Messenger::AddListener<float>("UpdatePlayerExp",
                                  CallBackDelegate::Callback<float>::Bind(lb, &Listener::Hear));
    Messenger::AddListener<float>("UpdatePlayerExp",
                                  CallBackDelegate::Callback<float>::For(la, [&](float) { ++lambdaCalls; }));
    Messenger::Broadcast<float>("UpdatePlayerExp", 2.0f);
    GameObject::Destroy(a);
    engine.Step();
    Messenger::Broadcast<float>("UpdatePlayerExp", 3.0f);
    EXPECT_EQ(lb->heard, 5);
    EXPECT_EQ(lambdaCalls, 1);
    // The bus is static and the lambda refers to a local of this test, so it must be cleared
    // before the test returns.
    Messenger::ClearAllDelegate();
}

}  // namespace
