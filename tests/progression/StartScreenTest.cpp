// The start scene played through the console as a player would: first play (start, draw, hatch,
// start game), a later launch, and the egg choice after a rebirth.
#include <algorithm>
#include <string>
#include <vector>

#include "flow/LevelMgr.h"
#include "flow/MusicManager.h"
#include "flow/OtherSetting.h"
#include "host/ADManager.h"
#include "menus/RotaryTablePanel.h"
#include "platform/audio/AudioClipRegistry.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/Material.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/HatchEgg.h"
#include "progression/PlayerTable.h"
#include "progression/UiManager.h"
#include "support/GameFixture.h"

using engine::Prefs;

namespace {
// Plays the start scene in a whole headless game, by console clicks and simulated seconds, and
// checks the outcome in the object tree, the stored preferences and the analytics log. Boot
// launches the game and runs it until scene 1 is active; Click then presses a button and fails if
// the console counted an error, while Shown and Beast read what stands in the scene. Two of the
// tests boot twice: the first run writes preferences, Quit leaves them on disk, and the second
// Boot starts from them. The placement test needs no game, since it calls only static functions of
// UiManager.
class StartScreen : public GameFixture {
  protected:
    // Boots into the start scene (the boot fade takes a second and the load a few frames).
    void Boot(std::function<void(engine::AppOptions&)> configure = {}) {
        Launch(std::move(configure));
        app->console().echo = false;
        Run(2.2f);
        // A failed ASSERT returns from Boot only, and it compiles only in a function returning
        // void, so Boot and Click cannot hand back a value.
        ASSERT_EQ(engine().scenes().activeScene(), 1);
        ASSERT_NE(UiManager::Instance, nullptr);
    }
    bool Shown(const std::string& path) {
        // A path that does not exist and an object switched off by an inactive parent both give
        // false, so a check that something is hidden says nothing about whether the path is
        // spelled right.
        engine::GameObject* go = engine::Console::FindAnyByPath(path);
        return go && go->activeInHierarchy();
    }
    void Click(const std::string& path) {
        // The console reports a failed command by raising its error count. Comparing with the
        // count before the click, not with zero, keeps Click usable after errors a test caused on
        // purpose, as the first-play test does.
        const int before = app->console().errors();
        Console("click " + path);
        ASSERT_EQ(app->console().errors(), before) << "click " << path << " failed";
    }
    // Positions of the analytics events in the log, in order of `names` (npos when absent).
    std::vector<std::size_t> EventPositions(const std::vector<std::string>& names) {
        // The quotes are part of the search, so a name matches only as a whole JSON string:
        // "clickStart" is not found inside "clickStartHatch". Each position is that of the first
        // occurrence.
        const std::string log = Analytics();
        std::vector<std::size_t> at;
        for (const auto& n : names) at.push_back(log.find("\"" + n + "\""));
        return at;
    }
    engine::GameObject* Beast() {
        // The beast is the first child of ModelNode. With no node or no child the result is null,
        // so callers assert on it before reading the model.
        engine::GameObject* node = UiManager::Instance->ModelNode.get();
        return node && node->transform().childCount() ? &node->transform().GetChild(0)->gameObject()
                                                      : nullptr;
    }
};
}  // namespace

TEST(StartScreenPlacement, BeastsStandWhereTheirNameSays) {
    struct Case {
        const char* name;
        glm::vec3 at;
        float scale;
    };
    // The keys carry the "(Clone)" suffix because the functions are asked with the name of the
    // spawned object, not of the table row. The comparisons are exact, so a changed position or
    // scale must be changed here too.
    for (Case c : {Case{"爪蛙(Clone)", {1.25f, 0, 1.34f}, 20}, Case{"巨鲲(Clone)", {0, 4, 0}, 4},
                   Case{"猪刚鬣(Clone)", {1.06f, 0, 0.67f}, 4}, Case{"白鵺(Clone)", {0, 0, 0}, 4},
                   Case{"寄居蟹(Clone)", {0, 0, 0}, 10}, Case{"精卫(Clone)", {0, -4, -2}, 4},
                   Case{"仙羊(Clone)", {0, 0, -2}, 4}}) {
        EXPECT_EQ(UiManager::ModelPosition(c.name), c.at) << c.name;
        EXPECT_EQ(UiManager::ModelScale(c.name), c.scale) << c.name;
    }
}

