// Every clip the game plays exists, sounds, fits in range and is the same on every run. With
// EGGBORN_WAV_DIR set, the clips are also written there as WAV files for listening and inspection.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "content/sounds/CreatureSounds.h"
#include "content/sounds/GameAudio.h"
#include "content/sounds/GameMusic.h"
#include "content/sounds/GameSounds.h"
#include "platform/audio/WavFile.h"

namespace sounds {
namespace {

// Made the way a windowed game makes them: on worker threads, waited for at the first lookup (the
// headless game's LoadGameAudio runs the same jobs on the calling thread too).
const engine::AudioClipRegistry& Loaded() {
    static engine::AudioClipRegistry registry;
    static bool started = [] {
        registry.AwaitBeforeUse(MakeGameAudioInBackground(3));
        return true;
    }();
    (void)started;
    return registry;
}

float Rms(const engine::AudioClip& clip) {
    double sum = 0.0;
    for (std::size_t f = 0; f < clip.frames(); ++f)
        for (int c = 0; c < clip.channels(); ++c) sum += std::pow(clip.Sample(f, c), 2.0);
    return static_cast<float>(std::sqrt(sum / std::max<double>(1.0, clip.frames() * clip.channels())));
}

TEST(GameAudio, TheMusicPlayerListsAreComplete) {
    const auto& reg = Loaded();
    ASSERT_EQ(reg.ListNames("bgMusics").size(), 6u);
    ASSERT_EQ(reg.ListNames("sounds").size(), 30u);
    ASSERT_EQ(reg.ListNames("JuKun.audioClips").size(), 7u);
    for (const char* list : {"bgMusics", "sounds", "JuKun.audioClips"})
        for (const auto& clip : reg.List(list)) EXPECT_NE(clip, nullptr) << list;
    for (int i = 0; i < 6; ++i) EXPECT_EQ(reg.Get("bgMusics", i)->name(), GameMusicName(i));
    for (int i = 0; i < 30; ++i) EXPECT_EQ(reg.Get("sounds", i)->name(), GameSoundName(i));
}

TEST(GameAudio, EveryCreatureHasItsSounds) {
    const auto& reg = Loaded();
    for (int i = 0; i < kBeastSoundCount; ++i)
        EXPECT_TRUE(reg.Has(BeastSoundName(static_cast<BeastSound>(i))));
    for (int t = 0; t <= 40; ++t)
        for (int s = 0; s < kCreatureSoundCount; ++s)
            EXPECT_TRUE(reg.Has(CreatureSoundName(VoiceOfEnemyType(t), static_cast<CreatureSound>(s)))) << t;
    EXPECT_EQ(VoiceOfEnemyType(3), CreatureVoice::Whale);
    EXPECT_TRUE(reg.Has("Boss/Whale/Bellow"));
    EXPECT_TRUE(reg.Has(kHatchingSoundName));
    EXPECT_EQ(reg.size(), 6u + 30u + 7u + 17u * 5u + 8u + 1u);
}

TEST(GameAudio, EveryClipSoundsWithoutClippingAndHasAFittingLength) {
    for (const auto& name : Loaded().Names()) {
        const auto clip = Loaded().Find(name);
        EXPECT_LE(clip->Peak(), 1.0f) << name;
        EXPECT_GT(clip->Peak(), 0.3f) << name << " is too quiet";
        EXPECT_GT(Rms(*clip), 0.01f) << name << " is nearly silent";
        const bool music = name.rfind("Music/", 0) == 0;
        EXPECT_EQ(clip->channels(), music ? 2 : 1) << name;
        if (music) {
            EXPECT_GT(clip->length(), 10.0f) << name;
            EXPECT_LT(clip->length(), 40.0f) << name;
        } else {
            EXPECT_GT(clip->length(), 0.04f) << name;
            EXPECT_LT(clip->length(), 6.0f) << name;
        }
    }
}

TEST(GameAudio, LoopsJoinWithoutASeam) {
    std::vector<engine::AudioClipPtr> loops = Loaded().List("bgMusics");
    loops.push_back(Loaded().Find(kHatchingSoundName));
    for (const auto& clip : loops) {
        for (int c = 0; c < clip->channels(); ++c) {
            // The jump from the last sample back to the first is one the music makes anyway.
            std::vector<float> steps;
            for (std::size_t f = 1; f < clip->frames(); ++f)
                steps.push_back(std::fabs(clip->Sample(f, c) - clip->Sample(f - 1, c)));
            std::sort(steps.begin(), steps.end());
            const float seam = std::fabs(clip->Sample(0, c) - clip->Sample(clip->frames() - 1, c));
            EXPECT_LE(seam, steps[steps.size() * 99 / 100]) << clip->name() << " channel " << c;
        }
    }
}

TEST(GameAudio, SameOnEveryRunWhateverTheThreads) {
    // The registry was filled by a pool of threads; making clips again here, one by one, gives the
    // same samples (a sample of the jobs, music included, keeps the test quick in debug builds).
    const auto jobs = GameAudioJobs();
    for (std::size_t j = 0; j < jobs.size(); j += (j < kGameMusicCount ? kGameMusicCount : 5)) {
        const auto again = jobs[j]();
        const auto loaded = Loaded().Find(again->name());
        ASSERT_NE(loaded, nullptr) << again->name();
        ASSERT_EQ(loaded->frames(), again->frames()) << again->name();
        bool same = true;
        for (std::size_t f = 0; f < again->frames() && same; f += 3)
            same = loaded->Sample(f, 0) == again->Sample(f, 0) && loaded->Sample(f, 1) == again->Sample(f, 1);
        EXPECT_TRUE(same) << again->name();
    }
}

TEST(GameAudio, WritesWavFilesWhenAsked) {
    const char* dir = std::getenv("EGGBORN_WAV_DIR");
    if (!dir) GTEST_SKIP() << "set EGGBORN_WAV_DIR to write the clips as WAV files";
    std::filesystem::create_directories(dir);
    for (const auto& name : Loaded().Names()) {
        std::string file = name;
        for (char& ch : file)
            if (ch == '/' || ch == ' ') ch = '_';
        EXPECT_TRUE(engine::SaveWav(*Loaded().Find(name), std::string(dir) + "/" + file + ".wav")) << name;
    }
}

}  // namespace
}  // namespace sounds
