/*
 * Sizes the delay line: its length in samples is the echo time, and at least one keeps Process's
 * index valid.
 */
#include "platform/audio/synth/Delay.h"

#include <algorithm>
#include <cmath>

namespace engine::synth {

Delay::Delay(float seconds, float feedback, float toneHz)
    : _buffer(static_cast<std::size_t>(std::max(1.0f, std::round(seconds * kSampleRate))), 0.0f),
      _feedback(std::clamp(feedback, 0.0f, 0.95f)),
      _tone(toneHz) {}

}  // namespace engine::synth
