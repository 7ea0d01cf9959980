#pragma once
// The building blocks of the game's sound effects: swept tones, filtered noise, cries, instrument
// notes and a room, written into mono buffers at given times. Every helper ADDS into the buffer and
// grows it when the sound runs past its end. Times in seconds, frequencies in Hz, gains linear.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/synth/Instrument.h"
#include "platform/audio/synth/Oscillator.h"

namespace sounds {

using Buffer = std::vector<float>;
using engine::synth::Waveform;

// A tone whose pitch glides exponentially from `from` to `to`, with a linear attack and an exponential
// fall to silence over the rest of `length`.
void Tone(Buffer& out, float at, float length, Waveform wave, float from, float to, float gain,
          float attack = 0.005f);

// Noise through a band-pass (or low-pass when q <= 0) whose centre glides from `from` to `to`.
void Noise(Buffer& out, float at, float length, float from, float to, float q, float gain, std::uint32_t seed,
           float attack = 0.002f);

// An animal voice: a buzzing source at a gliding pitch, roughened (growl), shaped by two formants.
struct Cry {
    float from = 200, to = 150;  // pitch glide, Hz
    float length = 0.6f;
    float rough = 0.4f;  // 0 clean .. 1 snarling (amplitude and pitch jitter)
    float formant1 = 700, formant2 = 1200;
    float breath = 0.2f;  // noise mixed into the source
    float attack = 0.04f;
    float gain = 1.0f;
};
void Voice(Buffer& out, float at, const Cry& cry, std::uint32_t seed);

// One note of an instrument.
void Play(Buffer& out, float at, const engine::synth::Instrument& instrument, float midi, float length,
          float velocity, std::uint32_t seed);

// Adds a room to the whole buffer (a tail is appended).
void Room(Buffer& out, float wet, float size = 0.8f, float tail = 0.8f);

// Peak-normalises to `peak`, fades the edges and makes the clip.
engine::AudioClipPtr Finish(std::string name, Buffer samples, float peak = 0.9f);

}  // namespace sounds
