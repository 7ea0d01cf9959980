/*
 * Plays clips on channels borrowed from the current audio system and remembers each as a channel
 * plus the play id it had at the start. The system may give a channel to another sound, so later
 * calls first check through Owns that the id still matches. Volume and pan for distance are worked
 * out once, as a sound starts.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"

namespace engine {

bool AudioSource::Owns(const Voice& v) const {
    // A voice on channel 3 with id 7 is stale once channel 3 reads id 8. A sound that has ended
    // still matches until its channel is played again or reset, so owning does not mean playing.
    return v.channel >= 0 && v.playId != 0 && Audio().channel(v.channel).playId == v.playId;
}

void AudioSource::Placement(float& volume, float& pan) const {
    pan = 0.0f;
    const AudioListener* listener = AudioListener::current();
    const float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
    if (blend <= 0.0f || !listener) return;
    const glm::vec3 offset = transform().position() - listener->transform().position();
    const float distance = glm::length(offset);
    // The lower bound keeps equal or swapped distances from dividing by zero or turning the
    // falloff round.
    const float span = std::max(maxDistance - minDistance, 0.001f);
    const float falloff = 1.0f - std::clamp((distance - minDistance) / span, 0.0f, 1.0f);
    // With distances 1 and 50, a source 25.5 m away has falloff 0.5; at blend 0.5 the volume is
    // multiplied by 0.75.
    volume *= (1.0f - blend) + blend * falloff;
    // At nearly the same spot there is no usable direction, so the pan stays centred.
    if (distance > 0.001f) {
        const glm::vec3 right = listener->transform().right();
        pan = blend * std::clamp(glm::dot(offset / distance, right), -1.0f, 1.0f);
    }
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    if (Owns(_main)) Audio().SetVolume(_main.channel, _volume);
}

void AudioSource::Play() {
    if (!_clip || !isActiveAndEnabled()) return;
    // Stopping first returns the old channel, so it can be chosen again for the new sound.
    if (Owns(_main)) Audio().Stop(_main.channel);
    float volume = _volume, pan = 0.0f;
    Placement(volume, pan);
    AudioSystem& audio = Audio();
    const int channel = audio.PlayOnFreeChannel(_clip, _loop, volume, pan);
    _main = channel < 0 ? Voice{} : Voice{channel, audio.channel(channel).playId};
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
    if (!clip || !isActiveAndEnabled()) return;
    float volume = _volume * std::max(volumeScale, 0.0f), pan = 0.0f;
    Placement(volume, pan);
    AudioSystem& audio = Audio();
    // Drops voices whose channel has moved on to another sound, so the list does not grow with
    // each shot.
    std::erase_if(_oneShots, [&](const Voice& v) { return !Owns(v); });
    const int channel = audio.PlayOneShot(std::move(clip), volume, pan);
    if (channel >= 0) _oneShots.push_back(Voice{channel, audio.channel(channel).playId});
}

void AudioSource::Pause() {
    // Only the main sound pauses; one-shots play on.
    if (Owns(_main)) Audio().Pause(_main.channel);
}

void AudioSource::UnPause() {
    if (Owns(_main)) Audio().Resume(_main.channel);
}

void AudioSource::Stop() {
    if (Owns(_main)) Audio().Stop(_main.channel);
    _main = Voice{};
    for (const Voice& v : _oneShots) {
        if (Owns(v)) Audio().Stop(v.channel);
    }
    _oneShots.clear();
}

bool AudioSource::isPlaying() const {
    if (Owns(_main) && Audio().isPlaying(_main.channel)) return true;
    return std::any_of(_oneShots.begin(), _oneShots.end(),
                       [&](const Voice& v) { return Owns(v) && Audio().isPlaying(v.channel); });
}

bool AudioSource::isPaused() const { return Owns(_main) && Audio().channel(_main.channel).paused; }

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
