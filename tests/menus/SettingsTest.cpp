// The settings panel played through the console: what it shows with nothing stored, what every
// control stores and applies, and that all of it holds after a restart.
#include <string>

#include "flow/MusicManager.h"
#include "menus/DisplayOptions.h"
#include "menus/SettingPanel.h"
#include "platform/audio/AudioSystem.h"
#include "platform/console/Console.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/DisplaySettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "progression/PlayerTable.h"
#include "support/GameFixture.h"

using engine::DisplaySettings;
using engine::Prefs;

namespace {
class Settings : public GameFixture {
  protected:
    void Boot() {
        Launch();
        app->console().echo = false;
        Run(2.2f);
        ASSERT_EQ(engine().scenes().activeScene(), 1);
    }
    // Opens the start scene's panel with the gear.
    SettingPanel& Open() {
        Click("Canvas/SettingBtn");
        engine().Step(2);
        auto* panel = engine::Console::FindAnyByPath("Canvas/SettingPanel")->GetComponent<SettingPanel>();
        EXPECT_TRUE(panel->gameObject()->activeInHierarchy());
        return *panel;
    }
    DisplayOptions& Options() {
        return *engine::Console::FindAnyByPath("Canvas/SettingPanel")->GetComponent<DisplayOptions>();
    }
    void Click(const std::string& path) {
        const int before = app->console().errors();
        Console("click " + path);
        ASSERT_EQ(app->console().errors(), before) << "click " << path << " failed";
    }
    // Clicks a toggle as the pointer would.
    static void Tap(engine::Toggle& t) {
        engine::PointerEventData e;
        t.OnPointerClick(e);
    }
};

TEST_F(Settings, WithNothingStoredThePanelShowsTheDefaults) {
    Boot();
    SettingPanel& panel = Open();
    EXPECT_TRUE(panel.Low->isOn());
    EXPECT_FALSE(panel.High->isOn());
    EXPECT_EQ(DisplaySettings::QualityLevel(), 1);
    EXPECT_FALSE(DisplaySettings::Shadows());
    EXPECT_FLOAT_EQ(panel.Sensitive->value(), 2);
    EXPECT_FLOAT_EQ(panel.View->value(), 80);
    // Distance and height as the beast's own framing.
    EXPECT_FLOAT_EQ(panel.Distance->value(), 1.0f);
    EXPECT_FLOAT_EQ(panel.Hight->value(), 1.0f);
    EXPECT_EQ(panel.MusicmuteButton->GetComponent<engine::Image>()->sprite, panel.On);
    EXPECT_TRUE(Options().Cap60->isOn());
    EXPECT_EQ(DisplaySettings::TargetFrameRate(), 60);
    EXPECT_TRUE(Options().PauseOnFocus->isOn());
    // Opening it does not store anything by itself.
    for (const char* key : {"Quality", "Sensitive", "Distance", "Hight", "DistanceFactor", "HightFactor",
                            "View", "FrameCap", "Resolution"})
        EXPECT_FALSE(Prefs().HasKey(key)) << key;
}

TEST_F(Settings, SwitchesFlipOnlyZeroAndOneAndMuteTheChannels) {
    Boot();
    SettingPanel& panel = Open();
    Click("Canvas/SettingPanel/Frame/MusicmuteButton");
    EXPECT_EQ(Prefs().GetInt("MusicMute", 0), 1);
    engine().Step(3);
    EXPECT_FLOAT_EQ(engine::Audio().channel(MusicManager::Instance->audioSource[0]).volume, 0.0f);
    EXPECT_EQ(panel.MusicmuteButton->GetComponent<engine::Image>()->sprite, panel.Off);
    Click("Canvas/SettingPanel/Frame/MusicmuteButton");
    EXPECT_EQ(Prefs().GetInt("MusicMute", 0), 0);

    Click("Canvas/SettingPanel/Frame/SoundmuteButton");
    EXPECT_EQ(Prefs().GetInt("SoundMute", 0), 1);
    engine().Step(3);
    EXPECT_FLOAT_EQ(engine::Audio().channel(MusicManager::Instance->audioSource[1]).volume, 0.0f);

    // A value the game never writes mutes and is left as it is.
    Prefs().SetInt("MusicMute", 2);
    Click("Canvas/SettingPanel/Frame/MusicmuteButton");
    EXPECT_EQ(Prefs().GetInt("MusicMute", 0), 2);
    engine().Step(3);
    EXPECT_FLOAT_EQ(engine::Audio().channel(MusicManager::Instance->audioSource[0]).volume, 0.0f);
    EXPECT_EQ(panel.MusicmuteButton->GetComponent<engine::Image>()->sprite, panel.Off);
}

TEST_F(Settings, EveryChoiceIsStoredAppliedAndKeptAfterARestart) {
    Boot();
    SettingPanel& panel = Open();
    Tap(*panel.High);
    EXPECT_EQ(Prefs().GetInt("Quality", 0), 1);
    EXPECT_EQ(DisplaySettings::QualityLevel(), 0);
    EXPECT_TRUE(DisplaySettings::Shadows());
    EXPECT_FLOAT_EQ(DisplaySettings::RenderScale(), 1.0f);
    panel.Sensitive->SetValue(3.5f);
    panel.Distance->SetValue(1.5f);
    panel.Hight->SetValue(0.75f);
    panel.View->SetValue(150.0f);
    // Moved sliders are kept at once (the start scene has no camera to apply them to).
    EXPECT_FLOAT_EQ(Prefs().GetFloat("Sensitive", 0), 3.5f);
    EXPECT_FLOAT_EQ(Prefs().GetFloat("View", 0), 150.0f);
    DisplayOptions& options = Options();
    Tap(*options.Cap30);
    EXPECT_EQ(DisplaySettings::TargetFrameRate(), 30);
    Tap(*options.PauseOnFocus);
    EXPECT_FALSE(engine::Input::pauseOnFocusLoss());
    Click("Canvas/SettingPanel/Frame/ResolutionNext");
    EXPECT_EQ(DisplaySettings::Resolution(), glm::ivec2(1600, 900));
    Tap(*options.FullScreen);
    EXPECT_EQ(Prefs().GetInt("WindowMode", 0), 1);
    EXPECT_TRUE(DisplaySettings::Fullscreen());

    // Saving in the start scene stores and closes, and there is no tip to show.
    Click("Canvas/SettingPanel/Frame/SaveSettingBtn");
    EXPECT_FALSE(panel.gameObject()->activeSelf());

    // A new run starts with every choice in force before the panel is opened.
    Quit();
    DisplaySettings::SetQualityLevel(1);
    DisplaySettings::SetTargetFrameRate(0);
    engine::Input::SetPauseOnFocusLoss(true);
    engine::Input::SetLookSensitivity(2);
    Boot();
    EXPECT_EQ(DisplaySettings::QualityLevel(), 0);
    EXPECT_EQ(DisplaySettings::TargetFrameRate(), 30);
    EXPECT_FALSE(engine::Input::pauseOnFocusLoss());
    EXPECT_FLOAT_EQ(engine::Input::lookSensitivity(), 3.5f);
    EXPECT_EQ(DisplaySettings::Resolution(), glm::ivec2(1600, 900));
    SettingPanel& again = Open();
    EXPECT_TRUE(again.High->isOn());
    EXPECT_FLOAT_EQ(again.Distance->value(), 1.5f);
    EXPECT_FLOAT_EQ(again.Hight->value(), 0.75f);
    EXPECT_FLOAT_EQ(again.View->value(), 150.0f);
    EXPECT_TRUE(Options().Cap30->isOn());
    EXPECT_TRUE(Options().FullScreen->isOn());
    EXPECT_FALSE(Options().PauseOnFocus->isOn());
}

TEST(DisplayOptionsNames, AStoredResolutionOutsideTheListFallsBackToTheFirst) {
    auto prefs = engine::MakeMemoryPrefs();
    engine::SetPrefs(prefs.get());
    prefs->SetString("Resolution", "1;DROP TABLE");
    EXPECT_EQ(DisplayOptions::StoredResolution(), 0);
    prefs->SetString("Resolution", "1920x1080");
    EXPECT_EQ(DisplayOptions::StoredResolution(), 2);
    engine::SetPrefs(nullptr);
}

}  // namespace
