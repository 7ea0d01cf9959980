/*
 * Adds a struck note to the caller's buffer: two decaying sines, the second at 2.76 times the
 * pitch with half the decay, plus a brief burst of high-passed noise.
 */
#include "platform/audio/synth/WoodBlock.h"

#include "platform/audio/synth/Biquad.h"
#include "platform/audio/synth/Envelope.h"
#include "platform/audio/synth/SynthBuffer.h"

namespace engine::synth {

void WoodBlock::Render(const NoteEvent& note, std::span<float> out, std::uint32_t seed) const {
    const Wavetable& sine = Wavetable::Sine();
    SynthRandom rng(seed);
    Decay m1(0.0005f, _decay), m2(0.0005f, _decay * 0.5f), click(0.0002f, 0.006f);
    Biquad clickBand(BiquadType::HighPass, 3000.0f, 0.7f);
    float p1 = 0.0f, p2 = 0.0f;
    for (std::size_t n = 0; n < out.size(); ++n) {
        p1 += note.frequency * kSampleTime;
        p2 += note.frequency * 2.76f * kSampleTime;
        // Wrapping keeps float precision steady over the note; one subtraction is enough while a
        // step is below one cycle.
        if (p1 >= 1.0f) p1 -= 1.0f;
        if (p2 >= 1.0f) p2 -= 1.0f;
        const float x = sine.At(p1) * m1.Next() + 0.5f * sine.At(p2) * m2.Next() +
                        clickBand.Process(rng.Bipolar()) * click.Next() * 0.6f;
        out[n] += x * note.velocity * 0.7f;
    }
    FadeOut(out, 0.005f);
}

}  // namespace engine::synth
