/*
 * Makes its audio system current for its lifetime and feeds it unscaled frame time.
 */
#include "platform/audio/AudioPlayback.h"

#include "platform/time/Time.h"

namespace engine {

AudioPlayback::AudioPlayback(AudioOptions options) : _audio(options) { SetAudio(&_audio); }

AudioPlayback::~AudioPlayback() {
    // A different system installed since then stays current.
    if (HasAudio() && &Audio() == &_audio) SetAudio(nullptr);
}

void AudioPlayback::EndFrame() { _audio.Update(Time::unscaledDeltaTime()); }

}  // namespace engine
