#pragma once
// The sound channels of the game: what plays where, how loud, looping or not, paused or not.
//
// Contract
// - Main thread only. Channel numbers are 0 .. channelCount()-1; a call with any other number, or a
//   play request without a clip, does nothing (and Play returns false).
// - Channel 0 is the music channel and channel 1 the effects channel of the music player; both are
//   ordinary channels here: Play on a channel replaces what it played, so a new effect on channel 1
//   cuts the one still playing. A caller that must leave a channel untouched (a muted request)
//   simply does not call Play: nothing here stops a channel except Play, Stop and ReleaseChannel.
// - Channels from kFirstFreeChannel up are for sources on objects: AcquireChannel reserves one for an
//   owner until ReleaseChannel; PlayOneShot borrows an unreserved one until the sound ends.
// - State is what the game asked for, updated by Update() with what the output reports (a sound
//   played once that reaches its end becomes not playing and `finished`). Both outputs keep the same
//   state: the silent one moves a play head per channel by the `dt` given to Update.
// - Volumes are in [0, 1] (clamped); pan in [-1 left, 1 right]; times in seconds of real time.
// - With no sound device the system runs silent, which is never an error: one log line says so.
// - The device opens on a helper thread (drivers may take a tenth of a second or more to answer), so
//   the first frames need not wait for it: the first sound played, or silent()/backendName(), waits
//   for the opening; until then what only changes a channel's state touches no device.
// - Only one system at a time may use the device (SDL_mixer has one output); silent ones are free.
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace engine {

class AudioBackend;

struct AudioOptions {
    // Use the silent output even when a device exists (headless runs, most tests).
    bool silent = false;
    // Mixer channels to allocate, the two channels of the music player included.
    int channels = 32;
};

struct ChannelState {
    AudioClipPtr clip;
    float volume = 1.0f;
    float pan = 0.0f;
    bool loop = false;
    bool playing = false;  // started and neither stopped nor ended (true while paused as well)
    bool paused = false;
    bool finished = false;     // the last sound played once ran to its end (cleared by the next Play/Stop)
    std::uint32_t plays = 0;   // how many times Play started a sound here
    std::uint64_t playId = 0;  // unique over the whole system for each sound started (0 = none yet)
};

class AudioSystem {
  public:
    static constexpr int kMusicChannel = 0;
    static constexpr int kEffectsChannel = 1;
    static constexpr int kFirstFreeChannel = 2;

    explicit AudioSystem(AudioOptions options = {});
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // "SDL_mixer" or "silent" (both wait for the device to be opened or found missing).
    const char* backendName() const;
    bool silent() const;
    int channelCount() const { return static_cast<int>(_channels.size()); }

    // Puts `clip` on `channel` with the given looping and volume and plays it from the start,
    // replacing what played there.
    bool Play(int channel, AudioClipPtr clip, bool loop, float volume);
    // Plays the clip, looping and volume already set on the channel.
    bool Play(int channel);
    void SetClip(int channel, AudioClipPtr clip);
    // Takes effect at the next Play (a device cannot change the loop count of a sound under way).
    void SetLoop(int channel, bool loop);
    // Applies at once, also to the sound now playing.
    void SetVolume(int channel, float volume);
    void SetPan(int channel, float pan);
    void Stop(int channel);
    void Pause(int channel);
    void Resume(int channel);

    const ChannelState& channel(int channel) const;
    // Playing and not paused.
    bool isPlaying(int channel) const;

    // Reserves a free channel for one owner; -1 when every free channel is reserved.
    int AcquireChannel();
    // Stops the channel and gives it back.
    void ReleaseChannel(int channel);
    // Plays `clip` on an unreserved free channel, taking the oldest borrowed channel when none is idle
    // (one playing once before a looping one); the channel goes back to the pool when the sound ends
    // or is stopped. Returns the channel or -1. Check channel(c).playId to know the sound is still yours.
    int PlayOnFreeChannel(AudioClipPtr clip, bool loop, float volume, float pan = 0.0f);
    int PlayOneShot(AudioClipPtr clip, float volume, float pan = 0.0f) {
        return PlayOnFreeChannel(std::move(clip), false, volume, pan);
    }

    // Prepares a clip for the output so that its first play costs nothing.
    void Preload(const AudioClipPtr& clip);

    // Takes in what the output reports: sounds that ended. Call once a frame with the real time passed.
    void Update(float unscaledDeltaTime);

  private:
    enum class Use : std::uint8_t { Idle, Reserved, OneShot };

    bool Valid(int channel) const { return channel >= 0 && channel < channelCount(); }

    // The output, once opened (waiting for the helper thread opening it).
    AudioBackend& Device() const;
    // The output if it is open by now, else null (a sound can only play once it is).
    AudioBackend* OpenDevice() const;

    mutable std::future<std::unique_ptr<AudioBackend>> _opening;
    mutable std::unique_ptr<AudioBackend> _backend;
    int _channelCount = 0;
    std::vector<ChannelState> _channels;
    std::vector<Use> _use;
    std::vector<std::uint64_t> _oneShotOrder;  // when each one-shot channel was taken (for stealing)
    std::uint64_t _oneShotCounter = 0;
    std::uint64_t _playCounter = 0;
    std::vector<int> _finishedScratch;
};

// The system the game uses. Set by the app at start-up (and by test fixtures). Until one is set, a
// process-wide silent system answers, so sound requests never fail.
AudioSystem& Audio();
void SetAudio(AudioSystem* system);
bool HasAudio();

}  // namespace engine
