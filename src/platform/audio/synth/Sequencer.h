#pragma once
// A small sequencer: tracks of notes played by instruments, mixed to stereo with a shared room
// (reverb) and echo, rendered either as a seamless loop or as a phrase with its ringing tail.
//
// Contract
// - Times are in beats at the tempo given (bpm); pitch is a MIDI note number (fractional allowed).
// - Each note is rendered with its own seed (derived from the sequencer's seed and the note's place),
//   so the same score and seed give the same samples.
// - RenderLoop(beats): exactly Frames(beats * 60 / bpm) frames; whatever rings past the end (note
//   tails, reverb, echo) is folded onto the start, so the clip loops without a seam.
// - Render(beats, tail): the score and `tail` extra seconds, nothing folded.
// - Output is not normalised; the caller scales it (see NormalizePeak).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/synth/Instrument.h"
#include "platform/audio/synth/Reverb.h"
#include "platform/audio/synth/SynthBuffer.h"

namespace engine::synth {

struct Note {
    float beat = 0.0f;
    float beats = 1.0f;  // held length
    float pitch = 60.0f;
    float velocity = 0.8f;
    float bend = 0.0f;     // semitones, see NoteEvent
    float vibrato = 0.0f;  // semitones, see NoteEvent
};

struct Pattern {
    float beats = 4.0f;
    std::vector<Note> notes;
};

struct TrackSettings {
    float gain = 1.0f;
    float pan = 0.0f;       // -1 left .. 1 right
    float reverb = 0.2f;    // send to the room
    float echo = 0.0f;      // send to the echo
    float humanize = 0.0f;  // seconds of random timing spread (velocity varies with it)
};

struct MixSettings {
    ReverbSettings reverb;
    float echoBeats = 0.75f;
    float echoFeedback = 0.35f;
};

class Sequencer {
  public:
    Sequencer(float bpm, std::uint32_t seed) : _bpm(bpm), _seed(seed) {}

    float bpm() const { return _bpm; }
    float secondsPerBeat() const { return 60.0f / _bpm; }

    int AddTrack(std::shared_ptr<const Instrument> instrument, TrackSettings settings = {});
    void AddNote(int track, Note note);
    // Places the pattern's notes from `atBeat`, transposed by `transpose` semitones.
    void Place(int track, const Pattern& pattern, float atBeat, float transpose = 0.0f,
               float velocity = 1.0f);

    StereoBuffer RenderLoop(float beats, const MixSettings& mix) const;
    StereoBuffer Render(float beats, float tailSeconds, const MixSettings& mix) const;

  private:
    struct Track {
        std::shared_ptr<const Instrument> instrument;
        TrackSettings settings;
        std::vector<Note> notes;
    };

    StereoBuffer RenderInto(std::size_t frames, bool wrap, const MixSettings& mix) const;

    float _bpm;
    std::uint32_t _seed;
    std::vector<Track> _tracks;
};

}  // namespace engine::synth
