// Channel semantics, on the silent output (time moved by Update) and on SDL_mixer with the dummy
// driver (time moves for real; the tests wait for the sound, never assert on durations).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/audio/AudioSystem.h"

namespace engine {
namespace {

// A constant level is enough, since the tests look at channel state and not at the sound. At 44100
// samples a second, 0.05 s is 2205 frames.
AudioClipPtr Tone(const std::string& name, float seconds) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * AudioClip::kSampleRate), 0.25f);
    return AudioClip::FromFloat(name, 1, std::move(samples));
}

// Each TEST_P runs twice, with the parameter true for the silent output and false for SDL_mixer.
// Both must show the same channel states, so the tests read only those and leave the passing of
// time to Pass.
class AudioChannels : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        // Has to come before the AudioSystem is built, because SDL picks its driver when audio is
        // opened.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio = std::make_unique<AudioSystem>(AudioOptions{.silent = GetParam(), .channels = 8});
        // A system that cannot open its device falls back to the silent output. Without this check
        // the mixer runs would then pass while testing the silent output a second time.
        ASSERT_EQ(audio->silent(), GetParam()) << "the dummy driver should open as a device";
    }

    // Lets time pass: exactly `seconds` on the silent output; on a device, until `done` holds (or a
    // generous limit, after which the test's own assertion reports the failure).
    template <class Done>
    void Pass(float seconds, Done done) {
        if (audio->silent()) {
            audio->Update(seconds);
            return;
        }
        // At most 500 turns of 10 ms, about five seconds, so a sound that never ends fails the
        // test instead of hanging it.
        for (int i = 0; i < 500 && !done(); ++i) {
            SDL_Delay(10);
            audio->Update(0.01f);
        }
    }
    // For tests that expect nothing to end and so have no condition to wait for. On a device the
    // condition is a deadline on the real clock; the silent output ignores it and moves by exactly
    // the given seconds.
    void Pass(float seconds) {
        const Uint64 until = SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000.0f);
        Pass(seconds, [&] { return SDL_GetTicks64() >= until; });
    }

    std::unique_ptr<AudioSystem> audio;
};

TEST_P(AudioChannels, NewEffectCutsTheOneOnTheEffectsChannel) {
    auto a = Tone("a", 2.0f), b = Tone("b", 0.05f);
    ASSERT_TRUE(audio->Play(AudioSystem::kEffectsChannel, a, false, 0.5f));
    ASSERT_TRUE(audio->Play(AudioSystem::kEffectsChannel, b, false, 0.5f));
    // A reference to the live state, so the checks below and the waiting condition see each change
    // without asking again.
    const ChannelState& s = audio->channel(AudioSystem::kEffectsChannel);
    EXPECT_EQ(s.clip, b);
    EXPECT_EQ(s.plays, 2u);
    EXPECT_TRUE(audio->isPlaying(AudioSystem::kEffectsChannel));
    // The replaced sound is not reported as finished; the short one is, once it ends.
    audio->Update(0.0f);
    EXPECT_FALSE(s.finished);
    Pass(0.1f, [&] { return s.finished; });
    EXPECT_TRUE(s.finished);
    EXPECT_FALSE(s.playing);
    EXPECT_EQ(s.clip, b) << "the clip stays on a reserved channel";
}

TEST_P(AudioChannels, MusicChannelIsUntouchedByEffects) {
    // Looped, so the music is still playing however long the wait for the effect takes.
    auto music = Tone("music", 1.0f);
    audio->Play(AudioSystem::kMusicChannel, music, true, 0.7f);
    audio->Play(AudioSystem::kEffectsChannel, Tone("fx", 0.05f), false, 0.5f);
    Pass(0.2f, [&] { return audio->channel(AudioSystem::kEffectsChannel).finished; });
    EXPECT_TRUE(audio->isPlaying(AudioSystem::kMusicChannel));
    EXPECT_EQ(audio->channel(AudioSystem::kMusicChannel).clip, music);
    EXPECT_FLOAT_EQ(audio->channel(AudioSystem::kMusicChannel).volume, 0.7f);
}

