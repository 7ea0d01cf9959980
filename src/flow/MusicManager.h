#pragma once
// MusicManager: the background music and the sound effects, by index, on two channels
// (0 music, 1 effects), honouring the "MusicMute" and "SoundMute" settings. Lives for the whole run.
//
// Music tracks: 0 start scene, 1 world, 2 last boss defeated, 3 boss arena, 4 the dragon's warning,
// 5 hatching. Sound indexes are listed beside the clips in the game's sound content.
// Every request uses the volume of OtherSetting (the `vol` argument is ignored); a muted, missing
// or out-of-range request does nothing and leaves what is playing untouched.
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/object/Component.h"

class MusicManager : public engine::Component {
  public:
    static inline MusicManager* Instance = nullptr;

    // Names of the clip lists in the clip registry.
    static constexpr const char* kMusicList = "bgMusics";
    static constexpr const char* kSoundList = "sounds";

    std::vector<engine::AudioClipPtr> bgMusics;
    std::vector<engine::AudioClipPtr> sounds;
    // The audio channels of the two lists: [0] music, [1] sound effects.
    std::vector<int> audioSource{0, 1};

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void PlayMusic(int index, int idx, float vol, bool IsLoop);
    void PlaySound(int index, int idx, float vol, bool IsLoop);

    // The one way game code plays sound effect `index` once, or starts music track `index` looping:
    // through the living MusicManager, and quietly nothing when there is none (a test without one).
    static void Sound(int index);
    static void Music(int index);

    // Re-reads the mute settings and volumes (after the settings panel changed them).
    void ApplyVolumes();

    // While ducked (the game is paused) the music plays at kDuckedMusic of its volume; the
    // effects are untouched. Applied at once to the living MusicManager.
    static constexpr float kDuckedMusic = 0.3f;
    static void SetMusicDucked(bool ducked);
    static bool musicDucked() { return _ducked; }

  private:
    void ResolveLists();
    static float MusicVolume();
    bool _duplicate = false;
    static inline bool _ducked = false;
};