// One continuous session, in which each step relies on the state left by the one before. The egg
// and the beast are read back from the game instead of being written into the test, so it holds
// for whichever ones come up.
TEST_F(StartScreen, FirstPlayDrawsHatchesAndEntersTheWorld) {
    Boot();
    EXPECT_TRUE(Shown("Canvas/StartPanel"));
    EXPECT_FALSE(Shown("Canvas/DrawPanel"));
    EXPECT_FALSE(Shown("Canvas/StartGameBtn"));
    // This resting label has no space before the percent sign, while the label during hatching,
    // compared further down, has one.
    EXPECT_EQ(UiManager::Instance->tips->text(), "当前孵化进度:0%");
    // The sky turns one degree a game second from 73.
    HatchEgg* display = UiManager::Instance->DrawPanel->hatchEgg.get();
    ASSERT_NE(display, nullptr);
    const float v0 = display->v;
    Run(1.0f);
    // At one degree a second, the tolerance of 0.03 degrees allows for 0.03 s of difference in the
    // time stepped.
    EXPECT_NEAR(display->v - v0, 1.0f, 0.03f);
    EXPECT_FLOAT_EQ(display->skybox->GetFloat("_Rotation"), display->v);

    Click("Canvas/StartPanel/StartBtn");
    EXPECT_EQ(Prefs().GetInt("firstTimeEnterGame", 0), 1);
    EXPECT_FALSE(Shown("Canvas/StartPanel"));
    EXPECT_TRUE(Shown("Canvas/DrawPanel"));
    // A start button that already hid its panel cannot be pressed again.
    Console("click Canvas/StartPanel/StartBtn");
    // These two commands go through Console because Click would fail the test on the expected
    // error. The totals 1 and 2 are absolute, so they hold only while no earlier command in this
    // test has failed.
    EXPECT_EQ(app->console().errors(), 1);
    Console("click Canvas/Nowhere");
    EXPECT_EQ(app->console().errors(), 2);

    Run(0.5f);
    Click("Canvas/DrawPanel/drawBtn");
    // The prize is read right after the press, before the draw has ended. The saved EggId, the
    // sprite and the displayed egg are later compared with it, so the result must be settled at
    // the press and not change during the draw.
    const int drawn = UiManager::Instance->DrawPanel->rewardIndex;
    Run(7.0f);
    ASSERT_TRUE(UiManager::Instance->DrawPanel->DrawEnd());
    Run(2.2f);
    EXPECT_TRUE(Shown("Canvas/LuckyGetPanel"));
    EXPECT_EQ(Prefs().GetInt("EggId", -1), drawn);
    EXPECT_EQ(UiManager::Instance->LuckyGetEggImg->sprite, UiManager::Instance->EggSprites[drawn]);
    EXPECT_TRUE(display->Eggs[drawn]->activeSelf());

    Click("Canvas/LuckyGetPanel/StartHatchBtn");
    EXPECT_FALSE(Shown("Canvas/LuckyGetPanel"));
    EXPECT_FALSE(Shown("Canvas/DrawPanel"));
    EXPECT_TRUE(Shown("Canvas/HatchPanel"));
    EXPECT_TRUE(display->HatchEffect->activeSelf());
    EXPECT_EQ(Prefs().GetInt("GameOver", -1), 0);
    // The waits are taken from the tuning table, so the test follows a change of HatchTime.
    const float hatchTime = OtherSetting::Instance().HatchTime;
    Run(hatchTime * 0.5f);
    const std::string text = UiManager::Instance->tips->text();
    // The cast drops the fraction, as the label must: a fill of 0.507 gives 50. No frame runs
    // between reading the label and reading the fill, so the two belong to the same moment.
    const int percent = static_cast<int>(UiManager::Instance->HatchProgress->fillAmount * 100);
    EXPECT_EQ(text, "当前孵化进度:" + std::to_string(percent) + " %");
    EXPECT_GT(percent, 30);
    EXPECT_LT(percent, 70);
    // Half way through there is no beast yet. The flag may be saved only when hatching ends, which
    // the next step checks.
    EXPECT_EQ(Prefs().GetInt("isHaveRole", 0), 0);

    Run(hatchTime * 0.5f + 0.1f);
    EXPECT_EQ(Prefs().GetInt("isHaveRole", 0), 1);
    EXPECT_FALSE(Shown("Canvas/HatchPanel/ProgressGroup"));
    EXPECT_FALSE(display->HatchEffect->activeSelf());
    for (auto& egg : display->Eggs) EXPECT_FALSE(egg->activeSelf());
    // A random lowest-rank beast with its base values, rising on the pedestal.
    PlayerTable& player = PlayerTable::Instance();
    EXPECT_EQ(static_cast<int>(player.stateType), 0);
    // The row is looked up by the id the player was given, in rank 0, so the checks of the base
    // values fit any beast of that rank.
    const MonsterData* beast = player.GetMonsterData(0, player.monsterId);
    ASSERT_NE(beast, nullptr);
    EXPECT_FLOAT_EQ(player.hp, beast->hp);
    EXPECT_FLOAT_EQ(player.maxHp, beast->hp);
    EXPECT_FLOAT_EQ(player.atkValue, beast->atkValue);
    EXPECT_FLOAT_EQ(player.def, beast->def);
    EXPECT_EQ(static_cast<int>(player.lv), 1);
    engine::GameObject* model = Beast();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->name(), beast->name + "(Clone)");
    // The position must be final as soon as the beast appears. Its scale is compared only after
    // another 2.8 s, when it has finished growing.
    EXPECT_EQ(model->transform().localPosition(), UiManager::ModelPosition(model->name()));
    EXPECT_FALSE(Shown("Canvas/StartGameBtn"));  // shown once the rim shine has faded
    Run(2.8f);
    EXPECT_EQ(model->transform().localScale(), glm::vec3(UiManager::ModelScale(model->name())));
    EXPECT_TRUE(Shown("Canvas/StartGameBtn"));
    EXPECT_FLOAT_EQ(UiManager::Instance->HatchProgress->fillAmount, 0);

    Click("Canvas/StartGameBtn");
    EXPECT_TRUE(Shown("Canvas/LoadingPanel"));
    // A story and a tip of the tuning asset.
    const OtherSetting& tuning = OtherSetting::Instance();
    const std::string story =
        engine::Console::FindAnyByPath("Canvas/LoadingPanel/title")->GetComponent<engine::Text>()->text();
    const std::string tip =
        engine::Console::FindAnyByPath("Canvas/LoadingPanel/tip")->GetComponent<engine::Text>()->text();
    EXPECT_NE(std::find(tuning.Stories.begin(), tuning.Stories.end(), story), tuning.Stories.end()) << story;
    // rfind with position 0 tests for a prefix. "Tips:" is five characters long, so substr(5)
    // below leaves the bare tip to look up in the table.
    ASSERT_EQ(tip.rfind("Tips:", 0), 0u) << tip;
    EXPECT_NE(std::find(tuning.Tips.begin(), tuning.Tips.end(), tip.substr(5)), tuning.Tips.end()) << tip;
    // The bar fills over 1 to 2.5 s, then the screen fades to black and the world loads behind it.
    Run(0.9f);
    EXPECT_LT(UiManager::Instance->Progress->fillAmount, 1.0f);
    // The fill time varies, so the game is stepped frame by frame and the loop ends on the frame
    // that fills the bar. The waits after it are counted from that frame. The cap of 120 frames
    // makes a stuck bar fail the assertion instead of looping forever.
    for (int frame = 0; frame < 120 && UiManager::Instance->Progress->fillAmount < 1.0f; ++frame)
        engine().Step(1);
    ASSERT_FLOAT_EQ(UiManager::Instance->Progress->fillAmount, 1.0f);
    Run(0.9f);
    // At 0.9 s after the bar fills the old scene is still active behind a nearly opaque image; at
    // 1.2 s the new one must be.
    EXPECT_EQ(engine().scenes().activeScene(), 1);
    EXPECT_GT(LevelMgr::image->color.a, 0.8f);
    Run(0.3f);
    EXPECT_EQ(engine().scenes().activeScene(), 2);
    // The clip is checked first because two empty clips would also compare equal.
    ASSERT_TRUE(engine::AudioClips().Get(MusicManager::kMusicList, 1));
    EXPECT_EQ(engine::Audio().channel(engine::AudioSystem::kMusicChannel).clip,
              engine::AudioClips().Get(MusicManager::kMusicList, 1));
    Run(1.1f);
    EXPECT_FLOAT_EQ(LevelMgr::image->color.a, 0);
    // The start scene's UiManager is gone from here on, so nothing below may go through it. The
    // beast row is still read, so it has to outlive the scene.
    EXPECT_EQ(UiManager::Instance, nullptr);
    EXPECT_NE(Find("Terrain"), nullptr);
    EXPECT_NE(Find("Player/ModelNode/" + beast->name + "(Clone)"), nullptr);

    EXPECT_EQ(Prefs().GetInt("isHaveRole", 0), 1);
    EXPECT_EQ(Prefs().GetInt("EggId", -1), drawn);
    EXPECT_EQ(Prefs().GetInt("firstTimeEnterGame", 0), 1);
    EXPECT_EQ(Prefs().GetInt("GameOver", -1), 0);
    const auto at = EventPositions({"enterGame", "clickStart", "enterSelectionInterface", "clickSelection",
                                    "clickStartHatch", "ClickStartGame"});
    for (std::size_t i = 0; i < at.size(); ++i) {
        // A missing event has position npos, the largest size_t value, which would pass the order
        // check as the last one. Presence is therefore asserted before order.
        ASSERT_NE(at[i], std::string::npos) << i;
        if (i) {
            EXPECT_LT(at[i - 1], at[i]) << i;
        }
    }
}

