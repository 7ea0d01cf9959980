#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The 32 collision layers, by name and index. A GameObject's `layer` is an index into this table.
// The engine names 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water" and 5 "UI"; the game
// names its own from 8 up at set-up with Define() (adds or renames a layer; not while the world runs).
class Layers {
  public:
    static constexpr int kCount = 32;

    // Index of the layer called `name`, or -1 when there is none.
    static int NameToLayer(std::string_view name);
    // Name of the layer at `index`, or "" when the index is out of range or unnamed.
    static std::string LayerToName(int index);
    // Names the layer at `index` (0..31). Returns false for an index out of range.
    static bool Define(int index, std::string_view name);
};

// A set of layers as a bit mask (bit i = layer i). Unknown names are skipped.
struct LayerMask {
    std::uint32_t value = 0;

    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    static LayerMask All() { return {0xffffffffu}; }
    static LayerMask Of(int layer) { return {layer >= 0 && layer < 32 ? (1u << layer) : 0u}; }

    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value & (1u << layer)) != 0; }
    LayerMask operator|(LayerMask o) const { return {value | o.value}; }
    bool operator==(const LayerMask&) const = default;
};

}  // namespace engine