TEST_P(AudioChannels, LoopingSoundKeepsPlayingPastItsEnd) {
    audio->Play(0, Tone("loop", 0.05f), true, 1.0f);
    // Six times the clip's length: going round the loop must not count as finishing.
    Pass(0.3f);
    EXPECT_TRUE(audio->isPlaying(0));
    EXPECT_FALSE(audio->channel(0).finished);
}

TEST_P(AudioChannels, PauseHoldsTheSoundAndResumeLetsItFinish) {
    // Long enough that a busy machine cannot play it out between Play and Pause on a real device.
    audio->Play(1, Tone("p", 1.0f), false, 1.0f);
    audio->Pause(1);
    // Pausing makes isPlaying false but leaves the state's own playing flag set, which tells a
    // held sound from an ended one.
    EXPECT_FALSE(audio->isPlaying(1));
    EXPECT_TRUE(audio->channel(1).playing);
    EXPECT_TRUE(audio->channel(1).paused);
    Pass(0.5f);
    EXPECT_FALSE(audio->channel(1).finished) << "a paused sound does not run on";
    audio->Resume(1);
    EXPECT_TRUE(audio->isPlaying(1));
    Pass(2.0f, [&] { return audio->channel(1).finished; });
    EXPECT_TRUE(audio->channel(1).finished);
}

TEST_P(AudioChannels, StopEndsWithoutFinishing) {
    audio->Play(1, Tone("s", 0.05f), false, 1.0f);
    audio->Stop(1);
    EXPECT_FALSE(audio->isPlaying(1));
    // Well past the clip's 0.05 s, so a sound that was still running in the background would have
    // shown up as finished.
    Pass(0.2f);
    EXPECT_FALSE(audio->channel(1).finished);
    EXPECT_FALSE(audio->channel(1).playing);
    // Play() replays the clip still set on the channel.
    EXPECT_TRUE(audio->Play(1));
    EXPECT_TRUE(audio->isPlaying(1));
}

TEST_P(AudioChannels, VolumeIsClampedAndAppliesToThePlayingSound) {
    // Looping keeps the sound from ending between the volume checks.
    audio->Play(0, Tone("v", 1.0f), true, 2.0f);
    EXPECT_FLOAT_EQ(audio->channel(0).volume, 1.0f);
    audio->SetVolume(0, 0.0f);
    EXPECT_FLOAT_EQ(audio->channel(0).volume, 0.0f);
    EXPECT_TRUE(audio->isPlaying(0)) << "a silent channel still plays";
    audio->SetVolume(0, -1.0f);
    EXPECT_FLOAT_EQ(audio->channel(0).volume, 0.0f);
}

TEST_P(AudioChannels, BadRequestsDoNothing) {
    EXPECT_FALSE(audio->Play(-1, Tone("x", 0.1f), false, 1.0f));
    // Valid channels run from 0 to channelCount() - 1, so the count itself is already out of
    // range.
    EXPECT_FALSE(audio->Play(audio->channelCount(), Tone("x", 0.1f), false, 1.0f));
    EXPECT_FALSE(audio->Play(1, nullptr, false, 1.0f));
    EXPECT_FALSE(audio->Play(1)) << "no clip set";
    audio->Stop(99);
    audio->Pause(-3);
    // Asking for a channel that does not exist gives a state that is not playing, so callers may
    // read it without checking the index first.
    EXPECT_FALSE(audio->channel(99).playing);
    EXPECT_FALSE(audio->isPlaying(1));
}

TEST_P(AudioChannels, OneShotsBorrowFreeChannelsAndGiveThemBack) {
    // A reserved channel is taken out of the pool, so the one-shot below has to land elsewhere
    // even though nothing is playing on this one.
    const int reserved = audio->AcquireChannel();
    ASSERT_GE(reserved, AudioSystem::kFirstFreeChannel);
    const int shot = audio->PlayOneShot(Tone("shot", 0.05f), 1.0f);
    ASSERT_GE(shot, AudioSystem::kFirstFreeChannel);
    EXPECT_NE(shot, reserved);
    Pass(0.2f, [&] { return !audio->channel(shot).playing; });
    EXPECT_TRUE(audio->channel(shot).finished);
    EXPECT_EQ(audio->channel(shot).clip, nullptr) << "the channel went back to the pool";
    audio->ReleaseChannel(reserved);
}

