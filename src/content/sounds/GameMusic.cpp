/*
 * Composes the game's six music loops in code and renders them to clips. Each composing function
 * sets a key and tempo, adds instrument tracks to a sequencer, writes notes at positions counted
 * in beats and renders a loop with its own reverb and echo. Melodies are strings of scale degree
 * and length, and rhythms are strings with one character per step. Bars have four beats, and the
 * parts are written to fill the length given to RenderLoop. MakeGameMusic picks the function by
 * index, evens out the peak level and names the clip.
 */
#include "content/sounds/GameMusic.h"

#include <memory>

#include "content/sounds/Instruments.h"
#include "content/sounds/Score.h"
#include "platform/audio/synth/FlushDenormals.h"
#include "platform/audio/synth/SynthBuffer.h"

namespace sounds {

namespace {

using engine::synth::Instrument;
using engine::synth::MixSettings;
using engine::synth::PentatonicMode;
using engine::synth::Sequencer;
using engine::synth::TrackSettings;

// The shared instruments live for the whole run; the sequencer only borrows them.
std::shared_ptr<const Instrument> Use(const Instrument& instrument) {
    // The aliasing constructor with an empty owner gives a pointer that never deletes, so the
    // instrument must outlive every sequencer using it.
    return std::shared_ptr<const Instrument>(std::shared_ptr<const void>(), &instrument);
}

const Instruments& I() { return Instruments::Get(); }

// Broken chords on a plucked string: eight eighth notes rising and falling from `root` per bar.
void Arpeggio(Sequencer& s, int track, float beat, const Key& key, int root, int bars, float velocity,
              int octave) {
    // These are scale degrees, not semitones. In a five-note scale degree 5 is the root an octave
    // up, so the figure climbs past the octave and comes back.
    const int shape[8] = {0, 3, 5, 7, 8, 7, 5, 3};
    for (int b = 0; b < bars; ++b)
        for (int i = 0; i < 8; ++i) {
            // Each note lasts 0.9 beats but the next comes after 0.5, so they ring into each
            // other. The first of a bar has full velocity and the rest 75%: 0.55 gives about 0.41.
            s.AddNote(track, {beat + 4.0f * b + 0.5f * i, 0.9f, key.Pitch(root + shape[i]) + 12.0f * octave,
                              velocity * (i == 0 ? 1.0f : 0.75f)});
        }
}

// 0: title. Calm and wide: guzheng arpeggios, a dizi tune, sheng drones, a slow drum.
engine::synth::StereoBuffer Title() {
    const Key key{62, PentatonicMode::Gong};
    Sequencer s(84.0f, 100);
    const int zheng =
        s.AddTrack(Use(I().guzheng), {.gain = 0.55f, .pan = -0.35f, .reverb = 0.35f, .humanize = 0.006f});
    const int dizi = s.AddTrack(Use(I().dizi), {.gain = 0.5f, .pan = 0.25f, .reverb = 0.4f, .echo = 0.25f});
    const int sheng = s.AddTrack(Use(I().sheng), {.gain = 0.32f, .pan = 0.0f, .reverb = 0.5f});
    const int drum = s.AddTrack(Use(I().warDrum), {.gain = 0.55f, .pan = 0.0f, .reverb = 0.3f});
    const int gong = s.AddTrack(Use(I().bigGong), {.gain = 0.35f, .pan = 0.1f, .reverb = 0.4f});
    const int roots[4] = {0, -1, -2, 0};
    // Each chord root holds for two bars, so the four passes start at beats 0, 8, 16 and 24 and
    // fill the loop.
    for (int c = 0; c < 4; ++c) Arpeggio(s, zheng, 8.0f * c, key, roots[c], 2, 0.55f, -1);
    // Both sheng lines start at beat 0 on the same track, so they sound together as two-note
    // chords three degrees apart: 0 with 3, -1 with 2, -2 with 1.
    Line(s, sheng, 0, key, "0:8 -1:8 -2:8 0:8", 0.6f, -1, 0.95f);
    Line(s, sheng, 0, key, "3:8 2:8 1:8 3:8", 0.5f, -1, 0.95f);
    // Line returns the beat where its phrase ends. The lengths here add up to 16, so the second
    // phrase starts at 16 and ends with the loop at 32; changing one length means balancing
    // another.
    float b = Line(s, dizi, 0, key, "5:1.5 6:.5 7:1 9^:1 8~:3 7:1 6:1 5:1 6:1 7:1 5~:4", 0.75f);
    Line(s, dizi, b, key, "7:1 8:1 9:1 10:1 9~:2 8:1 7:1 6:1.5 5:.5 6:1 7:1 5~:4", 0.75f);
    // Eight characters of half a beat make one bar, and two patterns take turns.
    for (int bar = 0; bar < 8; ++bar)
        Steps(s, drum, 4.0f * bar, 0.5f, 38, bar % 2 == 0 ? "X.....o." : "x...o...", 0.7f);
    s.AddNote(gong, {0, 2, 43, 0.6f});
    s.AddNote(gong, {16, 2, 45, 0.4f});
    return s.RenderLoop(
        32, MixSettings{.reverb = {0.84f, 0.3f, 0.35f}, .echoBeats = 0.75f, .echoFeedback = 0.3f});
}

// 1: the world. A walking tune: pipa and guzheng rhythm, dizi melody, clappers and a small drum.
engine::synth::StereoBuffer World() {
    const Key key{55, PentatonicMode::Gong};
    Sequencer s(100.0f, 200);
    const int pipa =
        s.AddTrack(Use(I().pipa), {.gain = 0.45f, .pan = -0.4f, .reverb = 0.2f, .humanize = 0.005f});
    const int bass = s.AddTrack(Use(I().guzheng), {.gain = 0.55f, .pan = 0.1f, .reverb = 0.2f});
    const int dizi = s.AddTrack(Use(I().dizi), {.gain = 0.5f, .pan = 0.3f, .reverb = 0.3f, .echo = 0.15f});
    const int sheng = s.AddTrack(Use(I().sheng), {.gain = 0.22f, .pan = -0.1f, .reverb = 0.4f});
    const int block =
        s.AddTrack(Use(I().clapper), {.gain = 0.35f, .pan = 0.5f, .reverb = 0.15f, .humanize = 0.004f});
    const int drum = s.AddTrack(Use(I().smallDrum), {.gain = 0.45f, .pan = -0.2f, .reverb = 0.15f});
    // One root per bar, in scale degrees; bass and pipa both build on it, so a change here moves
    // them together.
    const int roots[8] = {0, 3, 4, 3, 0, 2, 3, 0};
    for (int bar = 0; bar < 8; ++bar) {
        const float at = 4.0f * bar;
        const int r = roots[bar];
        // The bass plays the bar's root on the first beat and the note three degrees higher on the
        // third, both an octave down.
        s.AddNote(bass, {at, 1.5f, key.Pitch(r) - 12.0f, 0.8f});
        s.AddNote(bass, {at + 2, 1.5f, key.Pitch(r + 3) - 12.0f, 0.6f});
        // Degrees above the bar's root. Taking off 12 semitones cancels the octave in degree 5, so
        // the figure starts on the root itself.
        const int up[8] = {5, 7, 8, 7, 5, 7, 8, 10};
        for (int i = 0; i < 8; ++i)
            s.AddNote(pipa, {at + 0.5f * i, 0.3f, key.Pitch(r + up[i]) - 12.0f, i % 2 ? 0.45f : 0.65f});
        Steps(s, block, at, 0.5f, 81, "x.o.x.oo", 0.7f);
        // Bars 3 and 7 swap in a busier pattern as a fill at the end of each four-bar phrase.
        Steps(s, drum, at, 0.5f, 52, bar % 4 == 3 ? "X..x.xxx" : "X..x..x.", 0.6f);
    }
    Line(s, sheng, 0, key, "0:16 2:8 0:8", 0.5f, 0, 0.95f);
    // Four phrases of 8 beats each, chained through `b`, fill the 32. The third repeats the first,
    // giving the form A B A C.
    float b = Line(s, dizi, 0, key, "5:.5 6:.5 7:1 9:.5 7:.5 8:1 7:.5 6:.5 5:1 6~:2");
    b = Line(s, dizi, b, key, "7:.5 8:.5 9:1 10:1 9:.5 8:.5 7:1 8:.5 7:.5 6:1 5:1");
    b = Line(s, dizi, b, key, "5:.5 6:.5 7:1 9:.5 7:.5 8:1 7:.5 6:.5 5:1 6~:2");
    Line(s, dizi, b, key, "9:1 8:.5 7:.5 6:1 5:1 3:1 4^:1 5~:2");
    return s.RenderLoop(
        32, MixSettings{.reverb = {0.8f, 0.35f, 0.3f}, .echoBeats = 0.75f, .echoFeedback = 0.25f});
}

// 2: victory. A festival: gongs and cymbals (锣鼓), a bright dizi tune doubled by the erhu.
engine::synth::StereoBuffer Victory() {
    const Key key{65, PentatonicMode::Gong};
    Sequencer s(116.0f, 300);
    const int dizi = s.AddTrack(Use(I().dizi), {.gain = 0.5f, .pan = 0.2f, .reverb = 0.3f});
    const int erhu = s.AddTrack(Use(I().erhu), {.gain = 0.35f, .pan = -0.25f, .reverb = 0.3f});
    const int bass = s.AddTrack(Use(I().guzheng), {.gain = 0.5f, .pan = 0.0f, .reverb = 0.2f});
    const int drum = s.AddTrack(Use(I().warDrum), {.gain = 0.55f, .pan = 0.0f, .reverb = 0.2f});
    const int luo =
        s.AddTrack(Use(I().smallGong), {.gain = 0.3f, .pan = 0.4f, .reverb = 0.2f, .humanize = 0.004f});
    const int bo =
        s.AddTrack(Use(I().cymbal), {.gain = 0.22f, .pan = -0.4f, .reverb = 0.2f, .humanize = 0.004f});
    const int gong = s.AddTrack(Use(I().bigGong), {.gain = 0.35f, .pan = 0.0f, .reverb = 0.35f});
    // Each phrase adds up to 8 beats, so the order a, b2, a, c fills the 32-beat loop.
    const char* a = "5:.5 5:.5 7:1 9:.5 10:.5 9:1 7:.5 9:.5 7:.5 6:.5 5:2";
    const char* b2 = "6:.5 7:.5 9:1 7:.5 6:.5 5:1 3:.5 5:.5 6:1 5:2";
    const char* c = "9:.5 10:.5 12:1 10:.5 9:.5 7:1 9:.5 7:.5 6:1 5:2";
    float t = 0;
    for (const char* line : {a, b2, a, c}) {
        // The erhu comes first because the dizi's call moves `t` on: both must start on the same
        // beat, the erhu an octave lower.
        Line(s, erhu, t, key, line, 0.6f, -1, 0.9f);
        t = Line(s, dizi, t, key, line, 0.75f, 0, 0.9f);
    }
    const int roots[8] = {0, 3, 2, 0, 0, 3, 4, 0};
    for (int bar = 0; bar < 8; ++bar) {
        const float at = 4.0f * bar;
        // Four notes a bar, alternating between the root and the note three degrees above, two
        // octaves down.
        for (int q = 0; q < 4; ++q)
            s.AddNote(bass, {at + q, 0.8f, key.Pitch(roots[bar] + (q % 2 ? 3 : 0)) - 24.0f, 0.7f});
        Steps(s, drum, at, 0.5f, 40, "X..xX.x.", 0.75f);
        Steps(s, luo, at, 0.5f, 70, "X...X.x.", 0.6f);
        Steps(s, bo, at, 0.5f, 60, "..x...X.", 0.6f);
    }
    s.AddNote(gong, {0, 2, 41, 0.7f});
    s.AddNote(gong, {16, 2, 41, 0.55f});
    return s.RenderLoop(
        32, MixSettings{.reverb = {0.78f, 0.35f, 0.28f}, .echoBeats = 0.5f, .echoFeedback = 0.2f});
}

// 3: the boss arena. Fast and dark (羽 mode): war drums, an erhu ostinato, a crying lead.
engine::synth::StereoBuffer Boss() {
    const Key key{57, PentatonicMode::Yu};
    Sequencer s(136.0f, 400);
    const int ostinato =
        s.AddTrack(Use(I().erhu), {.gain = 0.42f, .pan = -0.3f, .reverb = 0.15f, .humanize = 0.003f});
    const int lead = s.AddTrack(Use(I().erhu), {.gain = 0.45f, .pan = 0.25f, .reverb = 0.3f, .echo = 0.15f});
    const int pipa = s.AddTrack(Use(I().pipa), {.gain = 0.35f, .pan = 0.45f, .reverb = 0.15f});
    const int drum =
        s.AddTrack(Use(I().warDrum), {.gain = 0.7f, .pan = 0.0f, .reverb = 0.2f, .humanize = 0.003f});
    const int snare =
        s.AddTrack(Use(I().smallDrum), {.gain = 0.4f, .pan = -0.15f, .reverb = 0.15f, .humanize = 0.003f});
    const int gong = s.AddTrack(Use(I().bigGong), {.gain = 0.4f, .pan = 0.0f, .reverb = 0.4f});
    const int bo = s.AddTrack(Use(I().cymbal), {.gain = 0.25f, .pan = 0.3f, .reverb = 0.25f});
    // Moves the whole ostinato up or down by scale degrees for each bar, and the pipa's notes with
    // it.
    const int shift[8] = {0, 0, -1, 1, 0, 0, 2, -1};
    for (int bar = 0; bar < 8; ++bar) {
        const float at = 4.0f * bar;
        const int r = shift[bar];
        const int figure[8] = {0, 0, 3, 0, 4, 0, 3, 2};
        // Notes on the beat are louder (0.8) than those between (0.55), which gives the ostinato
        // its drive.
        for (int i = 0; i < 8; ++i)
            s.AddNote(ostinato,
                      {at + 0.5f * i, 0.4f, key.Pitch(r + figure[i]) - 12.0f, i % 2 ? 0.55f : 0.8f});
        // The extra half beat puts the pipa between the beats, alternating degrees 5 and 7 above
        // the bar's root.
        for (int i = 0; i < 4; ++i)
            s.AddNote(pipa, {at + i + 0.5f, 0.2f, key.Pitch(r + 5 + (i % 2) * 2), 0.5f});
        Steps(s, drum, at, 0.5f, 36, bar % 2 ? "X.xXX.xx" : "X.xXX.xX", 0.8f);
        // Steps of a quarter beat need 16 characters to fill a bar, twice as many as the drum line
        // above. Bars 3 and 7 end in a roll.
        Steps(s, snare, at, 0.25f, 50, bar % 4 == 3 ? "..x...x...x.xxxx" : "..x...x...x..x..", 0.6f);
    }
    // A bare "-" is a rest and counts towards the length: with it the phrase makes 16 beats, and
    // so does the next.
    float b = Line(s, lead, 0, key, "5^:1 4:.5 3:.5 5:1 7~:1 6:.5 5:.5 3:1 4^:2 -:1 3:1 2:1 3:.5 5:.5 0~:4");
    Line(s, lead, b, key, "8^:1 7:.5 6:.5 8:1 10~:1 9:.5 8:.5 6:1 7^:2 -:1 6:1 5:1 6:.5 7:.5 5~:4");
    s.AddNote(gong, {0, 2, 40, 0.75f});
    s.AddNote(gong, {16, 2, 40, 0.6f});
    // The cymbal marks only the middle of the loop, together with the second gong.
    s.AddNote(bo, {16, 1, 58, 0.7f});
    return s.RenderLoop(
        32, MixSettings{.reverb = {0.75f, 0.4f, 0.22f}, .echoBeats = 0.75f, .echoFeedback = 0.2f});
}

// 4: the dragon's warning. Slow dread: a heartbeat of low drums, big gongs, a low xiao and a drone.
engine::synth::StereoBuffer DragonWarning() {
    const Key key{50, PentatonicMode::Yu};
    Sequencer s(66.0f, 500);
    const int drum = s.AddTrack(Use(I().warDrum), {.gain = 0.8f, .pan = 0.0f, .reverb = 0.3f});
    const int gong = s.AddTrack(Use(I().bigGong), {.gain = 0.5f, .pan = -0.1f, .reverb = 0.5f});
    const int xiao = s.AddTrack(Use(I().xiao), {.gain = 0.5f, .pan = 0.2f, .reverb = 0.5f, .echo = 0.3f});
    const int drone = s.AddTrack(Use(I().erhu), {.gain = 0.3f, .pan = -0.3f, .reverb = 0.5f});
    const int bo = s.AddTrack(Use(I().cymbal), {.gain = 0.15f, .pan = 0.4f, .reverb = 0.4f});
    // This loop has four bars, not eight, to match the 16 beats rendered below.
    for (int bar = 0; bar < 4; ++bar) {
        Steps(s, drum, 4.0f * bar, 0.5f, 31, "X.x.....", 0.85f);
        Steps(s, bo, 4.0f * bar, 0.5f, 55, "......o.", 0.6f);
    }
    s.AddNote(gong, {0, 3, 36, 0.85f});
    s.AddNote(gong, {8, 3, 37, 0.7f});
    // The phrase fills 16 beats including the closing two-beat rest, so the xiao falls silent
    // before the loop comes round.
    Line(s, xiao, 0, key, "0~:3 1:1 2~:2 1:1 0:1 -1~:4 0:2 -:2", 0.7f, 1, 0.95f);
    // Two notes of 8 beats each cover the loop, the second one degree lower, changing where the
    // second gong strikes.
    Line(s, drone, 0, key, "0~:8 -1~:8", 0.5f, -1, 0.97f);
    return s.RenderLoop(16,
                        MixSettings{.reverb = {0.88f, 0.3f, 0.4f}, .echoBeats = 1.0f, .echoFeedback = 0.35f});
}

// 5: hatching. Wonder and waiting: chimes in broken chords, a sheng swell, a soft xiao.
engine::synth::StereoBuffer Hatching() {
    const Key key{64, PentatonicMode::Gong};
    Sequencer s(84.0f, 600);
    const int chime = s.AddTrack(Use(I().chime), {.gain = 0.35f, .pan = 0.35f, .reverb = 0.5f, .echo = 0.3f});
    const int bell = s.AddTrack(Use(I().bell), {.gain = 0.3f, .pan = -0.3f, .reverb = 0.5f});
    const int sheng = s.AddTrack(Use(I().sheng), {.gain = 0.35f, .pan = 0.0f, .reverb = 0.5f});
    const int xiao = s.AddTrack(Use(I().xiao), {.gain = 0.45f, .pan = -0.1f, .reverb = 0.5f});
    const int zheng = s.AddTrack(Use(I().guzheng), {.gain = 0.35f, .pan = 0.2f, .reverb = 0.4f});
    // Six notes against eight per bar, so the figure begins at a different place in each bar.
    // After 32 notes it has reached its third note, and the loop starts it afresh.
    const int figure[6] = {5, 7, 9, 10, 9, 7};
    // Half-beat notes, 32 of them, fill the 16 beats, with an accent on every fourth, which is
    // every two beats.
    for (int i = 0; i < 32; ++i)
        s.AddNote(chime, {0.5f * i, 0.3f, key.Pitch(figure[i % 6]) + 12.0f, i % 4 == 0 ? 0.6f : 0.4f});
    for (int bar = 0; bar < 4; ++bar) s.AddNote(bell, {4.0f * bar, 2, key.Pitch(bar % 2 ? 3 : 0), 0.5f});
    // Two lines from beat 0 on one track again make chords: degrees 0 and 3 for 8 beats, then 2
    // and 4.
    Line(s, sheng, 0, key, "0:8 2:8", 0.5f, -1, 0.95f);
    Line(s, sheng, 0, key, "3:8 4:8", 0.4f, -1, 0.95f);
    Line(s, xiao, 0, key, "9~:3 8:1 7~:2 5:2 6~:3 7:1 5~:4", 0.6f, -1, 0.95f);
    // The guzheng answers on the third beat of each bar, two beats after the bell.
    for (int bar = 0; bar < 4; ++bar)
        s.AddNote(zheng, {4.0f * bar + 2, 1, key.Pitch(bar % 2 ? 2 : 0) - 12.0f, 0.5f});
    return s.RenderLoop(
        16, MixSettings{.reverb = {0.88f, 0.25f, 0.4f}, .echoBeats = 0.75f, .echoFeedback = 0.35f});
}

// Holds a function pointer, so a track is rendered only when it is asked for.
struct Track {
    const char* name;
    engine::synth::StereoBuffer (*make)();
};

// The position in this table is the index callers pass and the number in the clip's name, so
// reordering rows changes which music each index plays.
constexpr Track kTracks[kGameMusicCount] = {
    {"Title", Title},
    {"World", World},
    {"Victory", Victory},
    {"Boss", Boss},
    {"DragonWarning", DragonWarning},
    {"Hatching", Hatching},
};

}  // namespace

// Index 3 gives "Music/3 Boss"; an index outside the table gives an empty string.
std::string GameMusicName(int index) {
    if (index < 0 || index >= kGameMusicCount) return {};
    return "Music/" + std::to_string(index) + " " + kTracks[index].name;
}

engine::AudioClipPtr MakeGameMusic(int index) {
    // Held until the function returns, so it covers the rendering and the normalizing.
    const engine::synth::FlushDenormals fastFloats;
    // Checked before the table is read; an index outside it gives a null clip.
    if (index < 0 || index >= kGameMusicCount) return nullptr;
    auto buffer = kTracks[index].make();
    // Done on the finished mix, so all tracks reach the same peak of 0.8 whatever their gains add
    // up to.
    engine::synth::NormalizePeak(buffer, 0.8f);
    // Takes its name from the function that also fills the registry's music list, so the two
    // agree.
    return engine::synth::MakeClip(GameMusicName(index), buffer);
}

}  // namespace sounds
