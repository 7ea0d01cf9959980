// Sources on objects, run by the engine's frame with the silent output (time = frames x 1/60 s).
#include <gtest/gtest.h>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioPlayback.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"

namespace engine {
namespace {

// A mono clip at a constant level; 0.5 s gives 22050 samples.
AudioClipPtr Clip(const char* name, float seconds) {
    return AudioClip::FromFloat(name, 1, std::vector<float>(static_cast<std::size_t>(seconds * 44100), 0.2f));
}

// The engine is declared before the reference because members are built in that order, and
// AddSystem needs a finished engine. Each test gets its own engine and eight channels, of which 0
// and 1 are kept out of the free pool.
class Sources : public ::testing::Test {
  protected:
    Sources() : playback(engine.AddSystem<AudioPlayback>(AudioOptions{.silent = true, .channels = 8})) {}
    Engine engine;
    AudioPlayback& playback;
};

TEST_F(Sources, PlayRunsToTheEndAndFreesItsChannel) {
    auto* source = GameObject::Create("Egg")->AddComponent<AudioSource>(Clip("hatch", 0.5f));
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    engine.Step(20);  // 0.33 s
    EXPECT_TRUE(source->isPlaying());
    // 40 frames in all are 0.67 s, past the end of the 0.5 s clip.
    engine.Step(20);
    EXPECT_FALSE(source->isPlaying());
    // All free channels (2..7) are idle again: six one-shots fit without stealing.
    for (int i = 0; i < 6; ++i) EXPECT_NE(Audio().PlayOneShot(Clip("x", 1.0f), 1.0f), -1);
}

TEST_F(Sources, PlayAgainRestartsAndLoopingKeepsGoing) {
    auto* source = GameObject::Create("Fire")->AddComponent<AudioSource>(Clip("crackle", 0.1f), true);
    source->Play();
    // One second is ten times the clip's length, so only looping can keep it going.
    engine.Step(60);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    source->SetLoop(false);
    source->Play();
    source->Play();
    // 12 frames are 0.2 s, twice the clip's length. The sound ends because looping was switched
    // off before it was started again.
    engine.Step(12);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(Sources, PauseUnpauseAndVolume) {
    auto* source = GameObject::Create("Beast")->AddComponent<AudioSource>(Clip("roar", 0.2f));
    source->SetVolume(0.5f);
    source->Play();
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    // A whole second passes over a 0.2 s clip. It can still play after UnPause only if paused time
    // does not count.
    engine.Step(60);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    source->SetVolume(0.25f);
    // The test finds the source's channel by looking for the one free channel that is playing;
    // nothing else has been started.
    int channel = -1;
    for (int c = AudioSystem::kFirstFreeChannel; c < Audio().channelCount(); ++c)
        if (Audio().channel(c).playing) channel = c;
    ASSERT_NE(channel, -1);
    EXPECT_FLOAT_EQ(Audio().channel(channel).volume, 0.25f);
}

TEST_F(Sources, OneShotsOverlapAndKeepTheClip) {
    auto main = Clip("step", 1.0f);
    auto* source = GameObject::Create("Beast")->AddComponent<AudioSource>(main);
    source->Play();
    source->PlayOneShot(Clip("hit", 0.1f));
    source->PlayOneShot(Clip("hit2", 0.1f));
    EXPECT_EQ(source->clip(), main);
    int playing = 0;
    for (int c = 0; c < Audio().channelCount(); ++c) playing += Audio().isPlaying(c) ? 1 : 0;
    // The main clip and the two one-shots each hold a channel of their own.
    EXPECT_EQ(playing, 3);
    // No frame runs between the starts and this call, so the one-shots cannot have ended by
    // themselves: Stop has to silence them as well as the main clip.
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    for (int c = 0; c < Audio().channelCount(); ++c) EXPECT_FALSE(Audio().isPlaying(c));
}

TEST_F(Sources, DisabledHiddenOrDestroyedSourcesAreSilent) {
    GameObject* go = GameObject::Create("Monster");
    auto* source = go->AddComponent<AudioSource>(Clip("cry", 5.0f));
    source->SetEnabled(false);
    source->Play();
    EXPECT_FALSE(source->isPlaying()) << "a disabled source does not play";
    source->SetEnabled(true);
    source->Play();
    go->SetActive(false);
    EXPECT_FALSE(source->isPlaying()) << "hiding the object stops it";
    go->SetActive(true);
    source->Play();
    GameObject::Destroy(go);
    // One frame is far too short for the 5 s clip to run out, so silence afterwards comes from the
    // destruction.
    engine.Step(1);
    for (int c = 0; c < Audio().channelCount(); ++c) EXPECT_FALSE(Audio().isPlaying(c));
}

TEST_F(Sources, PlayOnAwakeStartsWhenEnabled) {
    GameObject* go = GameObject::Create("Ambience");
    // The object is hidden first so that playOnAwake can be set before the source is enabled for
    // the first time.
    go->SetActive(false);
    auto* source = go->AddComponent<AudioSource>(Clip("wind", 2.0f), true);
    source->playOnAwake = true;
    EXPECT_FALSE(source->isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(Sources, PlacedSourcesFadeWithDistanceAndPanToTheirSide) {
    GameObject* ears = GameObject::Create("Main Camera");
    ears->AddComponent<AudioListener>();
    // The expected volumes lie on a straight line from 1 at distance 1 down to 0 at distance 50.
    // At 25.5 that is 1 - 24.5/49 = 0.5, and at 10.8 it is 1 - 9.8/49 = 0.8. Pan is the side, -1
    // for left and 1 for right, and 0 for a source straight ahead.
    struct Case {
        glm::vec3 at;
        float volume;
        float pan;
    } cases[] = {
        {{0, 0, 0.5f}, 1.0f, 0.0f},   // within minDistance
        {{25.5f, 0, 0}, 0.5f, 1.0f},  // halfway, to the right
        {{-10.8f, 0, 0}, 0.8f, -1.0f},
        {{0, 0, 80}, 0.0f, 0.0f},  // beyond maxDistance
    };
    for (const Case& c : cases) {
        GameObject* go = GameObject::Create("Frog");
        go->transform().SetPosition(c.at);
        auto* source = go->AddComponent<AudioSource>(Clip("croak", 1.0f));
        // Set before Play, so that the position already counts in the values read right after it,
        // with no frame in between.
        source->spatialBlend = 1.0f;
        source->Play();
        int channel = -1;
        for (int ch = AudioSystem::kFirstFreeChannel; ch < Audio().channelCount(); ++ch)
            if (Audio().isPlaying(ch)) channel = ch;
        ASSERT_NE(channel, -1);
        EXPECT_NEAR(Audio().channel(channel).volume, c.volume, 1e-3f) << c.at.x << "," << c.at.z;
        EXPECT_NEAR(Audio().channel(channel).pan, c.pan, 1e-3f) << c.at.x << "," << c.at.z;
        // Frees the channel, so the search in the next case finds only that case's source. The
        // objects themselves stay until the engine goes.
        source->Stop();
    }
}

}  // namespace
}  // namespace engine
