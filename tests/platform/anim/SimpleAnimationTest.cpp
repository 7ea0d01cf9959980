// The interface flash player: a value curve applied each frame while its clip plays.
#include <gtest/gtest.h>

#include <vector>

#include "platform/anim/SimpleAnimation.h"
#include "platform/engine/Engine.h"

using namespace engine;

namespace {
class SimpleAnimationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        go = GameObject::Create("hitImg");
        player = go->AddComponent<SimpleAnimation>();
        // The hit flash: the image's alpha up to 1 in 0.1 s and down again by 0.3 s.
        player->AddClip(
            {"hit_img_anim", {{0, 0}, {0.1f, 1}, {0.3f, 0}}, false, [this](float a) { alpha.push_back(a); }});
    }
    Engine engine;
    GameObject* go = nullptr;
    SimpleAnimation* player = nullptr;
    std::vector<float> alpha;
};
}  // namespace

TEST_F(SimpleAnimationTest, PlaysTheCurveOnceAndStops) {
    EXPECT_FALSE(player->Play("no_such_anim"));
    ASSERT_TRUE(player->Play("hit_img_anim"));
    EXPECT_TRUE(player->isPlaying());
    engine.Step(4, 0.05f);
    // Applied at once at Play, then every frame; the last frame lands on the end and stops.
    const std::vector<float> want = {0, 0.5f, 1, 0.75f, 0.5f};
    ASSERT_EQ(alpha.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(alpha[i], want[i], 1e-5) << i;
    engine.Step(2, 0.05f);
    EXPECT_NEAR(alpha.back(), 0, 1e-6);
    EXPECT_FALSE(player->isPlaying());
    const std::size_t calls = alpha.size();
    engine.Step(3, 0.05f);
    EXPECT_EQ(alpha.size(), calls);
}

TEST_F(SimpleAnimationTest, PlayingAgainRestartsAndHidingPauses) {
    player->Play("hit_img_anim");
    engine.Step(3, 0.05f);
    player->Play("hit_img_anim");  // another hit while flashing
    EXPECT_FLOAT_EQ(player->time(), 0);
    go->SetActive(false);
    engine.Step(5, 0.05f);
    EXPECT_TRUE(player->IsPlaying("hit_img_anim"));
    EXPECT_FLOAT_EQ(player->time(), 0);
    go->SetActive(true);
    engine.Step(1, 0.05f);
    EXPECT_NEAR(alpha.back(), 0.5f, 1e-5);
}

TEST_F(SimpleAnimationTest, LoopsAndFollowsTimeScaleUnlessUnscaled) {
    player->AddClip({"pulse", {{0, 0}, {0.2f, 1}}, true, [this](float a) { alpha.push_back(a); }});
    player->Play("pulse");
    engine.Step(5, 0.05f);
    EXPECT_NEAR(alpha.back(), 0.25f, 1e-4);  // 0.25 s into a 0.2 s loop
    EXPECT_TRUE(player->isPlaying());
    Time::SetTimeScale(0);
    engine.Step(2, 0.05f);
    EXPECT_NEAR(player->time(), 0.05f, 1e-5);
    player->unscaledTime = true;
    engine.Step(1, 0.05f);
    EXPECT_NEAR(player->time(), 0.1f, 1e-5);
}
