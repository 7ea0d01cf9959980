// The settings panel in the world: sliders reach the camera at once, save confirms with a tip, home
// asks first, and the way out of an arena lands the beast at its level's birth point.
#include <string>
#include <vector>

#include "MenuWorld.h"
#include "creatures/BornPoint.h"
#include "menus/Popup.h"
#include "menus/SettingPanel.h"
#include "platform/render/FollowRig.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/EscapeCloser.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UISystem.h"
#include "player/CameraCtrl.h"

namespace {
class WorldSettings : public MenuWorld {
  protected:
    SettingPanel& Open() {
        Click("Canvas/MenuButtons/SetBtn");
        engine().Step(2);
        auto* panel = Path("Canvas/SettingPanel")->GetComponent<SettingPanel>();
        EXPECT_TRUE(panel->gameObject()->activeInHierarchy());
        return *panel;
    }
    engine::FollowRig& Rig() { return *CameraCtrl::Instance->VirtualCamera; }
};

TEST_F(WorldSettings, SlidersReachTheCameraAtOnceAndSaveConfirms) {
    EnterWorld();
    SettingPanel& panel = Open();
    PlayerTable& table = PlayerTable::Instance();
    // Distance and height scale the beast's own framing, and the slider covers half to one and a half times
    // it.
    EXPECT_FLOAT_EQ(panel.Distance->value(), 1.0f);
    EXPECT_FLOAT_EQ(panel.Distance->minValue, 0.5f);
    EXPECT_FLOAT_EQ(panel.Distance->maxValue, 1.5f);
    panel.Distance->SetValue(1.25f);
    panel.Hight->SetValue(0.75f);
    panel.View->SetValue(250.0f);
    panel.Sensitive->SetValue(4.5f);
    EXPECT_FLOAT_EQ(Rig().cameraDistance, 1.25f * table.cameraDis);
    EXPECT_FLOAT_EQ(Rig().shoulderHeight, 0.75f * table.cameraHight);
    EXPECT_FLOAT_EQ(Rig().farClipPlane, 250.0f);
    EXPECT_FLOAT_EQ(engine::Input::lookSensitivity(), 4.5f);
    Click("Canvas/SettingPanel/Frame/SaveSettingBtn");
    EXPECT_FALSE(Shown("Canvas/SettingPanel"));
    EXPECT_EQ(Tip(), "设置已保存!");
    EXPECT_FLOAT_EQ(engine::Prefs().GetFloat("DistanceFactor", 0), 1.25f);
    EXPECT_FLOAT_EQ(engine::Prefs().GetFloat("Distance", 0), 1.25f * table.cameraDis);

    // The camera of the next visit starts from them, for the beast of that visit: the whale too.
    table.stateType = 5;
    table.InitPlayerData(5, 2);
    Console("load 2");
    Run(1.0f);
    EXPECT_FLOAT_EQ(Rig().cameraDistance, 1.25f * 30);
    EXPECT_FLOAT_EQ(Rig().shoulderHeight, 0.75f * 12);
    EXPECT_FLOAT_EQ(Rig().farClipPlane, 250.0f);
}

TEST_F(WorldSettings, HomeAsksBeforeLeavingForTheStartScene) {
    EnterWorld();
    Open();
    Click("Canvas/SettingPanel/Frame/HomeBtn");
    Popup* popup = GameManager::Instance->_Popup.get();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->gameObject()->activeInHierarchy());
    EXPECT_EQ(popup->titleText(), "提示");
    EXPECT_EQ(popup->tipsText(), "是否回到主界面");
    EXPECT_FALSE(popup->VideoIcon->activeSelf());
    EXPECT_TRUE(popup->CloseBtn->gameObject()->activeSelf());
    // Closing keeps the player in the world; confirming goes home.
    popup->Close();
    Run(2.0f);
    EXPECT_EQ(engine().scenes().activeScene(), 2);
    Click("Canvas/SettingPanel/Frame/HomeBtn");
    popup->Confirm();
    Run(2.5f);
    EXPECT_EQ(engine().scenes().activeScene(), 1);
}

