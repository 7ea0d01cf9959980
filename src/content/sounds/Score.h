#pragma once
// A compact way to write the game's music: melodies as scale degrees in text, drum parts as step
// patterns, both placed on a sequencer track.
//
//   Line(seq, track, beat, key, "0:1 2:.5 4^:.5 5~:2 -:1")
//     degree:beats, "-" a rest; "^" slides up into the note from a whole tone below, "~" sings it
//     with a wide vibrato. Degrees count steps of the key's pentatonic mode (5 = the octave).
//   Steps(seq, track, beat, stepBeats, pitch, "X.x.x...")
//     one character a step: "X" accent, "x" normal, "o" soft, anything else a rest.
#include <string_view>

#include "platform/audio/synth/Pitch.h"
#include "platform/audio/synth/Sequencer.h"

namespace sounds {

struct Key {
    int tonic;
    engine::synth::PentatonicMode mode;
    float Pitch(int degree) const {
        return static_cast<float>(engine::synth::PentatonicNote(tonic, mode, degree));
    }
};

// Returns the beat after the line.
float Line(engine::synth::Sequencer& seq, int track, float beat, const Key& key, std::string_view notes,
           float velocity = 0.8f, int octave = 0, float legato = 1.0f);
float Steps(engine::synth::Sequencer& seq, int track, float beat, float stepBeats, float pitch,
            std::string_view pattern, float velocity = 0.8f);

}  // namespace sounds
