#pragma once
// A sound player on an object (Unity's AudioSource): a clip, looping, volume, play, play once, pause,
// stop.
//
// Contract
// - Play() starts `clip` from the start on a channel borrowed from the audio system, cutting what this
//   source played before; the channel goes back when the sound ends or is stopped. A disabled source
//   or one on an inactive object does not play.
// - PlayOneShot(clip, scale) plays another clip over whatever the source plays, at volume x scale,
//   without changing `clip`; Stop() stops those too.
// - isPlaying(): the source's own sound (or one of its one-shots) is still playing and not paused.
// - SetVolume applies at once to the sound under way; SetLoop and the 3D settings at the next Play.
// - Disabling the source, hiding its object or destroying it stops its sounds.
// - 3D: with spatialBlend > 0 the volume falls linearly from minDistance to maxDistance (metres)
//   from the current AudioListener and the sound is panned to its side, both as at the moment the
//   sound starts (the game's sounds are short).
#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/object/Component.h"

namespace engine {

class AudioSource : public Component {
  public:
    AudioSource() = default;
    explicit AudioSource(AudioClipPtr clip, bool loop = false) : _clip(std::move(clip)), _loop(loop) {}

    const AudioClipPtr& clip() const { return _clip; }
    void SetClip(AudioClipPtr clip) { _clip = std::move(clip); }
    bool loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    float volume() const { return _volume; }
    void SetVolume(float volume);

    // Plays `clip` each time the source becomes enabled (Unity's playOnAwake). Off unless set.
    bool playOnAwake = false;
    float spatialBlend = 0.0f;  // 0 = heard the same everywhere, 1 = fully placed in the world
    float minDistance = 1.0f;
    float maxDistance = 50.0f;

    void Play();
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);
    void Pause();
    void UnPause();
    void Stop();
    bool isPlaying() const;
    // Paused and not stopped.
    bool isPaused() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    struct Voice {
        int channel = -1;
        std::uint64_t playId = 0;
    };
    bool Owns(const Voice& v) const;
    // Volume and pan for a sound starting now at this source's place.
    void Placement(float& volume, float& pan) const;

    AudioClipPtr _clip;
    bool _loop = false;
    float _volume = 1.0f;
    Voice _main;
    std::vector<Voice> _oneShots;
};

}  // namespace engine