TEST_F(WorldSettings, ReturningFromAnArenaLandsAtTheLevelsBirthPoint) {
    EnterWorld(15);
    Console("publish EnterBossScene 0");
    Run(1.0f);
    SceneCtrl& world = *SceneCtrl::Instance;
    ASSERT_TRUE(world.DesertScene->activeSelf());
    ASSERT_FALSE(world.BigScene->activeSelf());
    Open();
    Click("Canvas/SettingPanel/Frame/TranslateBtn");
    EXPECT_FALSE(Shown("Canvas/SettingPanel"));
    EXPECT_TRUE(world.BigScene->activeSelf());
    for (int i = 0; i < SceneCtrl::kArenaCount; ++i) EXPECT_FALSE(world.Arena(i)->activeSelf()) << i;
    // Level 15 with the scorpion alive: only the desert portal.
    EXPECT_TRUE(world.DesertSceneDoor->activeSelf());
    for (int i = 1; i < SceneCtrl::kArenaCount; ++i) EXPECT_FALSE(world.Door(i)->activeSelf()) << i;
    EXPECT_TRUE(PlayerCtrl::canMove);
    EXPECT_EQ(engine::Prefs().GetInt("InBossRoom", 1), 0);
    Run(1.5f);
    const glm::vec3 born = world.GetBornPoint(15)->position();
    const glm::vec3 at = world.Player->transform().position();
    EXPECT_LT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(born.x, born.z)), 2.0f);
    EXPECT_EQ(engine::RenderSettings::skybox, world.skyboxMate[0]);
}

// The panel covers the HUD: what a pointer finds over the menu bar, the chest and the minimap while it is
// open is the panel (its close button where it overlaps the skill button's caption), and they take
// pointers again once it is closed.
TEST_F(WorldSettings, TheOpenPanelCoversTheMenuBarAndItsCloseButtonTakesThePointer) {
    EnterWorld(12);  // the skill wheel's button shows from level 10
    while (engine::EscapeCloser::CloseTop()) engine().Step(1);  // the welcome reward
    engine().Step(30);
    auto centre = [&](const std::string& path) {
        auto* rect = Path(path)->GetComponent<engine::RectTransform>();
        return rect->LocalToScreen(rect->rect().center());
    };
    // Whether the topmost widget at `at` is `path` or one of its children.
    auto hits = [&](glm::vec2 at, const std::string& path) {
        engine::Graphic* top = engine::UISystem::RaycastTop(at);
        for (engine::Transform* t = top ? &top->transform() : nullptr; t; t = t->parent())
            if (&t->gameObject() == Path(path)) return true;
        return false;
    };
    const std::vector<std::string> hud = {"Canvas/MenuButtons/SetBtn", "Canvas/MenuButtons/ChallengeBtn",
                                          "Canvas/MenuButtons/SkillSelectBtn",
                                          "Canvas/OnlineReward/UnopenBox", "Canvas/SmallMap/MapBtn"};
    for (const std::string& part : hud)
        EXPECT_TRUE(hits(centre(part), part)) << part << " with no panel open";
    Open();
    Run(0.5f);  // popped in whole
    const std::string close = "Canvas/SettingPanel/Frame/CloseBtn";
    EXPECT_TRUE(hits(centre(close), close));
    std::vector<std::string> covered = hud;
    covered.push_back("Canvas/MenuButtons/SkillSelectBtn/Caption");
    for (const std::string& part : covered)
        EXPECT_TRUE(hits(centre(part), "Canvas/SettingPanel")) << part << " shows through the open panel";
    Click(close);
    for (const std::string& part : hud) EXPECT_TRUE(hits(centre(part), part)) << part << " after closing";
}

}  // namespace
