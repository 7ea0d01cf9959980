#pragma once
// A property of the player record that lives in the preference store under one key.
//
// Reading goes to the store every time (with the field's default when the key was never written);
// writing stores the value and saves the store at once, so nothing is held in memory and every
// component sees the same value. T is int, float or glm::vec3 (three float keys, see PrefsTool).
//
//   PlayerTable& t = PlayerTable::Instance();
//   t.hp += data.hp;          // one read, one write and a save
//   float h = t.hp;           // a read
#include <glm/vec3.hpp>
#include <ostream>
#include <string>
#include <type_traits>

#include "core/PrefsTool.h"
#include "platform/prefs/PrefStore.h"

template <class T>
class PrefField {
    static_assert(std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, glm::vec3>);

  public:
    PrefField(const char* key, T defaultValue) : _key(key), _default(defaultValue) {}
    PrefField(const PrefField&) = default;
    // Assigning one field to another copies the stored value, not the key.
    PrefField& operator=(const PrefField& other) {
        Set(other.Get());
        return *this;
    }
    PrefField& operator=(T value) {
        Set(value);
        return *this;
    }

    T Get() const {
        if constexpr (std::is_same_v<T, int>) {
            return engine::Prefs().GetInt(_key, _default);
        } else if constexpr (std::is_same_v<T, float>) {
            return engine::Prefs().GetFloat(_key, _default);
        } else {
            // A vector never stored reads as the zero vector, as PrefsTool defines it.
            return PrefsTool::GetVec3(_key);
        }
    }
    operator T() const { return Get(); }

    void Set(T value) {
        if constexpr (std::is_same_v<T, int>) {
            engine::Prefs().SetInt(_key, value);
        } else if constexpr (std::is_same_v<T, float>) {
            engine::Prefs().SetFloat(_key, value);
        } else {
            PrefsTool::SetVec3(_key, value);
        }
        engine::Prefs().Save();
    }

    PrefField& operator+=(T delta) {
        Set(Get() + delta);
        return *this;
    }
    PrefField& operator-=(T delta) {
        Set(Get() - delta);
        return *this;
    }

    const std::string& key() const { return _key; }
    T defaultValue() const { return _default; }

    friend std::ostream& operator<<(std::ostream& os, const PrefField& f) {
        if constexpr (std::is_same_v<T, glm::vec3>) {
            const glm::vec3 v = f.Get();
            return os << '(' << v.x << ", " << v.y << ", " << v.z << ')';
        } else {
            return os << f.Get();
        }
    }

  private:
    std::string _key;
    T _default;
};

using PrefInt = PrefField<int>;
using PrefFloat = PrefField<float>;
using PrefVec3 = PrefField<glm::vec3>;
