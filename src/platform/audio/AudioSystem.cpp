/*
 * Tracks the state of each channel and passes commands to a sound backend, which for real output
 * is opened on another thread so that construction does not wait for it. Channels from
 * kFirstFreeChannel up are lent out and marked idle, reserved or one-shot. Device() waits for the
 * opening, while OpenDevice() gives null until it is done, so volume changes and Update do not
 * stall a frame. Play stamps a new play id, by which callers can tell whether a channel still
 * carries their sound, and Update turns the backend's finished list into channel state.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "platform/audio/AudioBackend.h"

namespace engine {

namespace {

AudioSystem* gCurrent = nullptr;

}  // namespace

AudioSystem::AudioSystem(AudioOptions options) {
    // Keeps the channels below kFirstFreeChannel available and stays within the mixing limit:
    // asking for 100 gives 64.
    const int count = std::clamp(options.channels, kFirstFreeChannel, kMaxAudioChannels);
    if (options.silent) {
        _backend = MakeNullAudioBackend(count);
    } else {
        // The task captures only the count and hands back the backend, so the other thread does
        // not touch this object.
        _opening = std::async(std::launch::async, [count] {
            std::string why;
            std::unique_ptr<AudioBackend> device = OpenMixerAudioBackend(count, &why);
            if (!device) {
                std::fprintf(stderr, "audio: %s; the game runs without sound\n", why.c_str());
                device = MakeNullAudioBackend(count);
            }
            return device;
        });
    }
    const auto n = static_cast<std::size_t>(count);
    _channels.resize(n);
    _use.assign(n, Use::Idle);
    _oneShotOrder.assign(n, 0);
}

AudioSystem::~AudioSystem() {
    if (gCurrent == this) gCurrent = nullptr;
    Device();  // an opening still under way ends before the system does
}

AudioBackend& AudioSystem::Device() const {
    // get() leaves the future invalid, so the hand-over happens once; a silent system never had a
    // valid one and already holds its backend.
    if (_opening.valid()) _backend = _opening.get();
    return *_backend;
}

AudioBackend* AudioSystem::OpenDevice() const {
    // A zero wait only polls; once the result is ready, Device() takes it without blocking.
    if (_opening.valid() && _opening.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return nullptr;
    return &Device();
}

const char* AudioSystem::backendName() const { return Device().name(); }

bool AudioSystem::silent() const { return std::string(Device().name()) == "silent"; }

bool AudioSystem::Play(int channel, AudioClipPtr clip, bool loop, float volume) {
    if (!Valid(channel) || !clip) return false;
    ChannelState& s = _channels[channel];
    s.clip = std::move(clip);
    s.loop = loop;
    s.volume = std::clamp(volume, 0.0f, 1.0f);
    return Play(channel);
}

bool AudioSystem::Play(int channel) {
    if (!Valid(channel) || !_channels[channel].clip) return false;
    ChannelState& s = _channels[channel];
    // Waits here if the device is still opening, so an early sound is delayed rather than lost.
    AudioBackend& device = Device();
    device.Start(channel, s.clip, s.loop, s.volume);
    // Start takes no pan, so the stored one is sent after it.
    device.SetPan(channel, s.pan);
    s.playing = true;
    s.paused = false;
    s.finished = false;
    ++s.plays;
    // The counter is shared by all channels, so two plays do not get the same id, while plays
    // counts this channel alone.
    s.playId = ++_playCounter;
    return true;
}

void AudioSystem::SetClip(int channel, AudioClipPtr clip) {
    // The backend is not told, so a sound under way goes on and the new clip is heard at the next
    // Play.
    if (Valid(channel)) _channels[channel].clip = std::move(clip);
}

void AudioSystem::SetLoop(int channel, bool loop) {
    if (Valid(channel)) _channels[channel].loop = loop;
}

void AudioSystem::SetVolume(int channel, float volume) {
    if (!Valid(channel)) return;
    _channels[channel].volume = std::clamp(volume, 0.0f, 1.0f);
    // Before the device is open nothing plays: the volume applies when the channel's sound starts.
    if (AudioBackend* device = OpenDevice()) device->SetVolume(channel, _channels[channel].volume);
}

void AudioSystem::SetPan(int channel, float pan) {
    if (!Valid(channel)) return;
    _channels[channel].pan = std::clamp(pan, -1.0f, 1.0f);
    if (AudioBackend* device = OpenDevice()) device->SetPan(channel, _channels[channel].pan);
}

void AudioSystem::Stop(int channel) {
    if (!Valid(channel)) return;
    ChannelState& s = _channels[channel];
    // A channel that is not playing skips the backend, so stopping it does not wait for the device
    // to open.
    if (s.playing) Device().Halt(channel);
    s.playing = false;
    s.paused = false;
    s.finished = false;
    // A borrowed channel goes back to the pool and lets go of its clip; other channels keep theirs
    // and can be played again.
    if (_use[channel] == Use::OneShot) {
        _use[channel] = Use::Idle;
        s.clip.reset();
    }
}

void AudioSystem::Pause(int channel) {
    if (!Valid(channel) || !_channels[channel].playing || _channels[channel].paused) return;
    Device().Pause(channel);
    _channels[channel].paused = true;
}

void AudioSystem::Resume(int channel) {
    if (!Valid(channel) || !_channels[channel].paused) return;
    Device().Resume(channel);
    _channels[channel].paused = false;
}

const ChannelState& AudioSystem::channel(int channel) const {
    // An invalid channel reads as this default state, so callers can use the result without a
    // check.
    static const ChannelState kNone{};
    return Valid(channel) ? _channels[channel] : kNone;
}

bool AudioSystem::isPlaying(int channel) const {
    return Valid(channel) && _channels[channel].playing && !_channels[channel].paused;
}

int AudioSystem::AcquireChannel() {
    // Prefer a channel nobody uses; otherwise take one from a one-shot (the sound is cut).
    for (int c = kFirstFreeChannel; c < channelCount(); ++c) {
        if (_use[c] == Use::Idle) {
            _use[c] = Use::Reserved;
            return c;
        }
    }
    for (int c = kFirstFreeChannel; c < channelCount(); ++c) {
        if (_use[c] == Use::OneShot) {
            Stop(c);
            // Clears what the one-shot left behind, such as its pan, before the new holder gets
            // the channel.
            _channels[c] = ChannelState{};
            _use[c] = Use::Reserved;
            return c;
        }
    }
    return -1;
}

void AudioSystem::ReleaseChannel(int channel) {
    // Channels below kFirstFreeChannel are not lent out, so releasing one does nothing.
    if (!Valid(channel) || channel < kFirstFreeChannel) return;
    Stop(channel);
    _channels[channel] = ChannelState{};
    _use[channel] = Use::Idle;
}

int AudioSystem::PlayOnFreeChannel(AudioClipPtr clip, bool loop, float volume, float pan) {
    if (!clip) return -1;
    int chosen = -1;
    for (int c = kFirstFreeChannel; c < channelCount() && chosen < 0; ++c) {
        if (_use[c] == Use::Idle) chosen = c;
    }
    // Every channel is busy: the oldest borrowed sound makes room, as a voice limit would; a sound
    // played once goes before a looping one (a loop is usually an ambience someone waits to stop).
    for (int pass = 0; pass < 2 && chosen < 0; ++pass) {
        std::uint64_t oldest = UINT64_MAX;
        for (int c = kFirstFreeChannel; c < channelCount(); ++c) {
            // Pass 0 skips loops; pass 1 runs only if that found nothing, and then takes loops
            // too. Reserved channels are passed over both times.
            if (_use[c] != Use::OneShot || (pass == 0 && _channels[c].loop)) continue;
            // Order numbers grow with each borrowing: among 5, 3 and 9, the channel holding 3 is
            // cut.
            if (_oneShotOrder[c] < oldest) {
                oldest = _oneShotOrder[c];
                chosen = c;
            }
        }
    }
    // Every channel that could be lent is reserved, or there are none, so the sound is dropped.
    if (chosen < 0) return -1;
    _use[chosen] = Use::OneShot;
    _oneShotOrder[chosen] = ++_oneShotCounter;
    // Stored before Play, which sends the channel's pan to the backend. A sound being cut needs no
    // Stop, since Start replaces it.
    _channels[chosen].pan = std::clamp(pan, -1.0f, 1.0f);
    Play(chosen, std::move(clip), loop, volume);
    return chosen;
}

void AudioSystem::Preload(const AudioClipPtr& clip) {
    if (clip) Device().Preload(clip);
}

void AudioSystem::Update(float unscaledDeltaTime) {
    _finishedScratch.clear();
    // A device still opening has played nothing that could have ended.
    if (AudioBackend* device = OpenDevice())
        device->CollectFinished(std::max(unscaledDeltaTime, 0.0f), _finishedScratch);
    for (int c : _finishedScratch) {
        ChannelState& s = _channels[c];
        // A report for a channel that is not playing is ignored, so a stop is not turned into a
        // finish.
        if (!s.playing) continue;
        s.playing = false;
        s.paused = false;
        // Marks a natural end only; Stop and Play clear it.
        s.finished = true;
        if (_use[c] == Use::OneShot) {
            _use[c] = Use::Idle;
            s.clip.reset();
        }
    }
}

AudioSystem& Audio() {
    // With no system installed, callers share one silent system made on first use, so they need no
    // null check.
    if (gCurrent) return *gCurrent;
    static AudioSystem fallback(AudioOptions{.silent = true, .channels = 32});
    return fallback;
}

void SetAudio(AudioSystem* system) { gCurrent = system; }

bool HasAudio() { return gCurrent != nullptr; }

}  // namespace engine
