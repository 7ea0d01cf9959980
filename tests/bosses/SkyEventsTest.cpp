// The sky events: the dragon's fly-over with its warning and what follows, and the falling egg's.
#include "BossFixture.h"
#include "bosses/DragonFly.h"
#include "flow/GameManager.h"
#include "flow/MusicManager.h"
#include "platform/audio/AudioClipRegistry.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
class SkyEvents : public BossFixture {
  protected:
    DragonFly* Sky() { return engine::GameObject::FindObjectOfType<DragonFly>(true); }
    bool BannerShown() { return Sky()->DragonWarning->gameObject()->activeSelf(); }
};
}  // namespace

TEST_F(SkyEvents, TheDragonFliesItsRouteWhileTheBannerBlinksThenTheBossIsAnnounced) {
    Tough();
    DragonFly* sky = Sky();
    ASSERT_NE(sky, nullptr);
    ASSERT_GE(sky->posList.size(), 2u);
    auto comings = Count("BossComing");
    Console("publish BossComingEvent");
    Run(0.1f);
    engine::GameObject* dragon = sky->Dragon.get();
    ASSERT_TRUE(dragon && dragon->activeSelf());
    const glm::vec3 start = dragon->transform().position();
    EXPECT_LT(glm::length(start - sky->posList[0]), 8);
    Run(4.7f);
    EXPECT_FALSE(BannerShown());
    Run(0.3f);
    EXPECT_TRUE(BannerShown());
    EXPECT_EQ(sky->DragonWarning->sprite, sky->sprites[0]);
    EXPECT_EQ(engine::Camera::main()->farClipPlane, 200);
    // It blinks: up and down three times over 4.8 s.
    float lowest = 1, highest = 0;
    for (int i = 0; i < 40; ++i) {
        Run(0.1f);
        if (i > 10) lowest = std::min(lowest, sky->DragonWarning->color.a);
        highest = std::max(highest, sky->DragonWarning->color.a);
    }
    EXPECT_GT(highest, 0.9f);
    EXPECT_LT(lowest, 0.1f);
    EXPECT_EQ(*comings, 0);
    Run(0.9f);  // 9.8 s after the event, with a few frames of fades
    EXPECT_EQ(*comings, 1);
    EXPECT_FALSE(BannerShown());
    EXPECT_NE(Analytics().find("20secondsAfterFirstGragonAttack"), std::string::npos);
    EXPECT_EQ(engine::Audio().channel(engine::AudioSystem::kMusicChannel).clip,
              engine::AudioClips().Get(MusicManager::kMusicList, 4));
    // Still in the sky, well along its route; claws fall on the beast meanwhile.
    EXPECT_TRUE(dragon->activeSelf());
    EXPECT_GT(glm::length(dragon->transform().position() - start), 100);
    Run(8);
    EXPECT_FALSE(engine::GameObject::FindGameObjectsWithTag("Hand").empty());
    Run(43);  // past the 60 s flight
    EXPECT_FALSE(dragon->activeSelf());
}

TEST_F(SkyEvents, TheEggBannerBlinksThenTheEggIsAnnouncedAndFallsNearTheBeast) {
    Tough();
    auto eggs = Count("EggComing");
    auto bosses = Count("BossComing");
    Console("publish EggComingEvent");
    Run(5.1f);
    EXPECT_TRUE(BannerShown());
    EXPECT_EQ(Sky()->DragonWarning->sprite, Sky()->sprites[1]);
    EXPECT_FALSE(Sky()->Dragon->activeSelf());
    Run(4.9f);  // 9.8 s after the event, with a few frames of fades
    EXPECT_EQ(*eggs, 1);
    EXPECT_EQ(*bosses, 0);
    EXPECT_NE(GameManager::Instance->tipsText->text().find("神蛋"), std::string::npos);
    Run(2.5f);  // the egg falls 1 s after its announcement
    bool near = false;
    for (engine::GameObject* egg : engine::GameObject::FindGameObjectsWithTag("Prop"))
        near = near || glm::length(glm::vec2(egg->transform().position().x - PlayerPos().x,
                                             egg->transform().position().z - PlayerPos().z)) < 5;
    EXPECT_TRUE(near);
}
