/*
 * Synthesizes the calls of monsters, bosses and the player's beast as audio clips. For a creature,
 * one table gives the voice and another gives how each sound bends it; the voice's kind picks the
 * routine that combines the two into a buffer, bosses get an extra layer, and the buffer is then
 * finished under the clip's name. The tables and name arrays are indexed by the enums' integer
 * values, so their order must follow the header. Seeds come from those values alone, which keeps a
 * clip's random parts independent of the order in which clips are made.
 */
#include "content/sounds/CreatureSounds.h"

#include <cmath>

#include "content/sounds/Instruments.h"
#include "content/sounds/SoundKit.h"
#include "platform/audio/synth/FlushDenormals.h"
#include "platform/audio/synth/SynthBuffer.h"
#include "platform/audio/synth/SynthRandom.h"

namespace sounds {

namespace {

using engine::synth::SynthRandom;

// Picks the synthesis routine in MakeCreatureSound. Voices can share a kind, as Insect and
// Scorpion do.
enum class Kind { Animal, Bird, Insect, Crab, Frog };

// The calls compute both ends of their pitch sweep from `cry.from`, so that is the number to
// change when retuning a voice.
struct Profile {
    const char* name;
    Kind kind;
    Cry cry;     // the voice at its natural pitch; sounds bend it
    float size;  // 1 = a wolf; bigger is slower, lower and longer
    // Adds the BossWeight layer and moves the clip's name from "Monster/" to "Boss/".
    bool boss;
};

// Rows follow the order of CreatureVoice, which indexes them directly. A missing row would still
// compile, zero-filled and with a null name, so the enum, the count and this table must grow
// together. Cry fields left out of a row keep their defaults.
const Profile kProfiles[kCreatureVoiceCount] = {
    {"Bird", Kind::Bird, {.from = 1800, .to = 1800}, 0.6f, false},
    {"Insect",
     Kind::Insect,
     {.from = 170, .to = 170, .rough = 0.6f, .formant1 = 2400, .formant2 = 4200, .breath = 0.35f},
     0.7f,
     false},
    {"Crab", Kind::Crab, {.from = 300, .to = 300}, 0.7f, false},
    {"Frog",
     Kind::Frog,
     {.from = 110, .to = 110, .rough = 0.5f, .formant1 = 420, .formant2 = 1400, .breath = 0.1f},
     0.7f,
     false},
    {"Hoofed",
     Kind::Animal,
     {.from = 190, .to = 190, .rough = 0.35f, .formant1 = 800, .formant2 = 1700, .breath = 0.15f},
     1.0f,
     false},
    {"Canine",
     Kind::Animal,
     {.from = 320, .to = 320, .rough = 0.5f, .formant1 = 950, .formant2 = 1650, .breath = 0.25f},
     0.9f,
     false},
    {"Boar",
     Kind::Animal,
     {.from = 140, .to = 140, .rough = 0.85f, .formant1 = 420, .formant2 = 950, .breath = 0.45f},
     1.0f,
     false},
    {"Feline",
     Kind::Animal,
     {.from = 150, .to = 150, .rough = 0.7f, .formant1 = 620, .formant2 = 1150, .breath = 0.3f},
     1.2f,
     false},
    {"Ape",
     Kind::Animal,
     {.from = 260, .to = 260, .rough = 0.4f, .formant1 = 520, .formant2 = 1000, .breath = 0.2f},
     1.0f,
     false},
    {"Spirit",
     Kind::Animal,
     {.from = 420, .to = 420, .rough = 0.1f, .formant1 = 850, .formant2 = 2400, .breath = 0.5f},
     1.0f,
     false},
    {"Giant",
     Kind::Animal,
     {.from = 85, .to = 85, .rough = 0.8f, .formant1 = 360, .formant2 = 820, .breath = 0.3f},
     1.6f,
     false},
    {"Dragon",
     Kind::Animal,
     {.from = 115, .to = 115, .rough = 0.9f, .formant1 = 520, .formant2 = 1300, .breath = 0.35f},
     1.5f,
     false},
    {"Scorpion",
     Kind::Insect,
     {.from = 95, .to = 95, .rough = 0.8f, .formant1 = 1400, .formant2 = 3000, .breath = 0.4f},
     1.8f,
     true},
    {"GreatApe",
     Kind::Animal,
     {.from = 120, .to = 120, .rough = 0.75f, .formant1 = 480, .formant2 = 950, .breath = 0.3f},
     2.0f,
     true},
    {"FireDragon",
     Kind::Animal,
     {.from = 75, .to = 75, .rough = 0.95f, .formant1 = 450, .formant2 = 1200, .breath = 0.4f},
     2.2f,
     true},
    {"Whale",
     Kind::Animal,
     {.from = 70, .to = 70, .rough = 0.05f, .formant1 = 300, .formant2 = 700, .breath = 0.05f},
     2.5f,
     true},
    {"Fox",
     Kind::Animal,
     {.from = 520, .to = 520, .rough = 0.25f, .formant1 = 1100, .formant2 = 2600, .breath = 0.3f},
     1.3f,
     true},
};

// How each sound bends the voice: pitch at the start and end (x natural), length (x size), roughness.
struct Shape {
    // Pitch and roughness are factors, length is in seconds before scaling by size, and attack is
    // used as it stands. A Canine Atk sweeps from 320 * 1.15 = 368 to 320 * 0.9 = 288, with
    // roughness 0.5 * 1.2 = 0.6.
    float from, to, length, rough, attack;
};
// One row per CreatureSound, in the enum's order.
constexpr Shape kShapes[kCreatureSoundCount] = {
    {1.15f, 0.9f, 0.35f, 1.2f, 0.02f},  // Atk: a short snarl
    {1.6f, 1.2f, 0.22f, 0.8f, 0.005f},  // Hurt: a yelp
    {1.1f, 0.45f, 0.9f, 1.3f, 0.03f},   // Die: a long falling cry
    {0.9f, 1.3f, 0.7f, 0.9f, 0.15f},    // Skill: a rising call of power
    {0.95f, 0.8f, 1.2f, 1.4f, 0.12f},   // Bellow: the full roar
};

// The factor 31 is larger than the number of sounds, so no two pairs share an input: Canine (5)
// with Die (2) gives 155 + 2 + 1000 = 1157. The largest is 1500, below the 2000 where the beast's
// sounds start.
std::uint32_t SeedOf(int voice, int sound) {
    return SynthRandom::Mix(static_cast<std::uint32_t>(voice * 31 + sound + 1000));
}

void AnimalCall(Buffer& b, const Profile& p, const Shape& s, std::uint32_t seed) {
    Cry c = p.cry;
    c.from = p.cry.from * s.from;
    c.to = p.cry.from * s.to;
    // The square root softens the effect of size: at 2.5 a call is about 1.58 times as long, not
    // 2.5 times.
    c.length = s.length * std::sqrt(p.size);
    // The factors can pass full roughness, as for a Dragon's Atk with 0.9 * 1.2 = 1.08, so the
    // product is capped at 1.
    c.rough = std::min(1.0f, p.cry.rough * s.rough);
    c.attack = s.attack;
    Voice(b, 0.0f, c, seed);
    // A second voice an octave down gives big creatures their chest.
    if (p.size >= 1.2f) {
        // Copied after `c` is complete, so the low voice shares its length, roughness and attack.
        // A Feline Bellow starts at 142.5 with this one at 71.25, and the next seed gives it
        // different noise.
        Cry low = c;
        low.from *= 0.5f;
        low.to *= 0.5f;
        low.gain = 0.6f;
        low.formant1 *= 0.8f;
        Voice(b, 0.0f, low, seed + 1);
    }
}

void BirdCall(Buffer& b, const Profile& p, const Shape& s, int sound) {
    // Die has two syllables, Bellow four, Hurt one, and the other sounds three.
    const int syllables = sound == 2 ? 2 : sound == 4 ? 4 : sound == 1 ? 1 : 3;
    // Atk gives 0.35 / 3 * 0.9 = 0.105, so its chirps start at 0, 0.105 and 0.21. Each lasts at
    // most 0.8 of the gap, which leaves a short silence between them.
    const float gap = s.length / static_cast<float>(syllables) * 0.9f;
    for (int i = 0; i < syllables; ++i) {
        // A dying bird drops 15% of the base pitch per syllable, 1800 then 1530; in the other
        // sounds each syllable climbs 5%.
        const float f = p.cry.from * (sound == 2 ? 1.0f - 0.15f * i : 1.0f + 0.05f * i);
        Tone(b, gap * i, gap * 0.8f, Waveform::Sine, f * s.from, f * s.to * 0.8f, 0.8f, 0.01f);
        // A quiet overtone that starts an octave above the main tone and stops sooner.
        Tone(b, gap * i, gap * 0.6f, Waveform::Sine, f * s.from * 2.0f, f * s.to * 1.5f, 0.2f, 0.01f);
    }
}

// Pitch, length and attack are bent by the shape, but roughness stays at the voice's own value.
void InsectCall(Buffer& b, const Profile& p, const Shape& s, std::uint32_t seed) {
    Cry c = p.cry;
    c.from = p.cry.from * s.from;
    c.to = p.cry.from * s.to;
    c.length = s.length * std::sqrt(p.size);
    c.attack = s.attack;
    Voice(b, 0.0f, c, seed);
    // Mandible clicks.
    const int clicks = static_cast<int>(c.length / 0.06f);
    // Stepping by two puts a click every 0.12 s. An Insect Hurt lasts about 0.184 s, so `clicks`
    // is 3 and two sound, at 0 and 0.12.
    for (int i = 0; i < clicks; i += 2) Noise(b, 0.06f * i, 0.03f, 4500, 3000, 4.0f, 0.5f, seed + 10 + i);
}

// Built from the sound's length and fixed noise pitches, with no voice underneath.
void CrabCall(Buffer& b, const Shape& s, std::uint32_t seed) {
    // Clicks start 0.045 s apart, and the two extra let them run on to the end of the sound: Hurt
    // gets 4 + 2 = 6, the last starting at 0.225.
    const int clicks = static_cast<int>(s.length / 0.05f) + 2;
    for (int i = 0; i < clicks; ++i) {
        Noise(b, 0.045f * i, 0.035f, 2200.0f + 300.0f * (i % 3), 1500, 6.0f, 0.8f, seed + i);
    }
    // The offset of 99 keeps the hiss's seed clear of the clicks, which number far fewer.
    Noise(b, 0.0f, s.length, 3000, 1500, 1.0f, 0.2f, seed + 99, 0.05f);  // a bubbly hiss
}

void FrogCall(Buffer& b, const Profile& p, const Shape& s, std::uint32_t seed) {
    // One croak per 0.12 s, rounded down: Skill at 0.7 s gets 5. The floor of 1 keeps a shorter
    // sound from being silent.
    const int pulses = std::max(1, static_cast<int>(s.length / 0.12f));
    for (int i = 0; i < pulses; ++i) {
        // Every croak repeats the whole pitch sweep, and its 0.09 s leaves a gap of 0.03 s before
        // the next.
        Cry c = p.cry;
        c.from = p.cry.from * s.from;
        c.to = p.cry.from * s.to;
        c.length = 0.09f;
        c.attack = 0.01f;
        Voice(b, 0.12f * i, c, seed + i);
    }
}

// Boss sounds get weight: a low impact under attacks and a rumble under roars.
void BossWeight(Buffer& b, const Profile& p, CreatureSound sound, std::uint32_t seed) {
    // Read before any layer is added, so it is the length of the call itself. The call must
    // already be in the buffer, and 44100 must match the synth's sample rate.
    const float length = static_cast<float>(b.size()) / 44100.0f;
    if (sound == CreatureSound::Atk) Tone(b, 0.05f, 0.5f, Waveform::Sine, 80, 35, 0.6f, 0.002f);
    if (sound == CreatureSound::Bellow || sound == CreatureSound::Skill)
        Noise(b, 0.0f, length, 180, 90, 0.0f, 0.5f, seed + 500, 0.2f);
    // This layer and the chimes below hang on the profile's name, so renaming the row in kProfiles
    // would silently drop them.
    if (std::string(p.name) == "FireDragon" && sound != CreatureSound::Hurt)
        Noise(b, 0.1f, length, 1200, 600, 0.7f, 0.4f, seed + 600, 0.1f);  // the roar of fire
    // Five chimes, 0.1 s apart, climb in steps of three semitones from 84 to 96, one octave.
    if (std::string(p.name) == "Fox" && sound == CreatureSound::Skill) {
        for (int i = 0; i < 5; ++i)
            Play(b, 0.1f * i, Instruments::Get().chime, 84.0f + 3.0f * i, 0.2f, 0.4f, seed + i);
    }
    // Applied last, so the call and all its added layers pass through the same room.
    Room(b, 0.25f, 0.85f, 0.6f);
}

}  // namespace

CreatureVoice VoiceOfEnemyType(int t) {
    using V = CreatureVoice;
    static constexpr V kTable[41] = {
        V::Scorpion, V::GreatApe, V::FireDragon, V::Whale,  V::Fox,     // 0-4 the arena bosses
        V::Bird,     V::Frog,     V::Crab,       V::Crab,   V::Insect,  // 鸡 爪蛙 寄居蟹 花蟹 巨甲虫
        V::Hoofed,   V::Canine,   V::Canine,     V::Insect, V::Hoofed,  // 牛 盘瓠 豺狼 豪蚣 仙羊
        V::Bird,     V::Boar,     V::Bird,       V::Ape,    V::Insect,  // 鸡蛇兽 猪刚鬣 白鵺 举父 恐蚁
        V::Insect,   V::Feline,   V::Boar,       V::Crab,   V::Feline,  // 红巨甲虫 麒麟 当康 山蟹 翼虎
        V::Feline,   V::Canine,   V::Spirit,     V::Giant,  V::Bird,    // 讙 狡 厉诡 混沌 蛊雕
        V::Spirit,   V::Crab,     V::Giant,      V::Bird,   V::Hoofed,  // 合枳 颙蟹 猛犸 精卫 鳍牛
        V::Feline,   V::Giant,    V::Bird,       V::Bird,   V::Dragon,  // 白虎 玄武 金乌 朱雀 青龙
        V::Giant,                                                       // 怒熊
    };
    // The bound repeats the table's size, so both must change together. Type 5 gives Bird, while
    // -1 and 41 give Feline.
    return t >= 0 && t < 41 ? kTable[t] : V::Feline;
}

std::string CreatureVoiceName(CreatureVoice voice) { return kProfiles[static_cast<int>(voice)].name; }

std::string CreatureSoundName(CreatureVoice voice, CreatureSound sound) {
    static constexpr const char* kSound[kCreatureSoundCount] = {"Atk", "Hurt", "Die", "Skill", "Bellow"};
    // The cast is not range-checked, so `voice` must be a real enum value.
    const Profile& p = kProfiles[static_cast<int>(voice)];
    return std::string(p.boss ? "Boss/" : "Monster/") + p.name + "/" + kSound[static_cast<int>(sound)];
}

engine::AudioClipPtr MakeCreatureSound(CreatureVoice voice, CreatureSound sound) {
    // Kept alive to the end of the function, because decaying tails fall into denormal floats,
    // which can be very slow to compute.
    const engine::synth::FlushDenormals fastFloats;
    const int v = static_cast<int>(voice), s = static_cast<int>(sound);
    const Profile& p = kProfiles[v];
    const Shape& shape = kShapes[s];
    const std::uint32_t seed = SeedOf(v, s);
    Buffer b;
    switch (p.kind) {
        case Kind::Animal:
            AnimalCall(b, p, shape, seed);
            break;
        case Kind::Bird:
            BirdCall(b, p, shape, s);
            break;
        case Kind::Insect:
            InsectCall(b, p, shape, seed);
            break;
        case Kind::Crab:
            CrabCall(b, shape, seed);
            break;
        case Kind::Frog:
            FrogCall(b, p, shape, seed);
            break;
    }
    // Must follow the switch, since it measures the call already in the buffer.
    if (p.boss) BossWeight(b, p, sound, seed);
    return Finish(CreatureSoundName(voice, sound), std::move(b), 0.85f);
}

std::string BeastSoundName(BeastSound sound) {
    static constexpr const char* kNames[kBeastSoundCount] = {"Bite",  "Hit1",  "Hit2",  "Hit3",
                                                             "Step1", "Step2", "Step3", "Step4"};
    return std::string("Beast/") + kNames[static_cast<int>(sound)];
}

// Relies on the enum's order: Bite is 0, the hits are 1 to 3 and the steps 4 to 7. The range tests
// and the variant number `k` below depend on it.
engine::AudioClipPtr MakeBeastSound(BeastSound sound) {
    const engine::synth::FlushDenormals fastFloats;
    const int i = static_cast<int>(sound);
    const std::uint32_t seed = SynthRandom::Mix(static_cast<std::uint32_t>(2000 + i));
    Buffer b;
    if (sound == BeastSound::Bite) {
        // Jaws snapping shut: a quick whoosh, the clack of teeth, a low thump.
        Noise(b, 0.0f, 0.12f, 600, 2500, 1.0f, 0.35f, seed, 0.08f);
        // The teeth, clapper and thump all start at 0.1, just before the whoosh ends at 0.12, so
        // they land as one impact.
        Noise(b, 0.1f, 0.05f, 3800, 2500, 3.0f, 1.0f, seed + 1);
        Play(b, 0.1f, Instruments::Get().clapper, 70, 0.03f, 0.8f, seed + 2);
        Tone(b, 0.1f, 0.15f, Waveform::Sine, 140, 60, 0.8f, 0.002f);
    } else if (i <= static_cast<int>(BeastSound::Hit3)) {
        // A blow landing: a body thump with a crack and a splash of flesh, different each time.
        const int k = i - 1;
        // `k` runs from 0 to 2: the thump rises through 120, 145 and 170 while the splash starts
        // lower each time, at 2200, 1800 and 1400.
        Tone(b, 0.0f, 0.25f, Waveform::Sine, 120.0f + 25.0f * k, 45, 1.0f, 0.001f);
        Noise(b, 0.0f, 0.18f, 2200.0f - 400.0f * k, 500, 0.9f, 0.9f, seed);
        Noise(b, 0.0f, 0.04f, 6000, 4000, 1.5f, 0.6f, seed + 1);
    } else {
        // A paw on soft ground: a dull thud and a little grit.
        const int k = i - 4;
        // `k` runs from 0 to 3, so the four paws thud at 95, 107, 119 and 131.
        Tone(b, 0.0f, 0.12f, Waveform::Sine, 95.0f + 12.0f * k, 50, 0.7f, 0.003f);
        Noise(b, 0.0f, 0.1f, 700.0f + 120.0f * k, 250, 0.0f, 0.8f, seed, 0.003f);
        Noise(b, 0.02f, 0.08f, 3000.0f + 500.0f * k, 2000, 2.0f, 0.15f, seed + 1);
    }
    // The bite and hits finish at 0.85, the steps at a lower 0.6.
    return Finish(BeastSoundName(sound), std::move(b), sound == BeastSound::Bite || i <= 3 ? 0.85f : 0.6f);
}

}  // namespace sounds
