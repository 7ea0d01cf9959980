// The bite and the eat: damage formula, first target, hit-stop, eating timeline and rewards.
#include <cmath>

#include "PlayerFixture.h"
#include "core/Messenger.h"
#include "creatures/EnemyAi.h"
#include "platform/physics/Layers.h"
#include "platform/render/Camera.h"
#include "platform/render/ModelRenderer.h"
#include "platform/render/Outline.h"
#include "platform/time/Time.h"
#include "player/PlayerModelCtrl.h"

namespace {
// Spawns monsters through the console and bites them through the same attack press a player makes,
// so these tests cover the whole chain from input to changed records, messages and effects.
class Combat : public PlayerWorld {
  protected:
    // A monster of `type` standing `ahead` metres in front of the beast, its record adjusted.
    EnemyAi* Monster(const char* type, float ahead, float side = 0) {
        const glm::vec3 p = Position();
        // The console call hands back no object, so the new monster is found as the one tagged
        // enemy that was not in the list taken before the spawn.
        const auto before = All();
        // The offsets are added to world x and z, so "ahead" is in front of the beast only while
        // it faces along +z.
        Console("enemy spawn " + std::string(type) + " " + std::to_string(p.x + side) + " " +
                std::to_string(p.z + ahead));
        for (EnemyAi* ai : All())
            if (std::find(before.begin(), before.end(), ai) == before.end()) return ai;
        // Reached when the spawn added no enemy. The tests assert on the pointer before they use
        // it.
        return nullptr;
    }
    static std::vector<EnemyAi*> All() {
        std::vector<EnemyAi*> out;
        for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag("Enemy"))
            if (auto* ai = go->GetComponent<EnemyAi>()) out.push_back(ai);
        return out;
    }
    // Presses attack and runs until the clip's impact has passed.
    void Bite() {
        Console("press Attack");
        Run(0.7f);
    }
    PlayerModelCtrl* Model() { return player->PlayerModel->GetComponent<PlayerModelCtrl>(); }
    // Whether the body's model renderer sits under an outline, as the renderer looks for one.
    static bool Outlined(engine::GameObject& body) {
        auto* renderer = body.GetComponentInChildren<engine::ModelRenderer>(true);
        if (!renderer) return false;
        // The search starts at the renderer's own object and climbs to the root. A disabled
        // outline does not count, but it does not end the climb either.
        for (engine::Transform* t = &renderer->transform(); t; t = t->parent())
            if (auto* o = t->gameObject().GetComponent<engine::Outline>(); o && o->enabled()) return true;
        return false;
    }
};
}  // namespace

