// The online reward box in the world, the unlock switch and the stages of a multi-stage skill effect.
#include <vector>

#include "MenuWorld.h"
#include "content/tables/TableLoader.h"
#include "core/Messenger.h"
#include "menus/MultPlay.h"
#include "menus/RewardUnLock.h"
#include "menus/TimerReward.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace {

// Drives a countdown reward, a saved unlock and a staged effect through their public fields and
// checks what the player would see. The reward tests play in a whole menu world: the fixture
// enters it, fetches the box and records the experience messages sent, while direct timer calls
// replace minutes of waiting. The other tests need just an engine and an in-memory store, which
// must be in place before the components read their keys. Saved integers are the link there: they
// decide whether an item is enabled and whether later stages appear.
TEST(OnlineRewardClock, ReadsInMinutesAndTwoDigitSeconds) {
    struct Case {
        int seconds;
        const char* text;
    } cases[] = {{299, "4分59秒"}, {65, "1分05秒"}, {9, "0分09秒"},
                 {60, "1分00秒"},  {0, "0分0秒"},   {-3, "0分0秒"}};
    // 299 is 4 x 60 + 59. Seconds are padded to two digits while time is left, as in 9, but zero
    // and negative counts both read with a single 0.
    for (const Case& c : cases) EXPECT_EQ(TimerReward::NumberToMinute(c.seconds), c.text) << c.seconds;
}

class OnlineReward : public MenuWorld {
  protected:
    // Hides the base version to fetch the box again for each visit, since the pointer belongs to
    // the world just entered. A second visit adds a second listener, so a single grant is counted
    // once only if the earlier listener went with its world.
    void EnterWorld(int lv) {
        MenuWorld::EnterWorld(lv);
        box = Path("Canvas/OnlineReward")->GetComponent<TimerReward>();
        Messenger::AddListener<float>("UpdatePlayerExp", [this](float exp) { granted.push_back(exp); });
    }
    // One call takes one second off the count, and no engine time passes.
    void Tick(int times) {
        for (int i = 0; i < times; ++i) box->TimerUpdate();
    }
    TimerReward* box = nullptr;
    std::vector<float> granted;
};

TEST_F(OnlineReward, CountsDownFiveMinutesAndATapBeforeThenOnlyTips) {
    EnterWorld(1);
    const int start = box->finishTime;
    // The bound is one below 300 because a second may already have been counted during entry.
    EXPECT_GE(start, 299);  // a fresh five minutes each time the world starts
    Run(10.0f);
    EXPECT_EQ(box->finishTime, start - 10);
    EXPECT_EQ(box->Time->text(), TimerReward::NumberToMinute(start - 10));
    Tick(box->finishTime - 1);
    ASSERT_EQ(box->finishTime, 1);
    // With one second left the tap is refused but still logged for analytics, and it must not
    // touch the count.
    Click("Canvas/OnlineReward/UnopenBox");
    EXPECT_EQ(Tip(), "在线奖励时间未到, 请耐心等待哦");
    EXPECT_EQ(box->finishTime, 1);
    EXPECT_FALSE(Shown("Canvas/ReceivePanel"));
    EXPECT_NE(Analytics().find("clickReward"), std::string::npos);
    // One call uses up the last second; the other shows that a further call leaves the box open.
    Tick(2);
    EXPECT_TRUE(box->IsOpen());
    EXPECT_TRUE(box->shines->activeSelf());
    EXPECT_EQ(box->UnopenBox->sprite, box->openSprite);
    EXPECT_EQ(box->Time->text(), "点击领取");
}

TEST_F(OnlineReward, EachChoiceGrantsOnceAndTheDoubleIsTwiceTheSameDraw) {
    struct Case {
        int lv;
        const char* button;
        float factor;
    } cases[] = {{1, "NormalGetBtn", 1}, {60, "DoubleGetBtn", 2}};
    for (const Case& c : cases) {
        EnterWorld(c.lv);
        // Enough calls for a full wait; any second already counted during entry just makes some of
        // them surplus.
        Tick(300);
        Click("Canvas/OnlineReward/UnopenBox");
        ASSERT_TRUE(Shown("Canvas/ReceivePanel"));
        // Kept before the choice is made, so that the grant is compared with the draw the panel
        // showed. At level 60 it lies between 2400 and 3600.
        const float exp = box->RewardExp;
        EXPECT_GE(exp, 40.0f * c.lv);
        EXPECT_LE(exp, 60.0f * c.lv);
        EXPECT_EQ(box->RewardPanelText->text(), "获得 " + std::to_string(int(exp)) + " 经验");
        // The box closes and counts again from five minutes.
        EXPECT_EQ(box->finishTime, TimerReward::kWaitSeconds);
        EXPECT_EQ(box->UnopenBox->sprite, box->closeSprite);
        EXPECT_FALSE(box->shines->activeSelf());
        Click(std::string("Canvas/ReceivePanel/Frame/") + c.button);
        ASSERT_EQ(granted.size(), 1u) << c.button;
        // A draw of 3000 must arrive as 3000 from the normal button and as 6000 from the double
        // one, in a single message.
        EXPECT_FLOAT_EQ(granted[0], c.factor * exp);
        EXPECT_FALSE(Shown("Canvas/ReceivePanel"));
        EXPECT_FALSE(PlayerCtrl::isGod);
        granted.clear();
        Quit();
    }
}

