/*
 * Keeps preferences in a hash map of typed values. The typed getters all go through Find, and
 * writes go through Put, which may change the kind stored under a key.
 */
#include "platform/prefs/MemoryPrefStore.h"

#include <bit>
#include <cstdint>
#include <memory>

namespace engine {

bool SamePrefValue(const PrefValue& a, const PrefValue& b) {
    if (a.index() != b.index()) return false;
    // The index check above guarantees that b holds a float too. Comparing bits also makes 0.0f
    // and -0.0f different values.
    if (const float* fa = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

const PrefValue* MemoryPrefStore::Find(std::string_view key) const {
    auto it = _values.find(key);
    return it == _values.end() ? nullptr : &it->second;
}

void MemoryPrefStore::Put(std::string_view key, PrefValue value) {
    // The lookup takes the view as it is; a string is built for the key only when it is new.
    auto it = _values.find(key);
    if (it == _values.end())
        _values.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
}

int MemoryPrefStore::GetInt(std::string_view key, int defaultValue) {
    const PrefValue* v = Find(key);
    // A value of another kind counts as absent: after SetFloat("a", 2.0f), GetInt("a", 7) returns
    // 7, not 2.
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : defaultValue;
}

float MemoryPrefStore::GetFloat(std::string_view key, float defaultValue) {
    const PrefValue* v = Find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : defaultValue;
}

std::string MemoryPrefStore::GetString(std::string_view key, std::string_view defaultValue) {
    const PrefValue* v = Find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string(defaultValue);
}

std::unique_ptr<PrefStore> MakeMemoryPrefs() { return std::make_unique<MemoryPrefStore>(); }

}  // namespace engine
