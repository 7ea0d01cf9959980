// The portals between the big world and the arenas: the question, the teleport, the keys, the sky,
// the music and the world portal of a defeated boss.
#include "BossFixture.h"
#include "bosses/BossDoor.h"
#include "flow/GameManager.h"
#include "flow/MusicManager.h"
#include "platform/audio/AudioClipRegistry.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Text.h"

using engine::Audio;
using engine::AudioSystem;

namespace {
// Each portal trip here is the same chain: Touch walks the beast in, Question reads what the panel
// asks, Confirm presses the button, and a Run lets the teleport play out before anything is
// checked.
class Portals : public BossFixture {
  protected:
    // Repeats the base SetUp rather than calling it, because the level pref has to be written
    // before "load 2" brings up the scene.
    void SetUp() override {
        Launch();
        Run(2.5f);
        Console("pref set ShowGuide int 1");
        Console("pref set lv int 55");  // every portal open
        Console("load 2");
        Run(0.5f);
        ASSERT_NE(SceneCtrl::Instance, nullptr);
        Tough();
    }
    // Walks into the gate's volume; the boss panel asks.
    void Touch(engine::GameObject& gate) {
        // Only the gate's x and z count: PlacePlayer finds the height with a ray on the terrain.
        PlacePlayer(gate.transform().position());
        Run(0.3f);
    }
    void Confirm() { Console("click Canvas/BossTipPanel/TipBg/ConfirmBtn"); }
    std::string Question() { return GameManager::Instance->tip ? GameManager::Instance->tip->text() : ""; }
    // Compares the clip on the music channel with an entry of the music list, so a silent channel
    // or another track both fail.
    bool Music(int track) {
        return Audio().channel(AudioSystem::kMusicChannel).clip ==
               engine::AudioClips().Get(MusicManager::kMusicList, track);
    }
};
}  // namespace

// These calls are static and need no scene, hence a plain TEST. A name that is no known door gets
// the general question, and the door home gives -1 because it leads to no arena. The match is
// exact down to the question mark, which is full-width only in the return question.
TEST(PortalQuestions, NameTheArenaAndItsBossOrAskToGoBack) {
    EXPECT_EQ(BossDoor::Question("DesertSceneDoor"), "是否进入黄金沙漠挑战Boss魔鏖巨蝎?");
    EXPECT_EQ(BossDoor::Question("FoxSceneDoor"), "是否进入青丘之山挑战Boss涂山九尾?");
    EXPECT_EQ(BossDoor::Question("BigSceneDoor"), "是否返回蛮荒大陆？");
    EXPECT_EQ(BossDoor::Question("Gate"), "是否进入挑战Boss?");
    EXPECT_EQ(BossDoor::SceneIdOf("SeaSceneDoor"), 3);
    EXPECT_EQ(BossDoor::SceneIdOf("BigSceneDoor"), -1);
}

