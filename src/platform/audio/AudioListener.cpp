#include "platform/audio/AudioListener.h"

namespace engine {

namespace {

AudioListener* gCurrent = nullptr;

}  // namespace

void AudioListener::OnEnable() { gCurrent = this; }

// OnDisable also runs before a listener is destroyed, so the pointer never outlives its listener.
void AudioListener::OnDisable() {
    if (gCurrent == this) gCurrent = nullptr;
}

AudioListener* AudioListener::current() { return gCurrent; }

}  // namespace engine
