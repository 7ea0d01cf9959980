#pragma once
// Float and 3-vector values in the preference store (engine::Prefs()).
//
// A 3-vector is three float keys: name + "_x", name + "_y", name + "_z"; a vector never stored reads
// as (0, 0, 0). The setters do not save: callers save right after (the player record does).
#include <glm/vec3.hpp>
#include <string_view>

class PrefsTool {
  public:
    PrefsTool() = delete;

    static void SetFloat(std::string_view valueName, float i);
    static float GetFloat(std::string_view valueName);  // 0 when never stored
    static void SetVec3(std::string_view valueName, glm::vec3 v3);
    static glm::vec3 GetVec3(std::string_view valueName);
    // Makes the store's latest writes permanent now.
    static void Save();
};
