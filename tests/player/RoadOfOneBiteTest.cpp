// The road of one bite, from the button to a new beast: bite a monster to death, eat its body,
// coins and experience come in, the level-up card and an attribute card, and at level 10 the evolve
// button, the evolution panel and a 猛兽 grown where the old beast stood.
#include "PlayerFixture.h"
#include "core/Messenger.h"
#include "creatures/EnemyAi.h"
#include "platform/console/Console.h"
#include "platform/physics/Layers.h"
#include "platform/ui/Button.h"
#include "player/GamePanel.h"
#include "player/UICanvasControllerInput.h"
#include "progression/LevelUpPanel.h"
#include "progression/PropSelectPanel.h"
#include "progression/RoleSelectPanel.h"

namespace {
class RoadOfOneBite : public PlayerWorld {};

bool Shown(const char* path) {
    engine::GameObject* go = engine::Console::FindAnyByPath(path);
    return go && go->activeInHierarchy();
}
}  // namespace

TEST_F(RoadOfOneBite, BiteEatLevelUpTakeACardAndEvolve) {
    EnterWorld();
    QuietPanels();
    PlayerTable& t = PlayerTable::Instance();
    t.lv = 9;
    t.maxExp = 400;
    t.exp = 395;
    const std::string oldBeast = player->PlayerModel->name();

    // A frog just ahead.
    const glm::vec3 p = Position();
    std::vector<engine::GameObject*> before = engine::GameObject::FindGameObjectsWithTag("Enemy");
    Console("enemy spawn 爪蛙 " + std::to_string(p.x) + " " + std::to_string(p.z + 1.6f));
    EnemyAi* frog = nullptr;
    for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag("Enemy"))
        if (std::find(before.begin(), before.end(), go) == before.end()) frog = go->GetComponent<EnemyAi>();
    ASSERT_TRUE(frog);
    frog->currentEnemyInfo.hp = frog->currentEnemyInfo.maxHp = 60;
    frog->currentEnemyInfo.def = 0;
    frog->currentEnemyInfo.exp = 200;
    frog->currentEnemyInfo.coin = 10;
    t.atkValue = 40;

    // Bite until it falls; the target box follows each bite.
    for (int i = 0; i < 6 && frog->currentEnemyInfo.hp > 0; ++i) {
        Console("press Attack");
        Run(1.05f);
    }
    ASSERT_LE(frog->currentEnemyInfo.hp, 0);
    EXPECT_EQ(frog->gameObject()->layer(), engine::Layers::NameToLayer("EnemyDie"));

    // Walk up to the body (the camera looks along +z): the eat button shows; eat it.
    for (int i = 0; i < 240 && !Shown("Canvas/UICanvasControllerInput/EatBtn"); ++i) {
        const glm::vec3 d = frog->transform().position() - Position();
        const glm::vec2 dir = glm::normalize(glm::vec2(d.x, d.z) + glm::vec2(1e-4f));
        Console("input move " + std::to_string(dir.x) + " " + std::to_string(dir.y));
        engine().Step(1);
    }
    Console("input move 0 0");
    ASSERT_TRUE(Shown("Canvas/UICanvasControllerInput/EatBtn"));
    const int coins = t.coin;
    Run(0.3f);
    Console("press Eat");
    Run(0.7f);                                                     // the eat clip's impact
    EXPECT_FALSE(Shown("Canvas/UICanvasControllerInput/EatBtn"));  // hidden once eating ends
    EXPECT_TRUE(Shown("Canvas/GamePanel/EatProgressObj"));
    Run(1.0f);
    EXPECT_GE(t.coin - coins, 8);
    EXPECT_LE(t.coin - coins, 12);
    // Experience two seconds after the eat fills the bar; the level comes a second later.
    Run(0.6f);
    EXPECT_EQ(t.lv, 9);
    Run(1.5f);
    EXPECT_EQ(t.lv, 10);
    EXPECT_FLOAT_EQ(t.exp, 195);
    EXPECT_TRUE(Shown("Canvas/LvUpPanel"));
    EXPECT_TRUE(Shown("Canvas/UICanvasControllerInput/EvolveBtn"));

    // The level-up card leads to the attribute cards; the free one is taken.
    Console("click Canvas/LvUpPanel/Frame/ConfirmBtn");
    Run(0.5f);
    ASSERT_TRUE(Shown("Canvas/PropSelectPanel"));
    const float atk = t.atkValue, def = t.def, hp = t.maxHp, scale = glm::vec3(t.originalScale).x;
    const float speed = t.runSpeed;
    Console("click Canvas/PropSelectPanel/Frame/DefaultBtn");
    Run(1.0f);
    EXPECT_FALSE(Shown("Canvas/PropSelectPanel"));
    EXPECT_TRUE(t.atkValue > atk || t.def > def || t.maxHp > hp || glm::vec3(t.originalScale).x > scale ||
                t.runSpeed > speed);
    EXPECT_FALSE(PlayerCtrl::isGod);

    // Evolve: the panel offers three 猛兽; the free card grows the first of them in place.
    const glm::vec3 stood = Position();
    Console("press Evolve");
    EXPECT_FALSE(PlayerCtrl::canMove);
    Run(0.4f);
    ASSERT_TRUE(Shown("Canvas/RoleSelectPanel"));
    RoleSelectPanel* roles = engine::GameObject::FindObjectOfType<RoleSelectPanel>(true);
    EXPECT_EQ(roles->roleItems[0].RoleName, t.M_Pool.Monsters[0].name);
    Console("click Canvas/RoleSelectPanel/Frame/DefaultBtn");
    Run(4.0f);
    EXPECT_FALSE(Shown("Canvas/RoleSelectPanel"));
    ASSERT_TRUE(player->PlayerModel);
    EXPECT_NE(player->PlayerModel->name(), oldBeast);
    EXPECT_EQ(player->PlayerModel->name(), t.M_Pool.Monsters[0].name + "(Clone)");
    EXPECT_EQ(t.classInfo(), "猛兽");
    EXPECT_EQ(t.lv, 11);
    EXPECT_LT(glm::distance(Position(), stood), 1.0f);
    EXPECT_TRUE(PlayerCtrl::canMove);
    EXPECT_FALSE(PlayerCtrl::isGod);
    EXPECT_TRUE(Shown("Canvas/GamePanel/ClassInfoObj"));
}
