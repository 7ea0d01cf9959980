/*
 * Holds the one table of layer names shared by the whole process and turns names into indices and
 * masks by linear search.
 */
#include "platform/physics/Layers.h"

#include <array>

namespace engine {
namespace {

std::array<std::string, Layers::kCount>& Table() {
    static std::array<std::string, Layers::kCount> table = [] {
        std::array<std::string, Layers::kCount> t;
        t[0] = "Default";
        t[1] = "TransparentFX";
        t[2] = "Ignore Raycast";
        t[4] = "Water";
        t[5] = "UI";
        return t;
    }();
    return table;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Unnamed slots are empty strings, so an empty name would otherwise match one of them, such as
    // index 3.
    if (name.empty()) return -1;
    const auto& t = Table();
    for (int i = 0; i < kCount; ++i)
        if (t[i] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int index) {
    if (index < 0 || index >= kCount) return {};
    return Table()[index];
}

bool Layers::Define(int index, std::string_view name) {
    if (index < 0 || index >= kCount) return false;
    Table()[index] = std::string(name);
    return true;
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask m;
    for (auto n : names) {
        int i = Layers::NameToLayer(n);
        // "Ignore Raycast" (2) and "Water" (4) give 4 | 16 = 20.
        if (i >= 0) m.value |= 1u << i;
    }
    return m;
}

}  // namespace engine
