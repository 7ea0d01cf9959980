// Boot into the start scene behind the fade, the scene-number rule, and the music player's rules.
#include "flow/LevelMgr.h"
#include "flow/MusicManager.h"
#include "flow/OtherSetting.h"
#include "platform/audio/AudioClipRegistry.h"
#include "platform/audio/AudioSystem.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Image.h"
#include "support/GameFixture.h"

using engine::Audio;
using engine::AudioSystem;

namespace {
class SceneFlow : public GameFixture {};

float FadeAlpha() { return LevelMgr::image ? LevelMgr::image->color.a : -1; }
}  // namespace

TEST(SceneNumbers, WrapPastTheLastSceneAndSkipBoot) {
    struct Case {
        int lv, count, expected;
    };
    for (Case c : {Case{1, 3, 1}, Case{2, 3, 2}, Case{3, 3, 1}, Case{4, 3, 2}, Case{0, 3, 2}, Case{5, 1, 5}})
        EXPECT_EQ(LevelMgr::SceneNumber(c.lv, c.count), c.expected) << c.lv << " of " << c.count;
}

TEST_F(SceneFlow, BootFadesIntoTheStartSceneWithItsMusic) {
    Launch();
    engine().Step(2);
    EXPECT_EQ(engine().scenes().activeScene(), 0);
    ASSERT_TRUE(LevelMgr::image);
    // The load waits for the screen to be black.
    Run(0.9f);
    EXPECT_EQ(engine().scenes().activeScene(), 0);
    EXPECT_GT(FadeAlpha(), 0.8f);
    Run(0.4f);
    EXPECT_EQ(engine().scenes().activeScene(), 1);
    EXPECT_NE(Find("LevelMgr"), nullptr);  // survived the change
    EXPECT_NE(Find("Init/Loading"), nullptr);
    // Music track 0 on the music channel, at the tuned volume; then the fade clears.
    const auto& music = Audio().channel(AudioSystem::kMusicChannel);
    ASSERT_TRUE(music.clip);
    EXPECT_EQ(music.clip, engine::AudioClips().Get(MusicManager::kMusicList, 0));
    EXPECT_TRUE(music.loop);
    EXPECT_FLOAT_EQ(music.volume, OtherSetting::Instance().BgmVolume);
    Run(1.1f);
    EXPECT_FLOAT_EQ(FadeAlpha(), 0);
    EXPECT_NE(LevelMgr::LoadTime.find("加载: "), std::string::npos);
    // Scene 3 wraps to the start scene again.
    LevelMgr::LoadNextLv(3);
    Run(2.5f);
    EXPECT_EQ(engine().scenes().activeScene(), 1);
}

TEST_F(SceneFlow, MutedRequestsLeaveTheCurrentTrackAndEffectsCutEachOther) {
    Launch();
    Run(2.5f);
    ASSERT_NE(MusicManager::Instance, nullptr);
    MusicManager& m = *MusicManager::Instance;
    const auto playing = Audio().channel(AudioSystem::kMusicChannel).playId;
    engine::Prefs().SetInt("MusicMute", 1);
    m.PlayMusic(3, 0, 1, true);
    EXPECT_EQ(Audio().channel(AudioSystem::kMusicChannel).playId, playing);
    EXPECT_TRUE(Audio().isPlaying(AudioSystem::kMusicChannel));

    m.PlaySound(12, 1, 1, false);
    m.PlaySound(13, 1, 1, false);
    const auto& fx = Audio().channel(AudioSystem::kEffectsChannel);
    EXPECT_EQ(fx.clip, m.sounds.size() > 13 ? m.sounds[13] : nullptr);
    EXPECT_FALSE(fx.loop);
    // Out of range and missing requests are silent no-ops.
    m.PlaySound(999, 1, 1, false);
    m.PlaySound(12, 7, 1, false);
    EXPECT_EQ(Audio().channel(AudioSystem::kEffectsChannel).clip, fx.clip);
}

TEST_F(SceneFlow, HeadlessRunFromTheCommandLineEndsInTheStartScene) {
    Launch([](engine::AppOptions& o) { o.frames = 300; });
    app->console().echo = false;
    app->console().Queue("wait 3; scene");
    // Run() loads the boot scene itself; here the fixture already did, so drive frames directly.
    engine().Step(300);
    ASSERT_FALSE(app->console().output().empty());
    EXPECT_EQ(app->console().output().back(), "scene 1 Start");
}
