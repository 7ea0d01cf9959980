/*
 * Keeps clips by name and lists of clip names, and lets a deferred callback fill them before the
 * first lookup. Lookups and Clear go through Settle, which runs the pending callback once; Add and
 * SetList skip it, so the callback can use them. Lists store names only, so each access by index
 * resolves its clip through Find.
 */
#include "platform/audio/AudioClipRegistry.h"

#include <algorithm>

namespace engine {

void AudioClipRegistry::Add(AudioClipPtr clip) {
    if (!clip) return;
    std::string name = clip->name();
    _clips[std::move(name)] = std::move(clip);
}

void AudioClipRegistry::AwaitBeforeUse(std::function<void(AudioClipRegistry&)> finish) {
    // An earlier callback runs now instead of being overwritten, so its clips are not lost.
    Settle();
    _pending = std::move(finish);
}

void AudioClipRegistry::Settle() const {
    if (!_pending) return;
    auto finish = std::move(_pending);
    _pending = nullptr;  // the finish adds clips through Add, which must not come back here
    // Lookups are const yet may have to add clips first, hence the cast.
    finish(const_cast<AudioClipRegistry&>(*this));
}

AudioClipPtr AudioClipRegistry::Find(std::string_view name) const {
    Settle();
    auto it = _clips.find(name);
    return it == _clips.end() ? nullptr : it->second;
}

std::vector<std::string> AudioClipRegistry::Names() const {
    Settle();
    std::vector<std::string> names;
    names.reserve(_clips.size());
    for (const auto& [name, clip] : _clips) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

void AudioClipRegistry::SetList(std::string list, std::vector<std::string> names) {
    _lists[std::move(list)] = std::move(names);
}

AudioClipPtr AudioClipRegistry::Get(std::string_view list, int index) const {
    const auto& names = ListNames(list);
    if (index < 0 || index >= static_cast<int>(names.size())) return nullptr;
    return Find(names[index]);
}

std::vector<AudioClipPtr> AudioClipRegistry::List(std::string_view list) const {
    std::vector<AudioClipPtr> clips;
    for (const auto& name : ListNames(list)) clips.push_back(Find(name));
    return clips;
}

const std::vector<std::string>& AudioClipRegistry::ListNames(std::string_view list) const {
    Settle();
    static const std::vector<std::string> kEmpty;
    auto it = _lists.find(list);
    return it == _lists.end() ? kEmpty : it->second;
}

void AudioClipRegistry::Clear() {
    // Running the callback before emptying keeps it from refilling the registry at a later lookup.
    Settle();
    _clips.clear();
    _lists.clear();
}

AudioClipRegistry& AudioClips() {
    static AudioClipRegistry registry;
    return registry;
}

}  // namespace engine