// The first run serves only to write the preferences of a player who already owns a beast; the
// second run is the one tested.
TEST_F(StartScreen, LaterLaunchShowsTheExistingBeastAndArmsAnInterstitial) {
    Boot();
    Console("pref set isHaveRole int 1; pref set firstTimeEnterGame int 1; pref set stateType int 0");
    Console("pref set monsterId int 0");
    Quit();
    // Launch hands these switches to the game while setting it up, so this must be set before the
    // second Boot.
    desktop.notTapTap = true;
    Boot();
    EXPECT_TRUE(Shown("Canvas/StartPanel"));
    // Settings: its panel opens, an interstitial 0.8 s on, and the click sound.
    Run(1.0f);
    // The flag is cleared before each click, so finding it true afterwards shows that this very
    // click set it.
    ADManager::_instance->canShowInsert = false;
    Click("Canvas/SettingBtn");
    EXPECT_TRUE(ADManager::_instance->canShowInsert);
    EXPECT_FLOAT_EQ(ADManager::_instance->insertDelaySetTime, 0.8f);
    EXPECT_TRUE(Shown("Canvas/SettingPanel"));
    Click("Canvas/SettingPanel/Frame/CloseBtn");
    EXPECT_FALSE(Shown("Canvas/SettingPanel"));
    ADManager::_instance->canShowInsert = false;
    Click("Canvas/StartPanel/StartBtn");
    EXPECT_TRUE(ADManager::_instance->canShowInsert);
    EXPECT_FLOAT_EQ(ADManager::_instance->insertDelaySetTime, 0.8f);
    EXPECT_TRUE(Shown("Canvas/StartGameBtn"));
    EXPECT_FALSE(Shown("Canvas/DrawPanel"));
    EXPECT_FALSE(Shown("Canvas/SelectPanel"));
    HatchEgg* display = UiManager::Instance->DrawPanel->hatchEgg.get();
    for (auto& egg : display->Eggs) EXPECT_FALSE(egg->activeSelf());
    engine::GameObject* model = Beast();
    ASSERT_NE(model, nullptr);
    // Rank 0 with monster 0, as stored above, is this beast. Its position and scale are the first
    // row of the placement test.
    EXPECT_EQ(model->name(), "爪蛙(Clone)");
    EXPECT_EQ(model->transform().localPosition(), glm::vec3(1.25f, 0, 1.34f));
    EXPECT_EQ(model->transform().localScale(), glm::vec3(20));
    EXPECT_EQ(Analytics().find("enterSelectionInterface"), std::string::npos);
}

