#pragma once
// The map-backed preference store: the same semantics as the SQLite store, nothing kept on disk.
// The SQLite store uses one as its read cache, so both stores answer reads with the same code.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "platform/prefs/PrefStore.h"

namespace engine {

// One stored value; the alternative is the value's kind.
using PrefValue = std::variant<int, float, std::string>;

// True when both hold the same kind and the same value (floats compared bit for bit, so NaN equals NaN).
bool SamePrefValue(const PrefValue& a, const PrefValue& b);

class MemoryPrefStore : public PrefStore {
  public:
    int GetInt(std::string_view key, int defaultValue = 0) override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) override;
    void SetInt(std::string_view key, int value) override { Put(key, value); }
    void SetFloat(std::string_view key, float value) override { Put(key, value); }
    void SetString(std::string_view key, std::string_view value) override { Put(key, std::string(value)); }
    bool HasKey(std::string_view key) override { return Find(key) != nullptr; }
    void Save() override {}

    // The value under `key`, or null. The pointer lives until the next Put of that key.
    const PrefValue* Find(std::string_view key) const;
    // Stores `value` under `key`, replacing a value of any kind.
    void Put(std::string_view key, PrefValue value);
    std::size_t size() const { return _values.size(); }
    template <class F>
    void ForEach(F&& f) const {
        for (const auto& [key, value] : _values) f(key, value);
    }

  private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, PrefValue, Hash, std::equal_to<>> _values;
};

}  // namespace engine
