#include "platform/audio/synth/Sequencer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/synth/Delay.h"
#include "platform/audio/synth/FlushDenormals.h"
#include "platform/audio/synth/Oscillator.h"
#include "platform/audio/synth/Pitch.h"

namespace engine::synth {

int Sequencer::AddTrack(std::shared_ptr<const Instrument> instrument, TrackSettings settings) {
    _tracks.push_back(Track{std::move(instrument), settings, {}});
    return static_cast<int>(_tracks.size()) - 1;
}

void Sequencer::AddNote(int track, Note note) {
    if (track < 0 || track >= static_cast<int>(_tracks.size())) return;
    _tracks[track].notes.push_back(note);
}

void Sequencer::Place(int track, const Pattern& pattern, float atBeat, float transpose, float velocity) {
    for (Note n : pattern.notes) {
        n.beat += atBeat;
        n.pitch += transpose;
        n.velocity *= velocity;
        AddNote(track, n);
    }
}

StereoBuffer Sequencer::RenderLoop(float beats, const MixSettings& mix) const {
    return RenderInto(Frames(beats * secondsPerBeat()), true, mix);
}

StereoBuffer Sequencer::Render(float beats, float tailSeconds, const MixSettings& mix) const {
    return RenderInto(Frames(beats * secondsPerBeat() + tailSeconds), false, mix);
}

StereoBuffer Sequencer::RenderInto(std::size_t frames, bool wrap, const MixSettings& mix) const {
    const FlushDenormals fastFloats;
    StereoBuffer out(frames);
    if (frames == 0) return out;
    std::vector<float> reverbSend(frames, 0.0f), echoSend(frames, 0.0f), note;
    const float spb = secondsPerBeat();

    // Adds one note's samples to the four buses from `start`, in stretches that wrap round the end
    // of a loop (or stop there).
    auto add = [&](std::size_t start, float gl, float gr, float gRev, float gEcho) {
        std::size_t from = 0, at = start;
        while (from < note.size()) {
            const std::size_t n = std::min(note.size() - from, frames - at);
            const float* src = note.data() + from;
            float* L = out.left.data() + at;
            float* R = out.right.data() + at;
            float* V = reverbSend.data() + at;
            float* E = echoSend.data() + at;
            for (std::size_t i = 0; i < n; ++i) {
                L[i] += src[i] * gl;
                R[i] += src[i] * gr;
            }
            if (gRev != 0.0f)
                for (std::size_t i = 0; i < n; ++i) V[i] += src[i] * gRev;
            if (gEcho != 0.0f)
                for (std::size_t i = 0; i < n; ++i) E[i] += src[i] * gEcho;
            from += n;
            at = 0;
            if (!wrap) break;
        }
    };

    for (std::size_t t = 0; t < _tracks.size(); ++t) {
        const Track& track = _tracks[t];
        if (!track.instrument) continue;
        const float pan = std::clamp(track.settings.pan, -1.0f, 1.0f);
        const float gl = std::cos((pan + 1.0f) * 0.25f * 3.14159265f) * track.settings.gain;
        const float gr = std::sin((pan + 1.0f) * 0.25f * 3.14159265f) * track.settings.gain;
        for (std::size_t i = 0; i < track.notes.size(); ++i) {
            const Note& n = track.notes[i];
            SynthRandom rng(SynthRandom::Mix(_seed ^ static_cast<std::uint32_t>(t * 7919 + i * 104729)));
            const float jitter = track.settings.humanize * rng.Bipolar();
            NoteEvent e;
            e.frequency = MidiToHz(n.pitch);
            e.duration = std::max(0.01f, n.beats * spb);
            e.velocity = std::clamp(n.velocity * (1.0f - std::fabs(jitter) * 2.0f), 0.0f, 1.0f);
            e.bend = n.bend;
            e.vibrato = n.vibrato;
            note.assign(Frames(e.duration + track.instrument->Tail(e)), 0.0f);
            track.instrument->Render(e, note, rng.Next());
            // No note may start with a jump (a pluck's first sample is its loudest): a short ramp.
            FadeIn(note, 0.0015f);
            const float startSeconds = std::max(0.0f, n.beat * spb + std::max(jitter, 0.0f));
            const std::size_t start = Frames(startSeconds);
            if (start >= frames && !wrap) continue;
            add(start % frames, gl, gr, track.settings.reverb * track.settings.gain,
                track.settings.echo * track.settings.gain);
        }
    }

    // The echo feeds the room as well. For a loop, the effects first run over the last seconds of the
    // (circular) send, so their tails at the start are those the end of the loop leaves behind.
    // The room dies away within 1.8 s; an echo needs about five of its repeats (under -20 dB).
    bool echoUsed = false;
    for (const Track& t : _tracks) echoUsed |= t.settings.echo != 0.0f && !t.notes.empty();
    const float warmSeconds = std::max(1.8f, echoUsed ? 5.0f * mix.echoBeats * spb : 0.0f);
    const std::size_t warm = wrap ? std::min(frames, Frames(warmSeconds)) : 0;
    Delay echo(mix.echoBeats * spb, mix.echoFeedback, 3500.0f);
    Reverb room(mix.reverb);
    constexpr std::size_t kBlock = 512;
    float send[kBlock], echoed[kBlock], wetL[kBlock], wetR[kBlock];
    // Runs the effects over [from, to) of the buses; adds the result to the output when `keep`.
    auto effects = [&](std::size_t from, std::size_t to, bool keep) {
        for (std::size_t b = from; b < to; b += kBlock) {
            const std::size_t n = std::min(kBlock, to - b);
            for (std::size_t i = 0; i < n; ++i) {
                echoed[i] = echo.Process(echoSend[b + i]);
                send[i] = reverbSend[b + i] + echoed[i] * 0.5f;
            }
            room.Process(send, wetL, wetR, n);
            if (!keep) continue;
            for (std::size_t i = 0; i < n; ++i) {
                out.left[b + i] += wetL[i] + echoed[i] * 0.8f;
                out.right[b + i] += wetR[i] + echoed[i] * 0.8f;
            }
        }
    };
    effects(frames - warm, frames, false);
    effects(0, frames, true);
    return out;
}

}  // namespace engine::synth
