#pragma once
// What AudioSystem asks of a sound output. Internal to the audio module: the game talks to AudioSystem.
//
// Contract
// - Main thread only. Channels are 0 .. channelCount()-1; callers pass only valid channels.
// - Start replaces whatever the channel played, from the first frame; Halt stops it for good.
// - CollectFinished appends the channels whose sound ran to its end since the last call; a sound that
//   was halted or replaced is never reported. `dt` is the real time passed (the silent backend uses it
//   to move its play heads; a device backend ignores it).
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace engine {

// The most channels an output mixes (a system asking for more gets this many).
constexpr int kMaxAudioChannels = 64;

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    virtual const char* name() const = 0;
    virtual int channelCount() const = 0;

    virtual void Start(int channel, const AudioClipPtr& clip, bool loop, float volume) = 0;
    virtual void Halt(int channel) = 0;
    virtual void Pause(int channel) = 0;
    virtual void Resume(int channel) = 0;
    // volume in [0, 1]; pan in [-1 (left), 1 (right)].
    virtual void SetVolume(int channel, float volume) = 0;
    virtual void SetPan(int channel, float pan) = 0;
    // Prepares a clip so that its first play does no conversion work.
    virtual void Preload(const AudioClipPtr& /*clip*/) {}
    virtual void CollectFinished(float dt, std::vector<int>& finished) = 0;
};

// The silent output: plays nothing, but moves a play head per channel in real time so that sounds
// finish, loop and pause as they would on a device.
std::unique_ptr<AudioBackend> MakeNullAudioBackend(int channels);

// The SDL_mixer output at 44100 Hz stereo. Returns null (and fills `why`) when no device can be opened.
std::unique_ptr<AudioBackend> OpenMixerAudioBackend(int channels, std::string* why);

}  // namespace engine
