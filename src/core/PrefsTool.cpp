/*
 * Reads and writes floats in the shared preference store, splitting each vector into one key per
 * axis.
 */
#include "core/PrefsTool.h"

#include <string>

#include "platform/prefs/PrefStore.h"

namespace {
// Copies the view into an owned string, as a view cannot be appended to: "pos" and "_x" give
// "pos_x".
std::string Axis(std::string_view name, const char* suffix) {
    std::string key(name);
    key += suffix;
    return key;
}
}  // namespace

void PrefsTool::SetFloat(std::string_view valueName, float i) { engine::Prefs().SetFloat(valueName, i); }

float PrefsTool::GetFloat(std::string_view valueName) { return engine::Prefs().GetFloat(valueName, 0.0f); }

void PrefsTool::SetVec3(std::string_view valueName, glm::vec3 v3) {
    engine::PrefStore& prefs = engine::Prefs();
    prefs.SetFloat(Axis(valueName, "_x"), v3.x);
    prefs.SetFloat(Axis(valueName, "_y"), v3.y);
    prefs.SetFloat(Axis(valueName, "_z"), v3.z);
}

// Each axis falls back to 0 separately: with only "pos_y" stored as 2, "pos" reads as (0, 2, 0).
glm::vec3 PrefsTool::GetVec3(std::string_view valueName) {
    engine::PrefStore& prefs = engine::Prefs();
    return {prefs.GetFloat(Axis(valueName, "_x"), 0.0f), prefs.GetFloat(Axis(valueName, "_y"), 0.0f),
            prefs.GetFloat(Axis(valueName, "_z"), 0.0f)};
}

void PrefsTool::Save() { engine::Prefs().Save(); }
