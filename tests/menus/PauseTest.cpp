// The world's pause: Esc or Start with nothing open pauses, the world stands still while real time
// (and the host's timers) runs on, panels opened from the pause menu work and lead back to it, and
// the focus pause follows its setting.
#include <vector>

#include "MenuWorld.h"
#include "core/TimeManager.h"
#include "creatures/EnemyAi.h"
#include "flow/MusicManager.h"
#include "host/ADManager.h"
#include "menus/PauseMenu.h"
#include "menus/Popup.h"
#include "platform/audio/AudioSystem.h"
#include "platform/object/World.h"
#include "platform/time/Time.h"
#include "platform/ui/EscapeCloser.h"

namespace {
class Pause : public MenuWorld {
  protected:
    void Send(engine::InputEvent e) {
        engine::Input::Queue(e);
        engine().Step(2);
    }
    void Key(engine::Key key) {
        engine::InputEvent e;
        e.type = engine::InputEventType::KeyDown;
        e.key = key;
        Send(e);
        e.type = engine::InputEventType::KeyUp;
        Send(e);
    }
    void Pad(engine::PadButton button) {
        engine::InputEvent e;
        e.type = engine::InputEventType::PadButtonDown;
        e.id = 3;
        e.padButton = button;
        Send(e);
        e.type = engine::InputEventType::PadButtonUp;
        Send(e);
    }
    void Focus(bool on) {
        engine::InputEvent e;
        e.type = on ? engine::InputEventType::FocusGained : engine::InputEventType::FocusLost;
        Send(e);
    }
    PauseMenu& Menu() { return *PauseMenu::Instance; }
    // Enters the world and closes what greets the beast there (the welcome reward).
    void EnterQuietWorld() {
        EnterWorld();
        while (engine::EscapeCloser::CloseTop()) engine().Step(1);
        engine().Step(30);
    }
    bool PausePanelShown() { return Shown("Canvas/PauseMenu/PausePanel"); }
    float MusicVolume() { return engine::Audio().channel(engine::AudioSystem::kMusicChannel).volume; }

