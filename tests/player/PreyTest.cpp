// The beast's sight and the pull of prey at the start of an evolution.
#include <set>

#include "PlayerFixture.h"
#include "creatures/EnemyAi.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics.h"
#include "platform/render/FollowRig.h"
#include "platform/ui/Button.h"
#include "player/CameraCtrl.h"
#include "player/CheckEnemy.h"
#include "player/UICanvasControllerInput.h"

namespace {
// The layers of what the beast's sight sphere touches.
class SightProbe : public engine::Component {
  public:
    std::set<int> layers;
    void OnTriggerEnter(engine::Collider& other) override { layers.insert(other.gameObject()->layer()); }
    void OnTriggerStay(engine::Collider& other) override { layers.insert(other.gameObject()->layer()); }
};

class Prey : public PlayerWorld {
  protected:
    // Takes the beast to an empty stretch of the meadow, away from the monsters of its birth region.
    void GoSomewhereQuiet() {
        auto* mover = player->GetComponent<engine::CharacterController>();
        // Dry land far enough from every monster (the shore guard sends the beast back from water).
        for (glm::vec2 spot : {glm::vec2(640, 470), glm::vec2(500, 610), glm::vec2(780, 610),
                               glm::vec2(640, 760), glm::vec2(460, 460), glm::vec2(820, 780)}) {
            engine::RaycastHit hit;
            if (!engine::Physics::Raycast({spot.x, 500, spot.y}, {0, -1, 0}, hit, 1000,
                                          engine::LayerMask::GetMask({"Terrain"})))
                continue;
            mover->SetEnabled(false);
            player->transform().SetPosition(hit.point + glm::vec3(0, 0.1f, 0));
            mover->SetEnabled(true);
            Run(0.3f);
            const glm::vec3 p = Position();
            if (glm::distance(glm::vec2(p.x, p.z), spot) < 1 &&
                engine::Physics::OverlapSphere(p, 40, engine::LayerMask::GetMask({"Enemy"})).empty())
                return;
        }
        FAIL() << "no quiet spot";
    }
    EnemyAi* Spawn(const char* type, glm::vec2 offset) {
        const glm::vec3 p = Position();
        std::vector<EnemyAi*> before = All();
        Console("enemy spawn " + std::string(type) + " " + std::to_string(p.x + offset.x) + " " +
                std::to_string(p.z + offset.y));
        for (EnemyAi* ai : All())
            if (std::find(before.begin(), before.end(), ai) == before.end()) return ai;
        return nullptr;
    }
    static std::vector<EnemyAi*> All() {
        std::vector<EnemyAi*> out;
        for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag("Enemy"))
            if (auto* ai = go->GetComponent<EnemyAi>()) out.push_back(ai);
        return out;
    }
    static bool BarShown(EnemyAi* ai) { return ai->hpPanel && ai->hpPanel->activeInHierarchy(); }
};
}  // namespace

TEST_F(Prey, MonstersInSightShowTheirBarsAndKeepRegenerationOff) {
    EnterWorld();
    GoSomewhereQuiet();
    EnemyAi* near = Spawn("爪蛙", {14, 0});
    EnemyAi* far = Spawn("爪蛙", {-16.5f, 0});
    ASSERT_TRUE(near && far);
    near->hpPanel->SetActive(false);
    far->hpPanel->SetActive(false);
    auto* probe = player->ModelNode->AddComponent<SightProbe>();
    Run(0.3f);
    EXPECT_TRUE(BarShown(near));
    EXPECT_FALSE(BarShown(far));
    // The sight sees monsters, never the ground it stands on (the terrain's triangles each step) nor
    // the beast's own colliders inside it.
    EXPECT_EQ(probe->layers, std::set<int>{engine::Layers::NameToLayer("Enemy")});
    EXPECT_FALSE(player->isAutoRecive);  // an enemy stays in sight
    // The last one leaving switches regeneration on.
    near->gameObject()->SetActive(false);
    Run(0.1f);
    EXPECT_TRUE(player->isAutoRecive);
}