TEST_F(Portals, AWorldPortalAsksTakesTheBeastInAndTheWayBackHidesTheDefeatedBosssPortal) {
    engine::GameObject* gate = SceneCtrl::Instance->Door(0);
    ASSERT_NE(gate, nullptr);
    ASSERT_TRUE(gate->activeSelf());
    Touch(*gate);
    // The fallback is chosen to differ from the expected value, here -1 against 0, so a pref that
    // was never written fails the check.
    EXPECT_EQ(engine::Prefs().GetInt("SceneId", -1), 0);
    EXPECT_TRUE(GameManager::Instance->BossTipPanel->activeSelf());
    EXPECT_EQ(Question(), "是否进入黄金沙漠挑战Boss魔鏖巨蝎?");
    Confirm();
    EXPECT_EQ(engine::Prefs().GetInt("InBossRoom", 0), 1);
    EXPECT_FALSE(PlayerCtrl::canMove);
    // At 3.2 s the scenes have been swapped while the loading cover is still up; the arena music
    // is checked only after a further 3.2 s.
    Run(3.2f);
    // In the desert arena behind the loading cover, at its arrival point.
    EXPECT_TRUE(Arena(0)->activeSelf());
    EXPECT_FALSE(SceneCtrl::Instance->BigScene->activeSelf());
    EXPECT_TRUE(PlayerCtrl::canMove);
    EXPECT_TRUE(GameManager::Instance->LoadingPanel->activeSelf());
    EXPECT_LT(glm::length(PlayerPos() - SceneCtrl::Instance->StartPos(0)->transform().position()), 1.5f);
    EXPECT_NE(Analytics().find("enterFirstBossRoom"), std::string::npos);
    Run(3.2f);
    EXPECT_TRUE(Music(3));

    // The boss falls and is eaten; its exit portal opens and leads back.
    BossAI* boss = Boss(0);
    ASSERT_NE(boss, nullptr);
    // One point more than the remaining health, so a single call fells the boss.
    boss->UpdateEnemyHp(boss->currentEnemyInfo.hp + 1);
    Run(3.2f);
    engine::GameObject* exit = boss->OutDoor.get();
    ASSERT_TRUE(exit && exit->activeSelf());
    // The boss is killed but not eaten in this test, so the defeat is recorded by hand;
    // BossBiteTest covers the meal that writes this pref.
    engine::Prefs().SetInt("ScoIsDead", 1);
    Touch(*exit);
    EXPECT_EQ(Question(), "是否返回蛮荒大陆？");
    Confirm();
    EXPECT_EQ(engine::Prefs().GetInt("InBossRoom", 1), 0);
    Run(3.2f);
    EXPECT_TRUE(SceneCtrl::Instance->BigScene->activeSelf());
    EXPECT_FALSE(Arena(0)->activeSelf());
    EXPECT_EQ(engine::RenderSettings::skybox, SceneCtrl::Instance->skyboxMate[0]);
    EXPECT_TRUE(Music(1));
    EXPECT_LT(glm::length(PlayerPos() - exit->transform().Find("BornPoint")->position()), 1.5f);
    // The defeated boss's portal is still shown 3.2 s after confirming and is gone by 5.4 s (3.2 +
    // 2.2).
    EXPECT_TRUE(gate->activeSelf());
    Run(2.2f);
    EXPECT_FALSE(gate->activeSelf());
    EXPECT_NE(Analytics().find("firstUsePortal"), std::string::npos);
    // It stays hidden when the world refreshes its portals.
    SceneCtrl::Instance->InitScene(true);
    EXPECT_FALSE(gate->activeSelf());
}

TEST_F(Portals, TheSeaAndTheFoxMountainHaveTheirOwnSkiesAndTheFoxsFarViewEndsOnTheWayBack) {
    engine::GameObject* sea = SceneCtrl::Instance->Door(3);
    ASSERT_NE(sea, nullptr);
    Touch(*sea);
    Confirm();
    Run(4.2f);
    EXPECT_EQ(engine::RenderSettings::skybox, SceneCtrl::Instance->skyboxMate[1]);

    engine::GameObject* exit = Find("SeaScene/BigSceneDoor");
    EXPECT_EQ(exit, nullptr);  // hidden until the whale falls
    engine::GameObject* fox = SceneCtrl::Instance->Door(4);
    // The beast is still in the sea arena with the exit shut, so the portals are refreshed by hand
    // and it goes straight on to the fox.
    SceneCtrl::Instance->InitScene(true);
    Run(0.2f);
    Touch(*fox);
    Confirm();
    Run(4.2f);
    EXPECT_EQ(engine::RenderSettings::skybox, SceneCtrl::Instance->skyboxMate[2]);
    EXPECT_EQ(engine::Camera::main()->farClipPlane, 200);
    const std::string before = Analytics();
    EXPECT_EQ(before.find("enterFifthBossRoom"), std::string::npos);

    engine::GameObject* back = Arena(4)->transform().Find("BigSceneDoor")
                                   ? &Arena(4)->transform().Find("BigSceneDoor")->gameObject()
                                   : nullptr;
    ASSERT_NE(back, nullptr);
    // Opened by hand, so the fox need not be killed first.
    back->SetActive(true);
    Touch(*back);
    Confirm();
    Run(5.5f);
    // The far plane goes from the fox arena's 200 back to the "View" pref, or 80 when that is
    // unset.
    EXPECT_EQ(engine::Camera::main()->farClipPlane, engine::Prefs().GetFloat("View", 80));
    // Going home leaves SceneId at the arena just left.
    EXPECT_EQ(engine::Prefs().GetInt("SceneId", -1), 4);
}
