/*
 * Turns an index into a clip and plays it on the channel for music or effects. The static calls go
 * through the one surviving instance, which fetches its clip lists on demand. Volumes are set both
 * when a clip starts and when the settings or the ducking change.
 */
#include "flow/MusicManager.h"

#include "flow/OtherSetting.h"
#include "platform/audio/AudioClipRegistry.h"
#include "platform/audio/AudioSystem.h"
#include "platform/object/GameObject.h"
#include "platform/prefs/PrefStore.h"

void MusicManager::Awake() {
    // A second manager removes itself and is marked, so its OnDestroy leaves the first one's
    // Instance alone.
    if (Instance && Instance != this) {
        _duplicate = true;
        engine::GameObject::Destroy(this);
        return;
    }
    Instance = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void MusicManager::ResolveLists() {
    // Resolved at the first request, not at Awake: the clips may still be in the making while the
    // boot fade plays.
    if (bgMusics.empty()) bgMusics = engine::AudioClips().List(kMusicList);
    // A list that is still empty is asked for again on the next request, so an early call does not
    // silence later ones.
    if (sounds.empty()) sounds = engine::AudioClips().List(kSoundList);
}

void MusicManager::Start() { ApplyVolumes(); }

void MusicManager::OnDestroy() {
    if (!_duplicate && Instance == this) Instance = nullptr;
}

float MusicManager::MusicVolume() {
    // A BgmVolume of 0.5 gives 0.15 while ducked.
    return OtherSetting::Instance().BgmVolume * (_ducked ? kDuckedMusic : 1.0f);
}

void MusicManager::SetMusicDucked(bool ducked) {
    // Static, so ducking set without a living manager takes effect when one starts.
    _ducked = ducked;
    if (Instance) Instance->ApplyVolumes();
}

void MusicManager::ApplyVolumes() {
    auto& audio = engine::Audio();
    const OtherSetting& tuning = OtherSetting::Instance();
    // Any value but 0 mutes (the settings' switches leave values they did not write alone).
    audio.SetVolume(audioSource[0], engine::Prefs().GetInt("MusicMute", 0) != 0 ? 0.0f : MusicVolume());
    audio.SetVolume(audioSource[1], engine::Prefs().GetInt("SoundMute", 0) != 0 ? 0.0f : tuning.SoundVolume);
}

namespace {
void PlayOn(const std::vector<int>& channels, const std::vector<engine::AudioClipPtr>& clips, int index,
            int idx, bool loop, const char* muteKey, float volume) {
    // Bad channels, bad indexes and empty clip slots are turned away before the audio system is
    // reached.
    if (idx < 0 || idx >= static_cast<int>(channels.size())) return;
    if (index < 0 || index >= static_cast<int>(clips.size()) || !clips[index]) return;
    if (engine::Prefs().GetInt(muteKey, 0) == 1) return;
    engine::Audio().Play(channels[idx], clips[index], loop, volume);
}
}  // namespace

void MusicManager::PlayMusic(int index, int idx, float /*vol*/, bool IsLoop) {
    ResolveLists();
    PlayOn(audioSource, bgMusics, index, idx, IsLoop, "MusicMute", MusicVolume());
}

void MusicManager::PlaySound(int index, int idx, float /*vol*/, bool IsLoop) {
    ResolveLists();
    PlayOn(audioSource, sounds, index, idx, IsLoop, "SoundMute", OtherSetting::Instance().SoundVolume);
}

void MusicManager::Sound(int index) {
    if (Instance) Instance->PlaySound(index, 1, 1, false);
}

void MusicManager::Music(int index) {
    if (Instance) Instance->PlayMusic(index, 0, 1, true);
}