TEST_F(Prey, EvolutionPullsInAndKillsTheMonstersWithinThirtyUnits) {
    EnterWorld();
    GoSomewhereQuiet();
    std::vector<EnemyAi*> prey;
    for (int i = 0; i < 5; ++i)
        prey.push_back(Spawn("爪蛙", {8.0f * std::cos(i * 1.2f), 8.0f * std::sin(i * 1.2f)}));
    EnemyAi* outside = Spawn("爪蛙", {34, 0});
    for (EnemyAi* ai : prey) ASSERT_TRUE(ai);
    ASSERT_TRUE(outside);
    Run(0.1f);
    const PlayerTable& table = PlayerTable::Instance();
    const float exp = table.exp;
    const int coins = table.coin;
    Console("publish StartBigUp int:0");
    for (EnemyAi* ai : prey) EXPECT_LE(ai->currentEnemyInfo.hp, 0);
    EXPECT_GT(outside->currentEnemyInfo.hp, 0);
    int numbers = 0;
    for (const std::string& t : FloatingTexts()) numbers += t == "- 99999";
    EXPECT_EQ(numbers, 5);
    // The bodies in flight are not food: all the way to the beast no eat button shows and E eats
    // nothing.
    ASSERT_TRUE(UICanvasControllerInput::Instance && UICanvasControllerInput::Instance->EatBtn);
    const engine::GameObject* eat = UICanvasControllerInput::Instance->EatBtn->gameObject();
    const int errors = app->console().errors();
    for (int frame = 0; frame < 150; ++frame) {
        engine().Step(1);
        ASSERT_FALSE(eat->activeSelf()) << "frame " << frame;
        if (frame % 15 == 0) Console("press Eat");
        Key(engine::Key::E, frame % 2 == 0);
        if (frame == 60) {
            // Half-way there, still shown.
            const glm::vec3 goal = player->ModelNode->transform().position() + glm::vec3(0, 1.8f, 0);
            for (EnemyAi* ai : prey) EXPECT_LT(glm::distance(ai->transform().position(), goal), 8.0f);
        }
    }
    EXPECT_EQ(app->console().errors(), errors + 10);
    // At the beast after 2 s, then gone, having paid nothing.
    Run(2.0f);
    for (EnemyAi* ai : prey) EXPECT_FALSE(ai->gameObject()->activeSelf());
    EXPECT_TRUE(outside->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(table.exp, exp);
    EXPECT_EQ(table.coin, coins);
}

TEST_F(Prey, AWhaleFirstInTheListStopsThePullBeforeAnyMonsterMoves) {
    EnterWorld();
    GoSomewhereQuiet();
    EnemyAi* whale = Spawn("巨鲲", {0, 3});
    EnemyAi* frog = Spawn("爪蛙", {0, 12});
    ASSERT_TRUE(whale && frog);
    Run(0.1f);
    const glm::vec3 at = frog->transform().position();
    Console("publish StartBigUp int:0");
    Run(1.0f);
    EXPECT_GT(frog->currentEnemyInfo.hp, 0);
    EXPECT_GT(whale->currentEnemyInfo.hp, 0);
    EXPECT_LT(glm::distance(frog->transform().position(), at), 3.0f);  // only its own wandering
}

TEST_F(Prey, TheGrowthShowsCloseCameraStaysOutsideAGiantAndComesBackAfter) {
    EnterWorld();
    GoSomewhereQuiet();
    struct Case {
        const char* beast;
        float distance, height;  // the show's camera; 0: drawn back from the beast's own
        float lift;              // how high the body rises, by its size
    };
    for (Case c : {Case{"beast 0 0", 7, 3, 2 / 7.0f}, Case{"beast 4 4", 0, 0, 17.4f / 7.0f}}) {
        SCOPED_TRACE(c.beast);
        Console(c.beast);
        Run(0.5f);
        const PlayerTable& table = PlayerTable::Instance();
        auto* rig = CameraCtrl::Instance->VirtualCamera.get();
        ASSERT_TRUE(rig);
        Console("publish StartBigUp int:0");
        if (c.distance > 0) {
            EXPECT_FLOAT_EQ(rig->cameraDistance, c.distance);
            EXPECT_FLOAT_EQ(rig->shoulderHeight, c.height);
        } else {
            EXPECT_GT(rig->cameraDistance, 7);
            EXPECT_LT(rig->cameraDistance, table.cameraDis);
            EXPECT_NEAR(rig->shoulderHeight / rig->cameraDistance, 3.0f / 7.0f, 1e-4);
        }
        engine::Transform& body = player->GetComponentInChildren<CheckEnemy>()->transform();
        Run(1.05f);
        EXPECT_NEAR(body.localPosition().y, c.lift, 0.02f);
        // The show over, the beast's own camera is back.
        Run(5.5f);
        EXPECT_NEAR(body.localPosition().y, 0, 1e-3f);
        EXPECT_FLOAT_EQ(rig->cameraDistance, table.cameraDis);
        EXPECT_FLOAT_EQ(rig->shoulderHeight, table.cameraHight);
    }
}
