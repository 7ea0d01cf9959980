#pragma once
// Clips by name, and named lists of clips by index (the music player's "bgMusics" and "sounds").
//
// Contract
// - Main thread only. Adding a clip under a name already taken replaces it.
// - Clips may be made elsewhere (on worker threads) while the game starts: AwaitBeforeUse(finish) has
//   the first lookup, or Clear, call `finish` (which waits for them and adds them) before answering.
// - A list holds names; Get(list, index) resolves the name at that index now, so a list may name
//   clips added later. A missing list, index or clip gives null: the caller treats it as silence.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace engine {

class AudioClipRegistry {
  public:
    // Registers the clip under its own name.
    void Add(AudioClipPtr clip);
    AudioClipPtr Find(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    std::vector<std::string> Names() const;
    std::size_t size() const {
        Settle();
        return _clips.size();
    }

    void SetList(std::string list, std::vector<std::string> names);
    AudioClipPtr Get(std::string_view list, int index) const;
    // The list's clips in order (null where a name resolves to nothing).
    std::vector<AudioClipPtr> List(std::string_view list) const;
    const std::vector<std::string>& ListNames(std::string_view list) const;

    void Clear();

    // Runs `finish` on this registry at the first lookup from now on (once); see the contract above.
    void AwaitBeforeUse(std::function<void(AudioClipRegistry&)> finish);
    // Runs the pending finish now, if any (before the audio system goes, so no maker outlives it).
    void Settle() const;

  private:
    mutable std::function<void(AudioClipRegistry&)> _pending;
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, AudioClipPtr, Hash, std::equal_to<>> _clips;
    std::unordered_map<std::string, std::vector<std::string>, Hash, std::equal_to<>> _lists;
};

// The registry the game's content fills at start-up.
AudioClipRegistry& AudioClips();

}  // namespace engine