TEST_P(AudioChannels, StereoAndEmptyClipsPlayToTheirEnd) {
    // Stereo 16-bit music goes to the mixer as it is; an empty clip must not upset it either.
    auto stereo = AudioClip::FromInt16("stereo", 2, std::vector<std::int16_t>(2 * 2205, 1000));
    auto empty = AudioClip::FromFloat("empty", 1, {});
    audio->Play(0, stereo, false, 1.0f);
    audio->Play(3, empty, false, 1.0f);
    audio->Preload(stereo);
    // The stereo clip has 2205 frames, 0.05 s, and the empty one has none. Both must still report
    // an end, or whoever waits for the finished flag would wait forever.
    Pass(0.1f, [&] { return audio->channel(0).finished && audio->channel(3).finished; });
    EXPECT_TRUE(audio->channel(0).finished);
    EXPECT_TRUE(audio->channel(3).finished);
}

INSTANTIATE_TEST_SUITE_P(Outputs, AudioChannels, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Silent" : "MixerDummy"; });

// With three free channels and two of them reserved, one is left for one-shots. The second shot
// has to cut the first, which still has its full second to run.
TEST(AudioChannelPool, ReservationsRunOutAndOneShotsStealTheOldest) {
    AudioSystem audio(AudioOptions{.silent = true, .channels = 5});  // free channels 2, 3, 4
    const int a = audio.AcquireChannel();
    const int b = audio.AcquireChannel();
    EXPECT_NE(a, b);
    const int s1 = audio.PlayOneShot(Tone("1", 1.0f), 1.0f);
    EXPECT_EQ(audio.PlayOneShot(Tone("2", 1.0f), 1.0f), s1) << "the only one-shot channel is reused";
    EXPECT_EQ(audio.channel(s1).clip->name(), "2");
    // A reservation takes a one-shot's channel when nothing is idle; then there is nothing left.
    EXPECT_EQ(audio.AcquireChannel(), s1);
    EXPECT_EQ(audio.AcquireChannel(), -1);
    // A one-shot may replace another one-shot but not a reserved channel, so with all three
    // reserved it is refused.
    EXPECT_EQ(audio.PlayOneShot(Tone("3", 1.0f), 1.0f), -1);
    audio.ReleaseChannel(a);
    EXPECT_EQ(audio.PlayOneShot(Tone("3", 1.0f), 1.0f), a);
}

TEST(AudioFallback, NoDeviceRunsSilentAndStillTracksState) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied before the variable is changed, because setenv may invalidate the pointer that getenv
    // returned.
    const std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        AudioSystem audio(AudioOptions{.silent = false, .channels = 8});
        EXPECT_TRUE(audio.silent());
        EXPECT_STREQ(audio.backendName(), "silent");
        audio.Play(1, Tone("x", 0.5f), false, 0.5f);
        EXPECT_TRUE(audio.isPlaying(1));
        // 0.4 s of the 0.5 s clip; the next update brings the total to 0.6 s and ends it.
        audio.Update(0.4f);
        EXPECT_TRUE(audio.isPlaying(1));
        audio.Update(0.2f);
        EXPECT_TRUE(audio.channel(1).finished);
    }
    // Puts the environment back for later tests in the same process. A variable that was not set
    // before is removed, not left behind as an empty one.
    if (old)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

TEST(AudioCurrent, AnswersSilentlyUntilOneIsSet) {
    EXPECT_FALSE(HasAudio());
    // With none set, Audio() still answers with a usable silent system, so callers need no null
    // check.
    EXPECT_TRUE(Audio().silent());
    AudioSystem mine(AudioOptions{.silent = true});
    SetAudio(&mine);
    EXPECT_EQ(&Audio(), &mine);
    // SetAudio keeps the address of a local object, so it must be cleared before that object goes
    // out of scope.
    SetAudio(nullptr);
    EXPECT_NE(&Audio(), &mine);
}

}  // namespace
}  // namespace engine
