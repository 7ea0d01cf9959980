// The SDL_mixer output. SDL types stay in this file.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <unordered_map>

#include "platform/audio/AudioBackend.h"

namespace engine {

namespace {

constexpr int kMaxChannels = kMaxAudioChannels;

// Mix_ChannelFinished calls back on the audio thread (or inside Mix_HaltChannel on ours), and takes no
// user pointer: it only raises a flag here, and the main thread reads the flags in CollectFinished.
std::array<std::atomic<bool>, kMaxChannels> gChannelDone{};

void SDLCALL OnChannelFinished(int channel) {
    if (channel >= 0 && channel < kMaxChannels) gChannelDone[channel].store(true, std::memory_order_release);
}

int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

class MixerAudioBackend final : public AudioBackend {
  public:
    explicit MixerAudioBackend(int channels) : _channels(channels) {
        Mix_AllocateChannels(channels);
        for (auto& done : gChannelDone) done.store(false);
        Mix_ChannelFinished(OnChannelFinished);
    }

    ~MixerAudioBackend() override {
        Mix_ChannelFinished(nullptr);
        Mix_HaltChannel(-1);
        for (auto& [clip, entry] : _chunks) Mix_FreeChunk(entry.chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    const char* name() const override { return "SDL_mixer"; }
    int channelCount() const override { return _channels; }

    void Start(int channel, const AudioClipPtr& clip, bool loop, float volume) override {
        Mix_Chunk* chunk = ChunkFor(clip);
        Mix_Volume(channel, MixVolume(volume));
        // The sound this one replaces reports itself finished inside this call. That flag is left for
        // CollectFinished to drop (the channel is playing again); clearing it here could also wipe
        // the finish of a sound short enough to end on the audio thread before the clear.
        Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
    }

    void Halt(int channel) override {
        Mix_HaltChannel(channel);
        gChannelDone[channel].store(false, std::memory_order_release);
    }

    void Pause(int channel) override { Mix_Pause(channel); }
    void Resume(int channel) override { Mix_Resume(channel); }
    void SetVolume(int channel, float volume) override { Mix_Volume(channel, MixVolume(volume)); }

    void SetPan(int channel, float pan) override {
        pan = std::clamp(pan, -1.0f, 1.0f);
        // Constant-power panning; the centre keeps both sides at full level so unpanned sources are
        // as loud as they were.
        const float left = pan <= 0.0f ? 1.0f : std::cos(pan * 1.5707963f);
        const float right = pan >= 0.0f ? 1.0f : std::cos(-pan * 1.5707963f);
        Mix_SetPanning(channel, static_cast<Uint8>(std::lround(left * 255.0f)),
                       static_cast<Uint8>(std::lround(right * 255.0f)));
    }

    void Preload(const AudioClipPtr& clip) override { ChunkFor(clip); }

    void CollectFinished(float, std::vector<int>& finished) override {
        for (int c = 0; c < _channels; ++c) {
            if (!gChannelDone[c].exchange(false, std::memory_order_acq_rel)) continue;
            // A flag raised by a sound that was replaced between the callback and now is stale.
            if (Mix_Playing(c) == 0) finished.push_back(c);
        }
    }

  private:
    struct Entry {
        AudioClipPtr clip;              // keeps the samples alive while the chunk exists
        std::vector<std::int16_t> pcm;  // device-format copy (empty when the clip's own data is used)
        Mix_Chunk* chunk = nullptr;
    };

    Mix_Chunk* ChunkFor(const AudioClipPtr& clip) {
        auto it = _chunks.find(clip.get());
        if (it != _chunks.end()) return it->second.chunk;
        Entry entry;
        entry.clip = clip;
        const std::int16_t* data = nullptr;
        std::size_t count = 0;
        if (clip->format() == SampleFormat::Int16 && clip->channels() == 2) {
            data = clip->int16Data().data();
            count = clip->int16Data().size();
        } else {
            entry.pcm = clip->ToStereoInt16();
            data = entry.pcm.data();
            count = entry.pcm.size();
        }
        // QuickLoad_RAW borrows the memory (the entry owns it) and never writes to it.
        static std::int16_t silence[2] = {0, 0};
        if (count == 0) {
            data = silence;
            count = 2;
        }
        entry.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(data)),
                                        static_cast<Uint32>(count * sizeof(std::int16_t)));
        Mix_Chunk* chunk = entry.chunk;
        _chunks.emplace(clip.get(), std::move(entry));
        return chunk;
    }

    int _channels;
    std::unordered_map<const AudioClip*, Entry> _chunks;
};

}  // namespace

std::unique_ptr<AudioBackend> OpenMixerAudioBackend(int channels, std::string* why) {
    channels = std::clamp(channels, 2, kMaxChannels);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (why) *why = std::string("no audio driver (") + SDL_GetError() + ")";
        return nullptr;
    }
    if (Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        if (why) *why = std::string("no sound device (") + Mix_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::make_unique<MixerAudioBackend>(channels);
}

}  // namespace engine
