/*
 * Renders the interface, progression and world effects from code. Each recipe starts an empty
 * buffer and mixes layers into it with Play, Noise, Tone or Voice, at start times in seconds; the
 * buffer grows to fit each layer. Room, where used, comes last because it runs over the whole
 * buffer, so a layer added after it would stay dry. MakeGameSound picks the recipe from a table by
 * index, and Finish trims the result and scales its peak to 0.85, so gains and velocities set the
 * balance inside one sound, not its final loudness.
 */
#include "content/sounds/GameSounds.h"

#include "content/sounds/Instruments.h"
#include "content/sounds/SoundKit.h"
#include "platform/audio/synth/FlushDenormals.h"
#include "platform/audio/synth/Pitch.h"

namespace sounds {

namespace {

using engine::synth::PentatonicMode;
using engine::synth::PentatonicNote;

// D major pentatonic (宫 mode on D): the key of the game's interface sounds.
float P(int degree) { return static_cast<float>(PentatonicNote(62, PentatonicMode::Gong, degree)); }
// A minor pentatonic (羽 mode): sadder.
float Y(int degree) { return static_cast<float>(PentatonicNote(57, PentatonicMode::Yu, degree)); }

// The first call builds the whole instrument set; later calls return the same const object, so
// recipes can call this for each note at little cost.
const Instruments& I() { return Instruments::Get(); }

// The last argument of Play is a random seed. Seeds are fixed, so a sound renders the same each
// time, and they differ between layers so that two noisy layers do not repeat the same random run.
Buffer StartPressed() {  // 0: the title's start: a gong and a rising guzheng sweep
    Buffer b;
    Play(b, 0.0f, I().bigGong, 45, 1.0f, 0.7f, 1);
    // Six notes 50 ms apart, from P(5) = 74 (an octave above the tonic 62) to P(10) = 86, with
    // velocity growing from 0.5 to 0.75.
    for (int i = 0; i < 6; ++i)
        Play(b, 0.05f + 0.05f * i, I().guzheng, P(5 + i), 0.6f, 0.5f + 0.05f * i, 10 + i);
    Room(b, 0.25f);
    return b;
}

Buffer Revive() {  // 1
    Buffer b;
    for (int i = 0; i < 3; ++i) Play(b, 0.09f * i, I().bell, P(7 + 2 * i), 0.3f, 0.7f, 20 + i);
    Room(b, 0.3f, 0.8f, 0.5f);
    return b;
}

// The erhu notes join end to end: 0.1 + 0.45 = 0.55 and 0.55 + 0.45 = 1.0. Changing one length
// opens a gap or an overlap unless the later start times move too. The gong falls on the last,
// longest note.
Buffer Lose() {  // 2: a falling erhu phrase over a low drum
    Buffer b;
    Play(b, 0.0f, I().warDrum, 36, 0.4f, 0.9f, 30);
    Play(b, 0.1f, I().erhu, Y(7), 0.45f, 0.7f, 31);
    Play(b, 0.55f, I().erhu, Y(6), 0.45f, 0.7f, 32);
    Play(b, 1.0f, I().erhu, Y(5), 0.9f, 0.75f, 33);
    Play(b, 1.0f, I().bigGong, 38, 1.2f, 0.35f, 34);
    Room(b, 0.3f);
    return b;
}

// The run takes steps of 0.07 s, so 0.35 is its sixth step and P(10) the next degree after P(9):
// the bell lands where the run would have gone on.
Buffer LevelUp() {  // 3: arpeggio up, bell on top, a crash
    Buffer b;
    for (int i = 0; i < 5; ++i) Play(b, 0.07f * i, I().pipa, P(5 + i), 0.25f, 0.7f, 40 + i);
    Play(b, 0.35f, I().bell, P(10), 0.8f, 0.8f, 46);
    Play(b, 0.35f, I().cymbal, 62, 0.5f, 0.35f, 47);
    Play(b, 0.35f, I().smallGong, 69, 0.5f, 0.4f, 48);
    Room(b, 0.25f);
    return b;
}

// Each bite stacks a low noise band, a shorter high one and a falling sine. With no Room call the
// bites stay dry and separate.
Buffer Chomp() {  // 4: two crunchy bites
    Buffer b;
    for (int i = 0; i < 2; ++i) {
        const float t = 0.15f * i;
        Noise(b, t, 0.12f, 1800, 600, 0.8f, 0.9f, 50 + i);
        Noise(b, t, 0.06f, 5000, 3000, 1.0f, 0.4f, 60 + i);
        Tone(b, t, 0.1f, Waveform::Sine, 160, 70, 0.7f);
    }
    return b;
}

Buffer SoftConfirm() {  // 5
    Buffer b;
    Play(b, 0.0f, I().clapper, 84, 0.05f, 0.8f, 70);
    Play(b, 0.08f, I().clapper, 88, 0.05f, 0.8f, 71);
    return b;
}

Buffer ExpGained() {  // 6: sparkle up
    Buffer b;
    for (int i = 0; i < 4; ++i) Play(b, 0.06f * i, I().chime, P(7 + i), 0.15f, 0.6f, 80 + i);
    Room(b, 0.25f, 0.7f, 0.4f);
    return b;
}

Buffer EvolveStart() {  // 7: a swelling whoosh over a drum roll, pitch rising
    Buffer b;
    // The last argument is the attack: the noise peaks at 1.2 s of its 2 s and the tone below at
    // 1.5 s, which makes the swell.
    Noise(b, 0.0f, 2.0f, 300, 5000, 1.5f, 0.5f, 90, 1.2f);
    Tone(b, 0.0f, 2.0f, Waveform::Triangle, 110, 440, 0.25f, 1.5f);
    // Fourteen hits climb a semitone each, from 50 to 63, while velocity goes from 0.3 to 0.82;
    // the last one falls at 1.56 s, inside the whoosh.
    for (int i = 0; i < 14; ++i) Play(b, 0.12f * i, I().smallDrum, 50 + i, 0.1f, 0.3f + 0.04f * i, 91 + i);
    Room(b, 0.3f);
    return b;
}

Buffer SoftPluck() {  // 8
    Buffer b;
    Play(b, 0.0f, I().guzheng, P(7), 0.3f, 0.6f, 110);
    return b;
}

Buffer Triumph() {  // 9: the end of an evolution or hatching: gong, bells, a glissando
    Buffer b;
    Play(b, 0.0f, I().bigGong, 43, 1.5f, 0.8f, 120);
    // The run ends at 0.38 s, just before the bells and the cymbal at 0.45 s.
    for (int i = 0; i < 8; ++i) Play(b, 0.1f + 0.04f * i, I().guzheng, P(3 + i), 0.5f, 0.5f, 121 + i);
    // The start time does not depend on i, so the three bells sound together as a chord on P(5),
    // P(7) and P(9).
    for (int i = 0; i < 3; ++i) Play(b, 0.45f, I().bell, P(5 + 2 * i), 1.2f, 0.5f, 130 + i);
    Play(b, 0.45f, I().cymbal, 60, 0.8f, 0.4f, 134);
    Room(b, 0.3f);
    return b;
}

Buffer Knock() {  // 10
    Buffer b;
    Play(b, 0.0f, I().clapper, 76, 0.05f, 0.9f, 140);
    return b;
}

Buffer StartGame() {  // 11: drum, small gong, dizi flourish
    Buffer b;
    Play(b, 0.0f, I().warDrum, 40, 0.3f, 1.0f, 150);
    Play(b, 0.0f, I().smallGong, 67, 0.5f, 0.6f, 151);
    // The run skips degree 8, so it ends on a leap to P(9). That note is held for 0.5 s; the
    // others last 0.07 s of their 0.08 s step, which keeps them detached.
    const float run[] = {P(5), P(6), P(7), P(9)};
    for (int i = 0; i < 4; ++i)
        Play(b, 0.15f + 0.08f * i, I().dizi, run[i], i == 3 ? 0.5f : 0.07f, 0.7f, 152 + i);
    Room(b, 0.25f);
    return b;
}

Buffer Click() {  // 12: a light wooden tick
    Buffer b;
    Play(b, 0.0f, I().clapper, 91, 0.03f, 0.8f, 160);
    Tone(b, 0.0f, 0.04f, Waveform::Sine, 2400, 1800, 0.3f, 0.001f);
    return b;
}

Buffer WheelWin() {  // 13: a jingle of bells
    Buffer b;
    const int melody[] = {5, 7, 9, 10};
    for (int i = 0; i < 4; ++i) Play(b, 0.11f * i, I().bell, P(melody[i]), 0.3f, 0.7f, 170 + i);
    // 0.44 is four melody steps of 0.11 s, so the cymbal and the chime chord arrive as the fifth
    // beat.
    Play(b, 0.44f, I().cymbal, 64, 0.6f, 0.3f, 175);
    for (int i = 0; i < 3; ++i) Play(b, 0.44f, I().chime, P(10 + 2 * i), 0.8f, 0.4f, 176 + i);
    Room(b, 0.3f);
    return b;
}

Buffer WheelTick() {  // 14
    Buffer b;
    Play(b, 0.0f, I().pipa, P(10), 0.06f, 0.6f, 180);
    Play(b, 0.0f, I().tick, 70, 0.03f, 0.3f, 181);
    return b;
}

// Both noise bands end at 1.4 s (0.2 + 1.2 for the second), so the two sweeps reach their top
// together.
Buffer PortalEnter() {  // 15: a swirl rising into the portal
    Buffer b;
    Noise(b, 0.0f, 1.4f, 400, 4000, 3.0f, 0.6f, 190, 0.6f);
    Noise(b, 0.2f, 1.2f, 800, 6000, 4.0f, 0.4f, 191, 0.5f);
    for (int i = 0; i < 6; ++i) Play(b, 0.15f * i, I().chime, P(8 + i), 0.2f, 0.35f, 192 + i);
    Room(b, 0.4f, 0.85f);
    return b;
}

Buffer PortalArrive() {  // 16: shimmer falling, then a low boom
    Buffer b;
    Noise(b, 0.0f, 0.8f, 6000, 600, 3.0f, 0.5f, 200, 0.05f);
    // The boom starts while the falling shimmer still has 0.2 s to run, so no silence separates
    // them.
    Tone(b, 0.6f, 0.9f, Waveform::Sine, 90, 40, 0.9f, 0.01f);
    Play(b, 0.6f, I().warDrum, 33, 0.5f, 0.8f, 201);
    Room(b, 0.35f);
    return b;
}

Buffer BossList() {  // 17: two low drums and a small gong
    Buffer b;
    Play(b, 0.0f, I().warDrum, 38, 0.2f, 0.9f, 210);
    Play(b, 0.18f, I().warDrum, 38, 0.2f, 0.8f, 211);
    Play(b, 0.36f, I().smallGong, 64, 0.5f, 0.6f, 212);
    Room(b, 0.25f);
    return b;
}

Buffer Thunder() {  // 18: a crack and a long rolling rumble
    Buffer b;
    // A q of 0 makes Noise use a low-pass filter instead of a band-pass, which keeps the low end
    // that the crack and the rumble need.
    Noise(b, 0.0f, 0.35f, 5000, 1500, 0.0f, 0.8f, 220, 0.001f);
    // Each roll starts 0.35 s later but is 0.2 s shorter and softer: the first spans 0.1 to 1.7 s,
    // the last 1.5 to 2.3 s. They overlap, so the rumble fades without gaps.
    for (int i = 0; i < 5; ++i)
        Noise(b, 0.1f + 0.35f * i, 1.6f - 0.2f * i, 300, 90, 0.0f, 0.9f - 0.12f * i, 221 + i, 0.15f);
    Tone(b, 0.05f, 2.5f, Waveform::Sine, 55, 35, 0.4f, 0.2f);
    Room(b, 0.3f, 0.85f, 1.0f);
    return b;
}

Buffer HeavyLanding() {  // 19: a heavy thud with debris
    Buffer b;
    Tone(b, 0.0f, 0.7f, Waveform::Sine, 90, 28, 1.0f, 0.002f);
    Noise(b, 0.0f, 0.5f, 900, 150, 0.0f, 0.9f, 230, 0.001f);
    // The debris bursts start at 2500 Hz and drop by 200 Hz each; the sixth starts at 1500 Hz,
    // still above the common end of 1200 Hz, so every burst sweeps downwards.
    for (int i = 0; i < 6; ++i) Noise(b, 0.1f + 0.07f * i, 0.08f, 2500 - 200 * i, 1200, 2.0f, 0.25f, 231 + i);
    Room(b, 0.2f);
    return b;
}

Buffer DragonAlarm() {  // 20: a two-tone horn call over a big gong
    Buffer b;
    Play(b, 0.0f, I().bigGong, 41, 1.0f, 0.8f, 240);
    // The first call lasts until 0.05 + 0.45 = 0.5 s, when the higher second one begins. Cry
    // fields left out, such as gain, keep their defaults.
    Voice(b, 0.05f,
          Cry{.from = 180,
              .to = 190,
              .length = 0.45f,
              .rough = 0.15f,
              .formant1 = 600,
              .formant2 = 1400,
              .breath = 0.08f,
              .attack = 0.05f},
          241);
    Voice(b, 0.5f,
          Cry{.from = 240,
              .to = 230,
              .length = 0.6f,
              .rough = 0.15f,
              .formant1 = 650,
              .formant2 = 1500,
              .breath = 0.08f,
              .attack = 0.05f},
          242);
    Room(b, 0.3f);
    return b;
}

Buffer Whoosh() {  // 21
    Buffer b;
    Noise(b, 0.0f, 0.5f, 400, 2500, 1.2f, 0.8f, 250, 0.2f);
    return b;
}

Buffer BossOffer() {  // 22: three war-drum hits and a gong
    Buffer b;
    // Velocity grows 0.8, 0.9, 1.0 and the third hit is two semitones higher (38 against 36),
    // leading into the gong one step later at 0.6 s.
    for (int i = 0; i < 3; ++i)
        Play(b, 0.2f * i, I().warDrum, 36 + (i == 2 ? 2 : 0), 0.2f, 0.8f + 0.1f * i, 260 + i);
    Play(b, 0.6f, I().bigGong, 43, 1.0f, 0.7f, 263);
    Room(b, 0.25f);
    return b;
}

Buffer EnterBoss() {  // 23: a quick roll into a gong
    Buffer b;
    // Hits 50 ms apart grow from 0.4 to 0.89; the drum and gong at 0.4 s take the place of a ninth
    // hit.
    for (int i = 0; i < 8; ++i) Play(b, 0.05f * i, I().smallDrum, 48, 0.05f, 0.4f + 0.07f * i, 270 + i);
    Play(b, 0.4f, I().warDrum, 36, 0.3f, 1.0f, 279);
    Play(b, 0.4f, I().bigGong, 40, 1.0f, 0.8f, 280);
    Room(b, 0.25f);
    return b;
}

Buffer Revived() {  // 24: a bright chord of bells and a rising shimmer
    Buffer b;
    // A 20 ms offset between the bells spreads the chord like a strum, while their 1 s lengths
    // keep them sounding together.
    for (int i = 0; i < 4; ++i) Play(b, 0.02f * i, I().bell, P(5 + 2 * i), 1.0f, 0.5f, 290 + i);
    Noise(b, 0.0f, 1.2f, 2000, 9000, 3.0f, 0.25f, 295, 0.5f);
    Room(b, 0.35f);
    return b;
}

Buffer PortalSwirl() {  // 25: the portal's magic swirl
    Buffer b;
    // Three rising tones enter 0.3 s apart, each starting and ending higher than the one before;
    // the last stops at 1.8 s, within the 2 s of noise.
    for (int i = 0; i < 3; ++i)
        Tone(b, 0.3f * i, 1.2f, Waveform::Triangle, 300 + 100 * i, 1200 + 300 * i, 0.2f, 0.3f);
    Noise(b, 0.0f, 2.0f, 500, 3000, 2.5f, 0.45f, 300, 0.8f);
    Play(b, 0.0f, I().sheng, P(0), 1.4f, 0.5f, 301);
    Room(b, 0.4f, 0.85f);
    return b;
}

Buffer SkillTick() {  // 26: the skill wheel's soft tick
    Buffer b;
    Play(b, 0.0f, I().pipa, P(12), 0.04f, 0.4f, 310);
    return b;
}

Buffer SkillEquip() {  // 27: a metallic "shing"
    Buffer b;
    Play(b, 0.0f, I().cymbal, 72, 0.3f, 0.4f, 320);
    Play(b, 0.0f, I().chime, P(11), 0.4f, 0.6f, 321);
    Noise(b, 0.0f, 0.25f, 3000, 8000, 2.0f, 0.3f, 322);
    return b;
}

Buffer CardChosen() {  // 28: a swoosh and two plucked notes
    Buffer b;
    Noise(b, 0.0f, 0.25f, 800, 3500, 1.2f, 0.35f, 330, 0.1f);
    Play(b, 0.1f, I().guzheng, P(7), 0.2f, 0.7f, 331);
    Play(b, 0.22f, I().guzheng, P(9), 0.4f, 0.8f, 332);
    Room(b, 0.2f, 0.75f, 0.4f);
    return b;
}

Buffer PanelOpen() {  // 29: a soft swoosh with a bell
    Buffer b;
    // The attack of 0.12 s matches the bell's start, so the bell rings at the peak of the swoosh.
    Noise(b, 0.0f, 0.3f, 600, 2000, 1.0f, 0.4f, 340, 0.12f);
    Play(b, 0.12f, I().bell, P(9), 0.3f, 0.5f, 341);
    Room(b, 0.2f, 0.75f, 0.4f);
    return b;
}

// A row keeps a function pointer, not samples, so nothing is rendered until make is called.
struct Entry {
    const char* name;
    Buffer (*make)();
};

// The row's position is the sound's index, so reordering rows changes which sound an index plays.
// The array size is fixed: too many rows fail to compile, but a missing row would leave a null
// name and a null make.
constexpr Entry kSounds[kGameSoundCount] = {
    {"Start", StartPressed},
    {"Revive", Revive},
    {"Lose", Lose},
    {"LevelUp", LevelUp},
    {"Eat", Chomp},
    {"Confirm", SoftConfirm},
    {"Exp", ExpGained},
    {"EvolveStart", EvolveStart},
    {"Pluck", SoftPluck},
    {"Triumph", Triumph},
    {"Knock", Knock},
    {"StartGame", StartGame},
    {"Click", Click},
    {"WheelWin", WheelWin},
    {"WheelTick", WheelTick},
    {"PortalEnter", PortalEnter},
    {"PortalArrive", PortalArrive},
    {"BossList", BossList},
    {"Thunder", Thunder},
    {"HeavyLanding", HeavyLanding},
    {"DragonAlarm", DragonAlarm},
    {"Whoosh", Whoosh},
    {"BossOffer", BossOffer},
    {"EnterBoss", EnterBoss},
    {"Revived", Revived},
    {"PortalSwirl", PortalSwirl},
    {"SkillTick", SkillTick},
    {"SkillEquip", SkillEquip},
    {"CardChosen", CardChosen},
    {"PanelOpen", PanelOpen},
};

}  // namespace

// The name comes from the table, not from the function: index 4 gives "Sound/4 Eat", though Chomp
// renders it.
std::string GameSoundName(int index) {
    if (index < 0 || index >= kGameSoundCount) return {};
    return "Sound/" + std::to_string(index) + " " + kSounds[index].name;
}

engine::AudioClipPtr MakeGameSound(int index) {
    // Kept alive until the function returns, so it covers both the recipe and the filters in
    // Finish.
    const engine::synth::FlushDenormals fastFloats;
    if (index < 0 || index >= kGameSoundCount) return nullptr;
    return Finish(GameSoundName(index), kSounds[index].make(), 0.85f);
}

}  // namespace sounds