// The switch and the stages on their own, in a bare engine with a store.
class SmallRewards : public ::testing::Test {
  protected:
    void SetUp() override {
        prefs = engine::MakeMemoryPrefs();
        engine::SetPrefs(prefs.get());
        TableLoader::RegisterAll();
        eng = std::make_unique<engine::Engine>();
    }
    // The engine goes first, while the store is still installed, and the global pointer is cleared
    // before the fixture frees the store.
    void TearDown() override {
        eng.reset();
        engine::SetPrefs(nullptr);
    }
    std::unique_ptr<engine::PrefStore> prefs;
    std::unique_ptr<engine::Engine> eng;
};

// A stand-in for the item a switch enables.
class Item : public engine::Component {};

TEST_F(SmallRewards, AnUnlockSwitchEnablesItsItemOnceItsKeyIsSet) {
    prefs->SetInt("GoldenHorn", 1);  // set in an earlier run
    for (const char* name : {"GoldenHorn", "JadeScale"}) {
        engine::GameObject* parent = engine::GameObject::Create(name);
        // The switch is given no key of its own: the name of its parent is the key it reads and
        // writes.
        engine::GameObject* go = engine::GameObject::Create("Switch", &parent->transform());
        auto* item = go->AddComponent<Item>();
        // Starts disabled, so an enabled item later can only be the work of the switch.
        item->SetEnabled(false);
        auto* button =
            engine::GameObject::Create("AdToUnLock", &go->transform())->AddComponent<engine::Button>();
        auto* unlock = go->AddComponent<RewardUnLock>();
        unlock->Items = item;
        unlock->AdToUnLock = button;
    }
    eng->Step(1);
    // The item and the button are opposites: an unlocked item hides the button that offers it.
    auto check = [](const char* name, bool unlocked) {
        auto* go = engine::GameObject::Find(name)->transform().Find("Switch");
        EXPECT_EQ(go->gameObject().GetComponent<Item>()->enabled(), unlocked) << name;
        EXPECT_EQ(go->Find("AdToUnLock")->gameObject().activeSelf(), !unlocked) << name;
    };
    check("GoldenHorn", true);
    check("JadeScale", false);
    engine::GameObject::Find("JadeScale")
        ->transform()
        .Find("Switch/AdToUnLock")
        ->gameObject()
        .GetComponent<engine::Button>()
        ->Press();
    // The key is stored by the press itself, before another frame runs.
    EXPECT_EQ(prefs->GetInt("JadeScale", 0), 1);
    eng->Step(1);
    check("JadeScale", true);
}

TEST_F(SmallRewards, SkillStagesFollowEachOtherExceptForTheXuanwu) {
    struct Case {
        int monsterId;
        bool stages;
    } cases[] = {{0, true}, {MultPlay::kXuanwu, false}};
    for (const Case& c : cases) {
        prefs->SetInt("monsterId", c.monsterId);
        engine::GameObject* effect = engine::GameObject::Create("Effect");
        // Kept inactive while it is built, so that activation finds the list of stages complete.
        effect->SetActive(false);
        auto* play = effect->AddComponent<MultPlay>();
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* stage =
                engine::GameObject::Create("Stage" + std::to_string(i), &effect->transform());
            stage->SetActive(false);
            play->SkillCounts.emplace_back(stage);
        }
        auto shown = [&] {
            std::vector<bool> s;
            for (auto& st : play->SkillCounts) s.push_back(st->activeSelf());
            return s;
        };
        // The first stage shows on activation, without a frame in between.
        effect->SetActive(true);
        EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
        eng->RunFor(0.35f);
        EXPECT_EQ(shown(), (std::vector<bool>{true, c.stages, false})) << c.monsterId;
        eng->RunFor(0.3f);
        EXPECT_EQ(shown(), (std::vector<bool>{true, c.stages, c.stages})) << c.monsterId;
        // By 2.65 s the staged effect has hidden its last stage, whereas the Xuanwu's single stage
        // stays on.
        eng->RunFor(2.0f);
        EXPECT_EQ(shown(), (std::vector<bool>{!c.stages, false, false})) << c.monsterId;
        engine::GameObject::Destroy(effect);
        eng->Step(1);
    }
}

}  // namespace
