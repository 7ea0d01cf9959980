#pragma once
// Pitch helpers: MIDI note numbers (60 = middle C, 69 = A 440 Hz) and the five pentatonic modes of
// Chinese music (宫 gong, 商 shang, 角 jue, 徵 zhi, 羽 yu).
#include <cmath>

namespace engine::synth {

inline float MidiToHz(float midi) { return 440.0f * std::exp2((midi - 69.0f) / 12.0f); }

// 2^(semitones / 12), fast for the small bends and vibratos of a note (a cubic within a cent up to
// three semitones), exact beyond.
inline float SemitoneRatio(float semitones) {
    if (semitones > 3.0f || semitones < -3.0f) return std::exp2(semitones / 12.0f);
    const float x = semitones * 0.057762265f;  // ln 2 / 12
    return 1.0f + x * (1.0f + x * (0.5f + x * (1.0f / 6.0f)));
}

enum class PentatonicMode { Gong, Shang, Jue, Zhi, Yu };

// The MIDI note of scale degree `degree` (0 = the tonic; 5 = the tonic an octave up; negative degrees
// go below) in `mode` built on `tonic`.
inline int PentatonicNote(int tonic, PentatonicMode mode, int degree) {
    static constexpr int kGong[5] = {0, 2, 4, 7, 9};
    const int rotate = static_cast<int>(mode);
    const int octave = degree >= 0 ? degree / 5 : -((-degree + 4) / 5);
    const int step = degree - octave * 5;
    const int i = rotate + step;
    const int semis = kGong[i % 5] + 12 * (i / 5) - kGong[rotate];
    return tonic + 12 * octave + semis;
}

}  // namespace engine::synth
