/*
 * Turns text into sequencer notes. Both functions walk their text from left to right, keep a
 * running beat that rests also advance, and return it, so the next phrase can start where this one
 * ended.
 */
#include "content/sounds/Score.h"

#include <charconv>
#include <string>

namespace sounds {

float Line(engine::synth::Sequencer& seq, int track, float beat, const Key& key, std::string_view notes,
           float velocity, int octave, float legato) {
    std::size_t i = 0;
    while (i < notes.size()) {
        while (i < notes.size() && notes[i] == ' ') ++i;
        if (i >= notes.size()) break;
        const std::size_t end = std::min(notes.find(' ', i), notes.size());
        const std::string_view token = notes.substr(i, end - i);
        i = end;
        const std::size_t colon = token.find(':');
        // A token without a colon is skipped and takes no time.
        if (colon == std::string_view::npos) continue;
        std::string_view head = token.substr(0, colon);
        // Throws if no number follows the colon.
        const float beats = std::stof(std::string(token.substr(colon + 1)));
        bool slide = false, sing = false;
        while (!head.empty() && (head.back() == '^' || head.back() == '~')) {
            (head.back() == '^' ? slide : sing) = true;
            head.remove_suffix(1);
        }
        if (head != "-") {
            int degree = 0;
            std::from_chars(head.data(), head.data() + head.size(), degree);
            engine::synth::Note n;
            n.beat = beat;
            // Legato scales the sounding length, not the step: "0:2" at 0.5 sounds for one beat
            // and still advances two.
            n.beats = beats * legato;
            // A slide is stored two semitones low with a bend of 2, so 71 becomes 69 plus 2.
            n.pitch = key.Pitch(degree) + 12.0f * static_cast<float>(octave) - (slide ? 2.0f : 0.0f);
            n.bend = slide ? 2.0f : 0.0f;
            n.vibrato = sing ? 0.35f : 0.0f;
            n.velocity = velocity;
            seq.AddNote(track, n);
        }
        beat += beats;
    }
    return beat;
}

float Steps(engine::synth::Sequencer& seq, int track, float beat, float stepBeats, float pitch,
            std::string_view pattern, float velocity) {
    for (char c : pattern) {
        // At velocity 0.8, "X", "x" and "o" give 0.8, 0.6 and 0.36.
        const float v = c == 'X' ? 1.0f : c == 'x' ? 0.75f : c == 'o' ? 0.45f : 0.0f;
        if (v > 0.0f) seq.AddNote(track, {beat, stepBeats, pitch, velocity * v});
        beat += stepBeats;
    }
    return beat;
}

}  // namespace sounds