TEST_F(Combat, BiteDamageIsAttackLessDefenceTimesTheFactorOnTheNearestTarget) {
    EnterWorld();
    // With defence 10 the base damage is 50 - 10 = 40. The factor runs from 0.85 to 1.15, so the
    // loss must lie between 34 and 46.
    PlayerTable::Instance().atkValue = 50;
    EnemyAi* near = Monster("爪蛙", 1.6f);
    EnemyAi* far = Monster("爪蛙", 3.0f, 0.5f);
    ASSERT_TRUE(near && far && near != far);
    near->currentEnemyInfo.def = 10;
    far->currentEnemyInfo.def = 10;
    std::vector<std::pair<float, bool>> shown;
    Messenger::AddListener<EnemyInfo, bool>("ShowEnemyInfo", [&](EnemyInfo r, bool show) {
        // Health is copied when the message arrives, so comparing it later with the record shows
        // whether the message went out before or after the damage was taken off.
        shown.push_back({r.hp, show});
    });
    const float before = near->currentEnemyInfo.hp;
    Bite();
    const float lost = before - near->currentEnemyInfo.hp;
    EXPECT_GE(lost, 40 * 0.85f - 1e-3f);
    EXPECT_LE(lost, 40 * 1.15f + 1e-3f);
    EXPECT_FLOAT_EQ(far->currentEnemyInfo.hp, far->currentEnemyInfo.maxHp);
    const auto texts = FloatingTexts();
    // The floating number is cut toward zero and not rounded: a loss of 37.9 shows as "- 37".
    EXPECT_NE(std::find(texts.begin(), texts.end(), "- " + std::to_string(int(std::trunc(lost)))),
              texts.end());
    // The target box opens with the record after the bite and closes 5 s later.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FLOAT_EQ(shown[0].first, near->currentEnemyInfo.hp);
    EXPECT_TRUE(shown[0].second);
    // Hit-stop: game time runs at about half speed and is back to exactly 1 a second later.
    EXPECT_LT(engine::Time::timeScale(), 0.9f);
    EXPECT_GE(engine::Time::timeScale(), 0.5f);
    EXPECT_LT(player->RunSpeed, PlayerTable::Instance().runSpeed);  // the slow-down after a hit
    Run(1.2f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(player->RunSpeed, PlayerTable::Instance().runSpeed);
    // Together with the 1.2 s above this makes 5.2 s since the box was seen open, enough for its 5
    // s to run out.
    Run(4.0f);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_FALSE(shown[1].second);
}

TEST_F(Combat, ABiteThatFindsNothingChangesNothing) {
    EnterWorld();
    Bite();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(player->RunSpeed, PlayerTable::Instance().runSpeed);
    EXPECT_TRUE(FloatingTexts().empty());
}

TEST_F(Combat, EatingPaysCoinsAfterOneSecondAndExperienceAfterTwo) {
    EnterWorld();
    EnemyAi* frog = Monster("爪蛙", 1.6f);
    ASSERT_TRUE(frog);
    frog->currentEnemyInfo.exp = 200;
    frog->currentEnemyInfo.coin = 10;
    bool canEat = false;
    int eating = 0, ended = 0, coinEvents = 0;
    std::vector<float> exp;
    Messenger::AddListener<bool>("CanEat", [&](bool b) { canEat = b; });
    Messenger::AddListener("Eating", [&] { ++eating; });
    Messenger::AddListener("EndToEat", [&] { ++ended; });
    Messenger::AddListener("UpdateCoin", [&] { ++coinEvents; });
    Messenger::AddListener<float>("UpdatePlayerExp", [&](float e) { exp.push_back(e); });
    // One bite must kill even at the lowest factor: (3 x maxHp - def) x 0.85 exceeds maxHp as long
    // as defence stays below about 1.8 x maxHp.
    PlayerTable::Instance().atkValue = frog->currentEnemyInfo.maxHp * 3;
    Bite();
    EXPECT_LE(frog->currentEnemyInfo.hp, 0);
    EXPECT_EQ(frog->gameObject()->layer(), engine::Layers::NameToLayer("EnemyDie"));
    // Walk up to the body until the eat button would show.
    Console("input move 0 1");
    // Stops at the first frame that reports food in reach, so the beast does not walk on past the
    // body. The limit of 120 frames turns a missing message into a failed check and not an endless
    // loop.
    for (int i = 0; i < 120 && !canEat; ++i) engine().Step(1);
    Console("input move 0 0");
    EXPECT_TRUE(canEat);
    EXPECT_TRUE(Model()->isCanEat);
    EXPECT_TRUE(player->outlineEffect->enabled());
    EXPECT_TRUE(Outlined(*frog->gameObject())) << "the body's model is drawn outlined";

    const int coins = PlayerTable::Instance().coin;
    Run(1.0f);  // the attack cool-down
    Console("press Eat");
    Run(0.6f);  // the eat clip's impact
    EXPECT_EQ(eating, 1);
    EXPECT_EQ(ended, 1);
    // The coins fly from over the corpse to over the beast's head, in view all the way.
    int inFlight = 0;
    // At 60 frames a second these 54 frames are 0.9 s, which makes 1.5 s since the press. The
    // purse must still be unchanged then, and paid after another 0.15 s.
    for (int frame = 0; frame < 54; ++frame) {
        engine().Step(1);
        engine::GameObject* coin = player->CoinEffect.get();
        // Frames without a visible coin are passed over, so the count checked after the loop is
        // what keeps the test from succeeding with no coin ever shown.
        if (!coin || !coin->activeInHierarchy()) continue;
        ++inFlight;
        const glm::vec3 s =
            engine::Camera::main()->View().WorldToScreen(coin->transform().position(), {1280, 720});
        // A positive z means the coin is in front of the camera. The height limits leave a tenth
        // of the view free at each edge, 72 to 648 of 720 pixels.
        EXPECT_GT(s.z, 0) << "frame " << frame;
        EXPECT_GT(s.y, 720 * 0.1f) << "frame " << frame << ": below the top of the view";
        EXPECT_LT(s.y, 720 * 0.9f) << "frame " << frame;
        EXPECT_GT(s.x, 0);
        EXPECT_LT(s.x, 1280);
    }
    EXPECT_GT(inFlight, 20);
    EXPECT_EQ(PlayerTable::Instance().coin, coins);
    Run(0.15f);
    const int gained = PlayerTable::Instance().coin - coins;
    // The payout varies by a fifth around the record's 10 coins, so anything from 8 to 12 is
    // right.
    EXPECT_GE(gained, 8);
    EXPECT_LE(gained, 12);
    EXPECT_EQ(coinEvents, 1);
    EXPECT_TRUE(exp.empty());
    Run(1.0f);
    ASSERT_EQ(exp.size(), 1u);
    EXPECT_FLOAT_EQ(exp[0], 200);
    Run(1.0f);
    EXPECT_FALSE(frog->gameObject()->activeSelf());
    EXPECT_FALSE(Model()->isCanEat);
    EXPECT_FALSE(Outlined(*frog->gameObject())) << "a revived monster is not outlined";
}

TEST_F(Combat, ABodyThatComesBackToLifeInReachIsNoLongerFood) {
    EnterWorld();
    EnemyAi* frog = Monster("爪蛙", 1.6f);
    ASSERT_TRUE(frog);
    bool canEat = false;
    Messenger::AddListener<bool>("CanEat", [&](bool b) { canEat = b; });
    // The 3 s count from the death, and the walk to the body uses up part of them, so the 3 s run
    // further down is long enough to see the revival.
    frog->currentEnemyInfo.resetTime = 3;
    PlayerTable::Instance().atkValue = frog->currentEnemyInfo.maxHp * 3;
    Bite();
    ASSERT_LE(frog->currentEnemyInfo.hp, 0);
    Console("input move 0 1");
    for (int i = 0; i < 120 && !canEat; ++i) engine().Step(1);
    Console("input move 0 0");
    // This has to hold first, or the checks that food is gone would succeed without it ever having
    // been in reach.
    ASSERT_TRUE(canEat);
    Run(3.0f);  // it revives where it lies, inside the beast's reach
    ASSERT_GT(frog->currentEnemyInfo.hp, 0);
    EXPECT_FALSE(canEat);
    EXPECT_FALSE(Model()->isCanEat);
    EXPECT_FALSE(player->outlineEffect->enabled());
    // Errors are compared with the count so far. The press must add exactly one, because eating is
    // refused once the body lives again.
    const int errors = app->console().errors();
    Console("press Eat");
    EXPECT_EQ(app->console().errors(), errors + 1);
}
