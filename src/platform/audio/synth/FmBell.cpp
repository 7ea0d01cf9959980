/*
 * Adds a sine whose phase is pushed by a second sine, both the push and the loudness dying away
 * from the strike.
 */
#include "platform/audio/synth/FmBell.h"

#include <cmath>

#include "platform/audio/synth/Envelope.h"
#include "platform/audio/synth/SynthBuffer.h"

namespace engine::synth {

void FmBell::Render(const NoteEvent& note, std::span<float> out, std::uint32_t) const {
    const Wavetable& sine = Wavetable::Sine();
    Decay amp(0.002f, _s.ring);
    // With brightFall 0.4 an index of 3.0 reaches about 1.1 after 0.4 s; the floor keeps the
    // divisor above zero.
    const float indexFall = std::exp(-kSampleTime / std::max(_s.brightFall, 0.01f));
    float index = _s.index;
    float pc = 0.0f, pm = 0.0f;
    const float stepC = note.frequency * kSampleTime;
    const float stepM = note.frequency * _s.ratio * kSampleTime;
    for (std::size_t n = 0; n < out.size(); ++n) {
        pm += stepM;
        pc += stepC;
        // One subtraction suffices while a step stays below one cycle.
        if (pm >= 1.0f) pm -= 1.0f;
        if (pc >= 1.0f) pc -= 1.0f;
        const float mod = index * sine.At(pm) * 0.159155f;  // index in radians -> cycles
        out[n] += sine.At(pc + mod) * amp.Next() * note.velocity * 0.5f;
        index *= indexFall;
        if ((n & 255) == 255 && amp.silent()) break;
    }
    FadeOut(out, 0.02f);
}

}  // namespace engine::synth
