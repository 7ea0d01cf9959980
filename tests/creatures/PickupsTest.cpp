// The world's small things: fruit that grows back, eggs and claws that fall from the sky, the egg
// dropper, the bounce and the coin label.
#include "CreatureFixture.h"
#include "creatures/Coin.h"
#include "creatures/Drop.h"
#include "creatures/Egg.h"
#include "creatures/EggDrop.h"
#include "creatures/EggHpPanel.h"
#include "creatures/Item.h"
#include "creatures/Trap.h"
#include "creatures/TrapsManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "player/PlayerCtrl.h"

class Pickups : public CreatureFixture {
  protected:
    // Searches the whole world and includes inactive objects. The pointers are good only while
    // their objects live, so the tests call it again after time has passed instead of keeping a
    // list.
    template <class T>
    std::vector<T*> All() {
        std::vector<T*> found;
        for (engine::GameObject* root : engine::World::Current().roots())
            for (T* t : root->GetComponentsInChildren<T>(true)) found.push_back(t);
        return found;
    }
};

TEST_F(Pickups, FruitGrowsBackSixtySecondsAfterItIsEatenEvenUnderTheBeast) {
    const auto fruit = All<Item>();
    ASSERT_FALSE(fruit.empty());
    Item* item = fruit.front();
    EXPECT_TRUE(item->isRipe());
    EXPECT_EQ(item->gameObject()->layer(), Layer("Item"));
    EXPECT_FALSE(item->ItemName.empty());
    const glm::vec3 at = item->transform().position();
    PlacePlayer(at.x, at.z);
    item->BeEat();
    EXPECT_FALSE(item->isRipe());
    EXPECT_FALSE(item->HideNode->activeSelf());
    // The two waits enclose the moment of regrowth: still bare at 59.8 s, ripe by 60.2 s.
    Run(59.8f);
    EXPECT_FALSE(item->isRipe());
    Run(0.4f);
    EXPECT_TRUE(item->isRipe());
    EXPECT_TRUE(item->HideNode->activeSelf());
}

TEST_F(Pickups, AnEggFallsBesideTheBeastLandsAndHoldsFourBitesOfHealth) {
    // Set before the egg is made, because its health is worked out from the beast's attack: 4 x
    // 120 = 480.
    PlayerTable::Instance().atkValue = 120;
    Run(0.2f);
    const glm::vec3 beast = Player()->transform().position();
    Messenger::Broadcast("EggComing");
    // Nothing has come after 0.9 s and one egg is there after 1.1 s, so it appears about a second
    // after the message. It is looked at within its first moments, while it is still high above
    // the beast.
    Run(0.9f);
    EXPECT_TRUE(All<Egg>().empty());
    Run(0.2f);
    const auto eggs = All<Egg>();
    ASSERT_EQ(eggs.size(), 1u);
    Egg* egg = eggs.front();
    EXPECT_GT(egg->transform().position().y, beast.y + 15);
    EXPECT_NEAR(egg->transform().position().x, beast.x, 0.5f);
    EXPECT_EQ(egg->gameObject()->layer(), Layer("Egg"));
    EXPECT_TRUE(egg->gameObject()->CompareTag("Prop"));
    EXPECT_FLOAT_EQ(egg->maxhp, 480);
    EXPECT_FLOAT_EQ(egg->hp, 480);
    ASSERT_TRUE(egg->headHPPanel);
    EXPECT_TRUE(egg->headHPPanel->isShown());
    Run(5);
    EXPECT_TRUE(egg->isLanded());
    EXPECT_TRUE(egg->rigidbody->isKinematic());
    EXPECT_TRUE(egg->SmokeEffect->activeSelf());
    EXPECT_NEAR(egg->transform().localScale().x, 10, 1e-3f);
    const float y = egg->transform().position().y;
    Run(1);
    EXPECT_NEAR(egg->transform().position().y, y, 1e-3f);  // it stays where it landed
    // Still whole, it is not food: the beast eats only what lies on "EggDie".
    EXPECT_NE(egg->gameObject()->layer(), Layer("EggDie"));
}

TEST_F(Pickups, ClawsFallWhileABossComesKillTheBeastTheyTouchAndAreHarmlessOnceDown) {
    auto managers = All<TrapsManager>();
    // Each manager would answer the message with claws of its own, so the counts below hold only
    // with exactly one.
    ASSERT_EQ(managers.size(), 1u);
    TrapsManager* traps = managers.front();
    const float claws = traps->count;
    ASSERT_GE(claws, 2);
    PlayerTable& table = PlayerTable::Instance();
    // If the beast had no health to begin with, the death check below would pass without any claw.
    ASSERT_GT(float(table.hp), 0);

    Messenger::Broadcast("BossComing");
    // The first claw comes one interval after the message, not at once. The extra 0.05 s is a few
    // frames of margin, too short for a second claw.
    Run(traps->rate + 0.05f);
    auto falling = All<Trap>();
    ASSERT_EQ(falling.size(), 1u);
    Trap* claw = falling.front();
    EXPECT_TRUE(claw->gameObject()->CompareTag("Hand"));
    EXPECT_EQ(claw->gameObject()->layer(), Layer("Enemy"));
    EXPECT_FLOAT_EQ(claw->hp, 999999);
    // Standing under it is death.
    Run(4);
    EXPECT_TRUE(PlayerCtrl::isDie);
    EXPECT_FLOAT_EQ(float(table.hp), 0);
    EXPECT_TRUE(claw->isDown);
    // The sequence stops with the beast: no further claw.
    Run(3);
    EXPECT_LE(All<Trap>().size(), 1u);
    Run(3);
    EXPECT_TRUE(All<Trap>().empty());  // gone 6 s after it came
}