TEST_F(StartScreen, AfterARebirthTheEggChoiceOpensWithoutTheTitle) {
    Boot();
    // GameOver set to 1 with no beast owned is the state that opens the egg choice. SoundMute is
    // for the sound checks at the end.
    Console(
        "pref set GameOver int 1; pref set isFirstGame int 1; pref set isHaveRole int 0; pref set SoundMute "
        "int 1");
    Quit();
    Boot();
    EXPECT_FALSE(Shown("Canvas/StartPanel"));
    EXPECT_TRUE(Shown("Canvas/SelectPanel"));
    EXPECT_FALSE(Shown("Canvas/DrawPanel"));
    Run(0.5f);
    Click("Canvas/SelectPanel/Egg2");
    // The number in the button's name is the egg's index: Egg2 saves EggId 2 and shows Eggs[2] and
    // EggSprites[2].
    EXPECT_EQ(Prefs().GetInt("EggId", -1), 2);
    EXPECT_TRUE(Shown("Canvas/SelectPanel/Egg2/Selected"));
    EXPECT_FALSE(Shown("Canvas/SelectPanel/Egg1/Selected"));
    HatchEgg* display = UiManager::Instance->DrawPanel->hatchEgg.get();
    EXPECT_TRUE(display->Eggs[2]->activeSelf());
    EXPECT_FALSE(display->Eggs[0]->activeSelf());
    Click("Canvas/SelectPanel/ConfirmBtn");
    EXPECT_TRUE(Shown("Canvas/LuckyGetPanel"));
    EXPECT_EQ(UiManager::Instance->LuckyGetEggImg->sprite, UiManager::Instance->EggSprites[2]);

    // Muted: the hatching sound never plays and its source stays as it was.
    engine::AudioSource* source = UiManager::Instance->audioSource.get();
    ASSERT_NE(source, nullptr);
    // Whether the source starts enabled does not matter here, only that hatching leaves it alone,
    // so its state is recorded before the click.
    const bool enabledBefore = source->enabled();
    Run(0.6f);
    Click("Canvas/LuckyGetPanel/StartHatchBtn");
    EXPECT_EQ(source->enabled(), enabledBefore);
    EXPECT_FALSE(source->isPlaying());
    // GameOver falls from the 1 stored above to 0 when hatching starts, not when it ends.
    EXPECT_EQ(Prefs().GetInt("GameOver", -1), 0);
    Run(OtherSetting::Instance().HatchTime + 0.2f);
    EXPECT_EQ(Prefs().GetInt("isHaveRole", 0), 1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_NE(Beast(), nullptr);
}