    // Where the beast and every monster are.
    std::vector<glm::vec3> Positions() {
        std::vector<glm::vec3> at{SceneCtrl::Instance->Player->transform().position()};
        for (engine::GameObject* root : engine::World::Current().roots())
            for (EnemyAi* ai : root->GetComponentsInChildren<EnemyAi>(true))
                at.push_back(ai->transform().position());
        return at;
    }
};

TEST_F(Pause, TheWorldStandsStillWhileRealTimeAndTheHostsTimersRunOn) {
    EnterQuietWorld();
    const glm::vec3 beast = SceneCtrl::Instance->Player->transform().position();
    Console("enemy spawn 豺狼 " + std::to_string(beast.x + 6) + " " + std::to_string(beast.z + 6) + " 4");
    Run(0.5f);
    const float loud = MusicVolume();

    Key(engine::Key::Escape);
    ASSERT_TRUE(Menu().paused());
    EXPECT_TRUE(PausePanelShown());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_LT(MusicVolume(), loud) << "the music is lowered during the pause";

    int gameCalls = 0, hostCalls = 0;
    TimeManager::DelayCallBack(0.5f, [&] { ++gameCalls; });
    ADManager::_instance->setTimeOut(TimeOutAction("pause-test", [&] { ++hostCalls; }), 1.0f);
    Console("input move 0 1");
    Console("input hold Run 1");
    const std::vector<glm::vec3> before = Positions();
    const float gameTime = engine::Time::time(), realTime = engine::Time::unscaledTime();
    // A hit-stop ending during the pause sets the scale back to 1: the pause holds regardless.
    engine::Time::SetTimeScale(1);
    engine().Step(120);

    EXPECT_EQ(engine::Time::time(), gameTime);
    EXPECT_NEAR(engine::Time::unscaledTime() - realTime, 2.0f, 0.01f);
    EXPECT_EQ(gameCalls, 0) << "a game-time call ran during the pause";
    EXPECT_EQ(hostCalls, 1) << "the host's one-second timer keeps real time";
    const std::vector<glm::vec3> during = Positions();
    ASSERT_EQ(during.size(), before.size());
    ASSERT_GE(during.size(), 5u) << "the beast and the four monsters";
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(during[i], before[i]) << "object " << i << " moved";

    // Esc on the pause panel resumes: the held stick walks the beast again, the waiting call runs.
    Key(engine::Key::Escape);
    EXPECT_FALSE(Menu().paused());
    EXPECT_FALSE(PausePanelShown());
    EXPECT_FLOAT_EQ(MusicVolume(), loud);
    Run(1.0f);
    EXPECT_EQ(gameCalls, 1);
    EXPECT_GT(glm::distance(SceneCtrl::Instance->Player->transform().position(), before[0]), 1.0f);
}

TEST_F(Pause, EscClosesTheTopPanelFirstAndThePausePanelComesBackFromItsMenus) {
    EnterQuietWorld();
    Click("Canvas/MenuButtons/SetBtn");
    Key(engine::Key::Escape);
    EXPECT_FALSE(Shown("Canvas/SettingPanel")) << "Esc closes an open menu";
    EXPECT_FALSE(Menu().paused()) << "and only closes it";

    Pad(engine::PadButton::Start);
    ASSERT_TRUE(Menu().paused());
    Click("Canvas/PauseMenu/PausePanel/Frame/SettingsBtn");
    EXPECT_FALSE(PausePanelShown());
    ASSERT_TRUE(Shown("Canvas/SettingPanel"));
    engine().Step(30);
    // Its pop-in runs on real time, as game time stands still.
    EXPECT_FLOAT_EQ(Path("Canvas/SettingPanel")->transform().localScale().x, 1.0f);
    Key(engine::Key::Escape);
    EXPECT_FALSE(Shown("Canvas/SettingPanel"));
    EXPECT_TRUE(Menu().paused());
    EXPECT_TRUE(PausePanelShown());

    // The home confirmation over the pause: Esc closes the popup, not the pause.
    Click("Canvas/PauseMenu/PausePanel/Frame/HomeBtn");
    Popup* popup = GameManager::Instance->_Popup.get();
    ASSERT_TRUE(popup->gameObject()->activeInHierarchy());
    EXPECT_EQ(popup->tipsText(), "是否回到主界面");
    engine().Step(2);
    Key(engine::Key::Escape);
    engine().Step(30);
    EXPECT_FALSE(popup->gameObject()->activeInHierarchy());
    EXPECT_TRUE(Menu().paused());

    // B closes the pause panel like any panel; it does not open it.
    Pad(engine::PadButton::East);
    EXPECT_FALSE(Menu().paused());
    Pad(engine::PadButton::East);
    EXPECT_FALSE(Menu().paused());
}

TEST_F(Pause, HomeFromThePauseLandsOnAStartScreenThatRuns) {
    EnterQuietWorld();
    Key(engine::Key::Escape);
    Click("Canvas/PauseMenu/PausePanel/Frame/HomeBtn");
    GameManager::Instance->_Popup->Confirm();
    Run(3.0f);
    EXPECT_EQ(engine().scenes().activeScene(), 1);
    EXPECT_FALSE(engine::Time::paused());
    EXPECT_FALSE(MusicManager::musicDucked());
}

TEST_F(Pause, FocusLossPausesWhenTheSettingSaysSo) {
    for (int setting : {1, 0}) {
        SCOPED_TRACE(setting);
        EnterQuietWorld();
        engine::Prefs().SetInt("PauseOnFocusLoss", setting);
        Console("load 2");
        Run(1.0f);
        Focus(false);
        EXPECT_EQ(Menu().paused(), setting == 1);
        // The game waits for the player when the window comes back.
        Focus(true);
        EXPECT_EQ(Menu().paused(), setting == 1);
        Quit();
    }
}
// The start screen pauses as the world does: on focus loss (waiting for the player when the focus comes
// back), and with Esc once its own panels are closed; its menu has no way home, as it is home.
TEST_F(Pause, TheStartScreenPausesAsTheWorldDoes) {
    engine::Input::Reset();
    Launch();
    app->console().echo = false;
    Run(2.5f);
    ASSERT_EQ(engine().scenes().activeScene(), 1);
    ASSERT_NE(PauseMenu::Instance, nullptr);
    Focus(false);
    ASSERT_TRUE(Menu().paused());
    EXPECT_TRUE(PausePanelShown());
    EXPECT_TRUE(MusicManager::musicDucked());
    const float gameTime = engine::Time::time();
    engine().Step(30);
    EXPECT_EQ(engine::Time::time(), gameTime) << "the start screen stands still";
    Focus(true);
    EXPECT_TRUE(Menu().paused());
    EXPECT_EQ(Path("Canvas/PauseMenu/PausePanel/Frame/HomeBtn"), nullptr);
    Key(engine::Key::Escape);
    EXPECT_FALSE(Menu().paused());
    EXPECT_FALSE(MusicManager::musicDucked());
    EXPECT_GT(engine::Time::time(), gameTime);

    Click("Canvas/SettingBtn");
    ASSERT_TRUE(Shown("Canvas/SettingPanel"));
    Key(engine::Key::Escape);
    EXPECT_FALSE(Shown("Canvas/SettingPanel")) << "Esc closes the open settings first";
    EXPECT_FALSE(Menu().paused());
    Key(engine::Key::Escape);
    ASSERT_TRUE(Menu().paused());
    Click("Canvas/PauseMenu/PausePanel/Frame/SettingsBtn");
    EXPECT_TRUE(Shown("Canvas/SettingPanel"));
    Key(engine::Key::Escape);
    EXPECT_TRUE(PausePanelShown()) << "back from the settings to the pause panel";
}

}  // namespace
