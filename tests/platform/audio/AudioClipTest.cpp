/*
 * Checks how sound data is held, looked up by name and written out, with no audio output opened.
 * The clips are built from tiny sample lists, so frame counts and converted values can be worked
 * out by hand. The registry tests use such clips as named tokens: lookups go through ordered
 * lists, and a finish step may have to run before the first one is answered. The last test writes
 * a clip to a temporary file and checks the raw bytes.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipRegistry.h"
#include "platform/audio/WavFile.h"

namespace engine {
namespace {

TEST(AudioClip, ShapeAndConversion) {
    auto mono = AudioClip::FromFloat("m", 1, {0.0f, 0.5f, -1.0f, 2.0f});
    EXPECT_EQ(mono->frames(), 4u);
    EXPECT_FLOAT_EQ(mono->length(), 4.0f / 44100.0f);
    EXPECT_FLOAT_EQ(mono->Sample(1), 0.5f);
    EXPECT_FLOAT_EQ(mono->Sample(9), 0.0f) << "past the end reads silence";
    const auto pcm = mono->ToStereoInt16();
    ASSERT_EQ(pcm.size(), 8u);
    EXPECT_EQ(pcm[2], pcm[3]) << "mono goes to both sides";
    // Frame 2 of the mono clip lands at pcm[4] and pcm[5]. Full scale is 32767 both ways, so -1.0
    // gives -32767 and not -32768.
    EXPECT_EQ(pcm[4], -32767);
    EXPECT_EQ(pcm[6], 32767) << "float beyond full scale is clamped";

    auto stereo = AudioClip::FromInt16("s", 2, {100, -100, 200, -200});
    EXPECT_EQ(stereo->frames(), 2u);
    // Reading 16-bit data divides by 32768, though the way out from float multiplies by 32767.
    // Stereo 16-bit data must therefore come back untouched instead of passing through float.
    EXPECT_FLOAT_EQ(stereo->Sample(1, 1), -200.0f / 32768.0f);
    EXPECT_EQ(stereo->ToStereoInt16(), (std::vector<std::int16_t>{100, -100, 200, -200}));
}

TEST(AudioClip, RejectsBadShapes) {
    EXPECT_THROW(AudioClip::FromFloat("x", 3, {0, 0, 0}), std::invalid_argument);
    // Three samples cannot be split into whole stereo frames.
    EXPECT_THROW(AudioClip::FromInt16("x", 2, {0, 0, 0}), std::invalid_argument);
}

TEST(AudioClipRegistry, ListsResolveByIndexAndMissingIsNull) {
    AudioClipRegistry reg;
    reg.Add(AudioClip::FromFloat("a", 1, {0.1f}));
    reg.Add(AudioClip::FromFloat("b", 1, {0.2f}));
    // The unknown name keeps its place in the list, so index 2 still means "b".
    reg.SetList("sounds", {"a", "missing", "b"});
    EXPECT_EQ(reg.Get("sounds", 0)->name(), "a");
    EXPECT_EQ(reg.Get("sounds", 1), nullptr);
    EXPECT_EQ(reg.Get("sounds", 2)->name(), "b");
    EXPECT_EQ(reg.Get("sounds", 3), nullptr);
    EXPECT_EQ(reg.Get("sounds", -1), nullptr);
    EXPECT_EQ(reg.Get("nolist", 0), nullptr);
    // A later clip under a listed name is found; a name taken again is replaced.
    reg.Add(AudioClip::FromFloat("missing", 1, {0.3f}));
    EXPECT_NE(reg.Get("sounds", 1), nullptr);
    reg.Add(AudioClip::FromFloat("a", 1, {0.4f, 0.4f}));
    EXPECT_EQ(reg.Find("a")->frames(), 2u);
    EXPECT_EQ(reg.Names(), (std::vector<std::string>{"a", "b", "missing"}));
}

TEST(AudioClipRegistry, ClipsMadeElsewhereAreWaitedForAtTheFirstLookup) {
    AudioClipRegistry reg;
    reg.Add(AudioClip::FromFloat("early", 1, {0.1f}));
    std::atomic<bool> made{false};
    std::thread maker([&made] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        made = true;
    });
    int finishes = 0;
    reg.AwaitBeforeUse([&](AudioClipRegistry& r) {
        // The join also matters for the test itself: destroying a thread that is still joinable
        // ends the program.
        maker.join();
        ++finishes;
        r.Add(AudioClip::FromFloat("late", 1, {0.2f}));  // adding from the finish does not finish again
        r.SetList("sounds", {"early", "late"});
    });
    EXPECT_EQ(finishes, 0) << "nothing waits until a clip is asked for";
    EXPECT_EQ(reg.Get("sounds", 1)->name(), "late");
    EXPECT_TRUE(made);
    EXPECT_EQ(reg.size(), 2u);
    EXPECT_NE(reg.Find("early"), nullptr) << "clips added before are kept";
    EXPECT_EQ(finishes, 1);

    // A registry cleared before anything was asked still waits for its makers first.
    AudioClipRegistry other;
    bool finished = false;
    other.AwaitBeforeUse([&finished](AudioClipRegistry& r) {
        finished = true;
        r.Add(AudioClip::FromFloat("x", 1, {0.1f}));
    });
    other.Clear();
    EXPECT_TRUE(finished);
    // The finish runs before the clearing, so the clip it adds is removed too.
    EXPECT_EQ(other.size(), 0u);
}

TEST(WavFile, WritesAPlayableHeaderAndSamples) {
    const auto path = std::filesystem::temp_directory_path() / "eggborn_audio_test.wav";
    ASSERT_TRUE(SaveWav(*AudioClip::FromFloat("w", 2, {0.5f, -0.5f, 1.0f, -1.0f}), path.string()));
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    // A 44-byte header, then four samples of two bytes.
    ASSERT_EQ(bytes.size(), 44u + 8u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(bytes[22], 2) << "channels";
    auto sample = [&](int i) {
        // Low byte first. The mask stops a negative char from spreading its sign over the high
        // byte, which alone carries the sign.
        return static_cast<std::int16_t>((bytes[44 + 2 * i] & 0xff) | (bytes[45 + 2 * i] << 8));
    };
    // 0.5 x 32767 is 16383.5, so the value is rounded and not cut off.
    EXPECT_EQ(sample(0), 16384);
    EXPECT_EQ(sample(3), -32767);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace engine
