/*
 * Describes each instrument as a synthesiser model plus fixed settings, so instruments of one
 * model, such as the two flutes, differ by their numbers alone. A caller takes the const set from
 * Get() and passes a member to Play with a pitch, length, velocity and seed; those belong to the
 * note, not to the instrument. Changing a value here therefore alters every sound that uses the
 * instrument.
 */
#pragma once
// The game's instruments, shared by the music and the effects (made once, read-only, thread-safe to
// render from).
#include "platform/audio/synth/Bowed.h"
#include "platform/audio/synth/Cymbal.h"
#include "platform/audio/synth/Drum.h"
#include "platform/audio/synth/Flute.h"
#include "platform/audio/synth/FmBell.h"
#include "platform/audio/synth/Gong.h"
#include "platform/audio/synth/PluckString.h"
#include "platform/audio/synth/ReedPad.h"
#include "platform/audio/synth/WoodBlock.h"

namespace sounds {

struct Instruments {
    // Designated initialisers must follow the order in which the settings type declares its
    // fields.
    engine::synth::PluckString guzheng{
        {.brightness = 0.75f, .ring = 2.8f, .pluckPosition = 0.16f, .mute = 0.6f}};
    engine::synth::PluckString pipa{{.brightness = 0.9f, .ring = 1.2f, .pluckPosition = 0.1f, .mute = 0.2f}};
    engine::synth::Flute dizi{{.breath = 0.1f, .buzz = 0.6f, .attack = 0.05f, .release = 0.15f}};
    engine::synth::Flute xiao{{.breath = 0.18f, .buzz = 0.1f, .attack = 0.12f, .release = 0.3f}};
    engine::synth::Bowed erhu{{.attack = 0.1f, .release = 0.25f, .brightness = 0.5f}};
    engine::synth::ReedPad sheng{{.attack = 0.4f, .release = 0.8f, .cutoff = 2200.0f, .detuneCents = 7.0f}};
    // Bell and chime share a model; the chime has a higher ratio and a shorter ring.
    engine::synth::FmBell bell{{.ratio = 1.4f, .index = 2.5f, .ring = 2.2f, .brightFall = 0.35f}};
    engine::synth::FmBell chime{{.ratio = 3.5f, .index = 1.5f, .ring = 1.2f, .brightFall = 0.2f}};
    // The gongs' glides have opposite signs, 3.0 here and -0.8 below, so their pitches bend in
    // opposite directions.
    engine::synth::Gong smallGong{
        {.glide = 3.0f, .glideTime = 0.12f, .ring = 0.9f, .brightness = 0.75f, .shimmer = 0.05f}};
    engine::synth::Gong bigGong{
        {.glide = -0.8f, .glideTime = 0.6f, .ring = 3.5f, .brightness = 0.85f, .shimmer = 0.25f}};
    engine::synth::Drum warDrum{{.sweep = 1.8f,
                                 .sweepTime = 0.05f,
                                 .decay = 0.7f,
                                 .noise = 0.25f,
                                 .noiseDecay = 0.05f,
                                 .noiseTone = 1200.0f}};
    engine::synth::Drum smallDrum{{.sweep = 1.4f,
                                   .sweepTime = 0.02f,
                                   .decay = 0.18f,
                                   .noise = 0.6f,
                                   .noiseDecay = 0.06f,
                                   .noiseTone = 3500.0f}};
    engine::synth::WoodBlock clapper{0.06f};
    engine::synth::Cymbal cymbal{{.decay = 0.9f, .tone = 6500.0f, .noise = 0.45f}};
    // The cymbal model with a decay of 0.07 instead of 0.9, which turns a crash into a tick.
    engine::synth::Cymbal tick{{.decay = 0.07f, .tone = 8000.0f, .noise = 0.6f}};

    // The set is a function-local static, so C++ builds it once even if several threads make the
    // first call together.
    static const Instruments& Get();
};

}  // namespace sounds
