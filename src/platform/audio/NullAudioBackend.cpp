/*
 * Stands in for a sound device by counting down, per channel, the seconds left of a sound played
 * once. Start loads the clip's length, CollectFinished subtracts the time passed and reports the
 * channels that ran out, and Halt clears a channel without reporting it.
 */
#include <memory>

#include "platform/audio/AudioBackend.h"

namespace engine {

namespace {

class NullAudioBackend final : public AudioBackend {
  public:
    explicit NullAudioBackend(int channels) : _heads(static_cast<std::size_t>(channels)) {}

    const char* name() const override { return "silent"; }
    int channelCount() const override { return static_cast<int>(_heads.size()); }

    void Start(int channel, const AudioClipPtr& clip, bool loop, float) override {
        Head& h = _heads[channel];
        // A fresh Head also drops a pause left over from the sound before.
        h = Head{};
        h.active = true;
        h.loop = loop;
        h.remaining = clip ? clip->length() : 0.0;
    }
    void Halt(int channel) override { _heads[channel] = Head{}; }
    void Pause(int channel) override { _heads[channel].paused = true; }
    void Resume(int channel) override { _heads[channel].paused = false; }
    void SetVolume(int, float) override {}
    void SetPan(int, float) override {}

    void CollectFinished(float dt, std::vector<int>& finished) override {
        for (std::size_t c = 0; c < _heads.size(); ++c) {
            Head& h = _heads[c];
            if (!h.active || h.paused || h.loop) continue;
            h.remaining -= dt;
            // With dt 0.2, a 0.5 s clip goes to 0.3, 0.1, then -0.1 and is reported on the third
            // call; the reset makes the channel inactive, so its end is reported once.
            if (h.remaining <= 0.0) {
                h = Head{};
                finished.push_back(static_cast<int>(c));
            }
        }
    }

  private:
    struct Head {
        bool active = false;
        bool paused = false;
        bool loop = false;
        double remaining = 0.0;  // seconds left of a sound played once
    };
    std::vector<Head> _heads;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeNullAudioBackend(int channels) {
    return std::make_unique<NullAudioBackend>(channels);
}

}  // namespace engine