TEST_F(Pickups, ALandedClawDoesNothingAndEveryLaterBossDropsOnlyOneMore) {
    auto* traps = All<TrapsManager>().front();
    traps->count = 2;
    // With these values the claws come at 0.5 and 1.0 s. Each falls where the beast stands at that
    // moment, so the beast moves on after each one and neither hits it.
    traps->rate = 0.5f;
    PlayerTable& table = PlayerTable::Instance();
    const glm::vec3 start = Player()->transform().position();
    Messenger::Broadcast("BossComing");
    Run(traps->rate + 0.05f);
    Trap* first = All<Trap>().front();
    PlacePlayer(start.x + 15, start.z);  // out from under each claw as it comes
    // Two more intervals leave time for a third claw, so finding only two shows that the count was
    // respected.
    Run(2 * traps->rate);
    EXPECT_EQ(All<Trap>().size(), 2u);
    PlacePlayer(start.x + 30, start.z);
    Run(3);
    ASSERT_TRUE(first->isDown);
    const float hp = table.hp;
    // Back to the first claw, now on the ground. The health was read just before, so even a small
    // loss would show.
    PlacePlayer(first->transform().position().x, first->transform().position().z);
    Run(0.5f);
    EXPECT_FLOAT_EQ(float(table.hp), hp);
    EXPECT_FALSE(PlayerCtrl::isDie);
    EXPECT_FLOAT_EQ(traps->count, 0);
    // About 9 s have passed since the message. The second claw came at 1 s and lives 6 s, so both
    // are gone and the next count starts from none.
    Run(4);
    ASSERT_TRUE(All<Trap>().empty());
    // The count is spent: the next boss brings a single claw.
    Messenger::Broadcast("BossComing");
    std::size_t seen = 0;
    for (int i = 0; i < 60 * 4; ++i) {
        engine().Step(1);
        seen = std::max(seen, All<Trap>().size());
    }
    // At this interval up to eight claws could come in the 4 s watched. Each lives 6 s, so a
    // second would overlap the first and raise the peak to 2.
    EXPECT_EQ(seen, 1u);
}

TEST_F(Pickups, EggDropperRatesAndABounceThatHalves) {
    engine::GameObject* go = engine::GameObject::Create("Dropper");
    auto* drop = go->AddComponent<EggDrop>();
    // Two entries are certain and one has a rate of zero, so ten messages give 10 x 2 = 20 eggs,
    // plus any lucky draws of the third.
    drop->eggDropList = {{EggType::熔岩蛋, 1.0f}, {EggType::火龙蛋, 0.0f}, {EggType::玄冥蛋, 1.0f}};
    const glm::vec3 at = Ground(480, 470);
    Find("WorldLife/EggDrop")->SetActive(false);  // only ours answers
    Run(0.1f);
    const std::size_t before = All<Egg>().size();
    for (int i = 0; i < 10; ++i) Messenger::Broadcast<glm::vec3>("EggDropOut", at);
    Run(0.5f);
    const auto eggs = All<Egg>();
    // Twenty certain eggs; the zero-rate one only on a draw of exactly 0 (1 in 100 a time).
    EXPECT_GE(eggs.size() - before, 20u);
    // Leaves room for two lucky draws. Three or more in ten tries at 1 in 100 happen about once in
    // ten thousand runs.
    EXPECT_LE(eggs.size() - before, 22u);
    // Goes through every egg in the world, not only the new ones, so it relies on there being none
    // elsewhere beforehand.
    for (Egg* e : eggs) {
        const glm::vec3 p = e->transform().position();
        EXPECT_LE(std::abs(p.x - at.x), 2.01f);
        EXPECT_LE(std::abs(p.z - at.z), 2.01f);
    }

    engine::GameObject* ball = engine::GameObject::Create("Ball");
    ball->transform().SetPosition({0, 100, 0});
    auto* bounce = ball->AddComponent<Drop>();
    bounce->go = ball;
    std::vector<float> peaks;
    float high = 0;
    for (int i = 0; i < 60 * 8; ++i) {
        engine().Step(1);
        const float y = ball->transform().position().y - 100;
        high = std::max(high, y);
        // The height of 0.5 keeps frames spent lying on the ground from counting as bounces.
        // Resetting the peak afterwards makes each entry the top of one bounce alone.
        if (y <= 0.05f && high > 0.5f) {  // back on the ground: one bounce done
            peaks.push_back(high);
            high = 0;
        }
    }
    ASSERT_GE(peaks.size(), 4u) << peaks.size();
    // Each bounce reaches half the height of the one before: 50, 25, 12.5, 6.25. The tolerance is
    // there because the height is read once a frame and the very top can fall between two frames.
    EXPECT_NEAR(peaks[0], 50, 0.5f);
    EXPECT_NEAR(peaks[1], 25, 0.5f);
    EXPECT_NEAR(peaks[2], 12.5f, 0.5f);
    EXPECT_NEAR(peaks[3], 6.25f, 0.5f);
    // The ball may come to rest slightly below its starting height, but by no more than 1.
    EXPECT_LE(ball->transform().position().y, 100.0f);
    EXPECT_GE(ball->transform().position().y, 99.0f);
}

TEST_F(Pickups, CoinLabelShowsTheStoredCoinsOnEnableAndOnEveryUpdate) {
    engine::GameObject* go = engine::GameObject::Create("Coin");
    auto* text = go->AddComponent<engine::Text>();
    PlayerTable::Instance().coin = 37;
    // The label is filled as the component is added, with no frame in between, so the Text and the
    // coin count have to be in place first.
    go->AddComponent<Coin>();
    EXPECT_EQ(text->text(), "37");
    PlayerTable::Instance().coin = 52;
    Messenger::Broadcast("UpdateCoin");
    EXPECT_EQ(text->text(), "52");
}
