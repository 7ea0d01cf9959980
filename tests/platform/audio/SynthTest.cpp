/*
 * Checks the sound synthesis from its smallest parts upwards: waveforms, envelope, filters and
 * scales, then whole instruments, and last a small piece mixed by the sequencer. Most tests render
 * samples and measure them by level, peak or estimated pitch, with no stored recordings to compare
 * against. Randomness comes from seeds passed in, which is why two renderings can be compared for
 * exact equality.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/audio/synth/Biquad.h"
#include "platform/audio/synth/Bowed.h"
#include "platform/audio/synth/Cymbal.h"
#include "platform/audio/synth/Drum.h"
#include "platform/audio/synth/Envelope.h"
#include "platform/audio/synth/Flute.h"
#include "platform/audio/synth/FmBell.h"
#include "platform/audio/synth/Gong.h"
#include "platform/audio/synth/Oscillator.h"
#include "platform/audio/synth/Pitch.h"
#include "platform/audio/synth/PluckString.h"
#include "platform/audio/synth/ReedPad.h"
#include "platform/audio/synth/Sequencer.h"
#include "platform/audio/synth/Sweep.h"
#include "platform/audio/synth/WoodBlock.h"

namespace engine::synth {
namespace {

// Fundamental by autocorrelation: the first lag whose correlation comes near the best one.
float AutocorrelationHz(std::span<const float> x) {
    // At 44100 samples a second these lags cover about 1100 Hz down to 73.5 Hz; a pitch outside
    // that range is not found.
    const std::size_t minLag = 40, maxLag = 600;
    std::vector<double> r(maxLag + 1, 0.0);
    double best = 0.0;
    for (std::size_t lag = minLag; lag <= maxLag; ++lag) {
        for (std::size_t i = 0; i + lag < x.size(); ++i) r[lag] += x[i] * x[i + lag];
        best = std::max(best, r[lag]);
    }
    // The two end lags are left out because a peak is compared with both of its neighbours.
    for (std::size_t lag = minLag + 1; lag < maxLag; ++lag) {
        // A tone matches itself nearly as well at two or three periods as at one. At 330 Hz the
        // period is about 134 samples, and taking the best lag could give 267, an octave too low.
        // The first peak within a tenth of the best avoids that.
        if (r[lag] > 0.9 * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1]) return kSampleRate / lag;
    }
    // Silence ends here too: its best is 0, and no lag is greater than that.
    return 0.0f;
}

// Estimated fundamental from upward zero crossings (good enough for clean tones).
float ZeroCrossingHz(std::span<const float> x) {
    int crossings = 0;
    // Only upward steps count, so each cycle counts once. A sample of exactly zero belongs to the
    // upper side.
    for (std::size_t i = 1; i < x.size(); ++i) crossings += (x[i - 1] < 0.0f && x[i] >= 0.0f) ? 1 : 0;
    return static_cast<float>(crossings) / (static_cast<float>(x.size()) / kSampleRate);
}

TEST(Oscillator, WaveformsHaveTheirPitchAndStayInRange) {
    for (Waveform w : {Waveform::Sine, Waveform::Saw, Waveform::Square, Waveform::Triangle}) {
        Oscillator osc(w, 441.0f);
        std::vector<float> x(44100);
        for (float& v : x) v = osc.Next();
        EXPECT_NEAR(ZeroCrossingHz(x), 441.0f, 3.0f) << static_cast<int>(w);
        // The peak limit leaves some room for overshoot at steep edges. The level floor of 0.4
        // lies below the 0.58 of a full-scale saw or triangle, the quietest of the four.
        EXPECT_LE(Peak(x), 1.1f);
        EXPECT_GT(Rms(x), 0.4f);
    }
}

TEST(Oscillator, NoiseIsSeeded) {
    Oscillator a(Waveform::Noise, 0, 7), b(Waveform::Noise, 0, 7), c(Waveform::Noise, 0, 8);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        // Kept in a variable because each call moves the generator on; a second call would put a
        // out of step with b and c.
        const float va = a.Next();
        EXPECT_EQ(va, b.Next());
        differs |= va != c.Next();
    }
    EXPECT_TRUE(differs);
}

TEST(Envelope, RisesHoldsAndEndsAtZero) {
    Envelope env(Adsr{0.01f, 0.05f, 0.5f, 0.1f});
    float level = 0.0f;
    for (std::size_t i = 0; i < Frames(0.01f); ++i) level = env.Next();
    EXPECT_NEAR(level, 1.0f, 0.01f);
    // Ten times the 0.05 s decay, so the level has settled at the held 0.5.
    for (std::size_t i = 0; i < Frames(0.5f); ++i) level = env.Next();
    EXPECT_NEAR(level, 0.5f, 0.01f);
    env.NoteOff();
    // Twice the release time is the limit, so an envelope that never ends fails the test instead
    // of looping forever.
    for (std::size_t i = 0; i < Frames(0.2f) && !env.done(); ++i) env.Next();
    EXPECT_TRUE(env.done());
    EXPECT_EQ(env.Next(), 0.0f);
}

TEST(Biquad, ShapesPassAndStopWhereTheyShould) {
    auto gainAt = [](BiquadType type, float cutoff, float hz) {
        Biquad f(type, cutoff, 0.707f);
        Oscillator osc(Waveform::Sine, hz);
        std::vector<float> x(22050);
        for (float& v : x) v = f.Process(osc.Next());
        // The first half is dropped because the filter is still settling there. 0.7071 is the RMS
        // of a full-scale sine, so the quotient is the filter's gain.
        return Rms(std::span<const float>(x).subspan(11025)) / 0.7071f;
    };
    EXPECT_GT(gainAt(BiquadType::LowPass, 1000, 100), 0.95f);
    // 8000 Hz is three octaves above the cutoff. A second-order filter loses about a factor of 4
    // per octave, so roughly 1/64, or 0.016, is left.
    EXPECT_LT(gainAt(BiquadType::LowPass, 1000, 8000), 0.03f);
    EXPECT_LT(gainAt(BiquadType::HighPass, 1000, 100), 0.03f);
    EXPECT_GT(gainAt(BiquadType::HighPass, 1000, 8000), 0.95f);
    EXPECT_NEAR(gainAt(BiquadType::BandPass, 1000, 1000), 1.0f, 0.05f);
}

TEST(Pitch, PentatonicModes) {
    EXPECT_FLOAT_EQ(MidiToHz(69), 440.0f);
    const int gong[] = {60, 62, 64, 67, 69, 72};
    const int yu[] = {57, 60, 62, 64, 67, 69};
    // Five degrees make an octave, so degree 5 is the first note 12 semitones up.
    for (int d = 0; d < 6; ++d) {
        EXPECT_EQ(PentatonicNote(60, PentatonicMode::Gong, d), gong[d]);
        EXPECT_EQ(PentatonicNote(57, PentatonicMode::Yu, d), yu[d]);
    }
    // Below the root the octave has to round down: degree -1 is the fifth note of the octave
    // beneath, 60 - 12 + 9 = 57. Plain integer division would give octave 0.
    EXPECT_EQ(PentatonicNote(60, PentatonicMode::Gong, -1), 57);
    EXPECT_EQ(PentatonicNote(60, PentatonicMode::Gong, -5), 48);
    EXPECT_EQ(PentatonicNote(62, PentatonicMode::Shang, 2), 67);  // D shang: D E G A C
}

TEST(Instruments, EveryVoiceSoundsAtItsPitchWithinRange) {
    struct Case {
        const char* name;
        std::shared_ptr<Instrument> instrument;
        bool pitched;
    };
    const Case cases[] = {
        {"pluck", std::make_shared<PluckString>(), true}, {"flute", std::make_shared<Flute>(), true},
        {"bowed", std::make_shared<Bowed>(), true},       {"pad", std::make_shared<ReedPad>(), true},
        {"bell", std::make_shared<FmBell>(), false},      {"drum", std::make_shared<Drum>(), false},
        {"gong", std::make_shared<Gong>(), false},        {"block", std::make_shared<WoodBlock>(), false},
        {"cymbal", std::make_shared<Cymbal>(), false},
    };
    for (const Case& c : cases) {
        NoteEvent e{.frequency = 330.0f, .duration = 0.6f, .velocity = 1.0f};
        // The buffer covers the note and its ringing out, so its last sample shows whether the
        // voice really fades to nothing.
        std::vector<float> a(Frames(e.duration + c.instrument->Tail(e))), b(a.size());
        c.instrument->Render(e, a, 42);
        // The same object renders twice, so the match also shows that no state carries over from
        // one note to the next.
        c.instrument->Render(e, b, 42);
        EXPECT_EQ(a, b) << c.name << ": the same seed gives the same samples";
        EXPECT_GT(Rms(a), 0.01f) << c.name;
        EXPECT_LE(Peak(a), 1.0f) << c.name;
        EXPECT_LT(std::fabs(a.back()), 0.01f) << c.name << " ends without a click";
        if (c.pitched) {
            // From 0.2 to 0.3 s the attack is over and the 0.6 s note is still held. These 4410
            // samples are several times the longest lag searched.
            std::span<const float> held(a.data() + Frames(0.2f), Frames(0.1f));
            EXPECT_NEAR(AutocorrelationHz(held), 330.0f, 6.0f) << c.name;
        }
    }
}

Sequencer SmallSong(std::uint32_t seed) {
    Sequencer seq(120.0f, seed);
    const int pluck =
        seq.AddTrack(std::make_shared<PluckString>(), {.gain = 0.6f, .pan = -0.3f, .reverb = 0.3f});
    const int drum = seq.AddTrack(std::make_shared<Drum>(), {.gain = 0.8f, .humanize = 0.01f});
    // The last note starts on beat 3 and lasts 1.5 beats, so it runs past its four-beat pattern.
    // Placed at beat 4 it crosses the end of an eight-beat loop, which the tests of the seam and
    // of the tail rely on.
    Pattern melody{4.0f, {{0, 1, 60}, {1, 1, 62}, {2, 1, 67}, {3, 1.5f, 69}}};
    seq.Place(pluck, melody, 0);
    seq.Place(pluck, melody, 4, 2);
    for (int b = 0; b < 8; b += 2) seq.AddNote(drum, {static_cast<float>(b), 0.5f, 45});
    return seq;
}

TEST(Sequencer, SameSeedSameSamplesOtherSeedOtherSamples) {
    const MixSettings mix;
    const auto a = SmallSong(3).RenderLoop(8, mix);
    const auto b = SmallSong(3).RenderLoop(8, mix);
    const auto c = SmallSong(4).RenderLoop(8, mix);
    EXPECT_EQ(a.left, b.left);
    EXPECT_EQ(a.right, b.right);
    EXPECT_NE(a.left, c.left);
}

TEST(Sequencer, LoopHasExactLengthAndNoSeam) {
    const auto loop = SmallSong(3).RenderLoop(8, MixSettings{});
    // Eight beats at 120 a minute are 4 s. The ringing past the end must not make the loop longer.
    ASSERT_EQ(loop.frames(), Frames(4.0f));
    // The last note rings past the end; folded onto the start, the jump from the last sample back to
    // the first is no larger than the steps inside the music.
    for (const auto* side : {&loop.left, &loop.right}) {
        const auto& x = *side;
        std::vector<float> steps;
        for (std::size_t i = 1; i < x.size(); ++i) steps.push_back(std::fabs(x[i] - x[i - 1]));
        std::sort(steps.begin(), steps.end());
        // The step that about 99 in 100 others do not exceed, so a few sharp attacks cannot loosen
        // the limit.
        const float typical = steps[steps.size() * 99 / 100];
        EXPECT_LE(std::fabs(x.front() - x.back()), typical);
    }
}

TEST(Sequencer, PhraseKeepsItsTail) {
    const auto phrase = SmallSong(3).Render(8, 1.5f, MixSettings{});
    EXPECT_EQ(phrase.frames(), Frames(5.5f));
    // The piece's eight beats end at 4 s. What sounds after that is the last note, begun at 3.5 s,
    // and its ringing.
    EXPECT_GT(Rms(std::span<const float>(phrase.left).subspan(Frames(4.0f), Frames(0.3f))), 0.001f);
}

}  // namespace
}  // namespace engine::synth

namespace engine::synth {
namespace {

TEST(Sweep, GlidesExponentiallyAndHoldsTheEnd) {
    // From 100 to 400 is two octaves, so after half of the 100 samples the value is 100 x 4^0.5 =
    // 200. The 50 extra values show that the end is held.
    Sweep s(100.0f, 400.0f, 100);
    std::vector<float> v(150);
    for (float& x : v) x = s.Next();
    EXPECT_FLOAT_EQ(v[0], 100.0f);
    EXPECT_NEAR(v[50], 200.0f, 0.5f) << "halfway in time is halfway in octaves";
    EXPECT_FLOAT_EQ(v[100], 400.0f);
    EXPECT_FLOAT_EQ(v[149], 400.0f);
    // A sweep of no length starts at its end value.
    Sweep jump(100.0f, 50.0f, 0);
    EXPECT_FLOAT_EQ(jump.Next(), 50.0f);
}

}  // namespace
}  // namespace engine::synth
