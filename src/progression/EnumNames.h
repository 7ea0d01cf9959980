#pragma once
// Names of the game's enumerations, for the content tables and for log lines.
//
// Every enumeration of the game numbers its members 0, 1, 2, ... without gaps, so a name table is an
// array indexed by the value. An enumeration takes part by specialising EnumTraits with `names`.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

template <class E>
struct EnumTraits;  // static constexpr std::array<std::string_view, N> names;

// Number of members of E.
template <class E>
constexpr int EnumCount() {
    return static_cast<int>(EnumTraits<E>::names.size());
}

// The member's name ("玄武"); "?" for a value outside the enumeration.
template <class E>
constexpr std::string_view EnumName(E value) {
    const auto i = static_cast<std::size_t>(value);
    return i < EnumTraits<E>::names.size() ? EnumTraits<E>::names[i] : std::string_view("?");
}

// The name of member number `value` of E, "?" when there is none (for values stored as int).
template <class E>
constexpr std::string_view EnumNameOf(int value) {
    return value >= 0 && value < EnumCount<E>() ? EnumTraits<E>::names[static_cast<std::size_t>(value)]
                                                : std::string_view("?");
}

// The member named `name` (exact match), or nothing.
template <class E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
    for (std::size_t i = 0; i < EnumTraits<E>::names.size(); ++i)
        if (EnumTraits<E>::names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}

// The member with number `value`, or nothing when E has no such member.
template <class E>
constexpr std::optional<E> EnumFromInt(int value) {
    if (value < 0 || value >= EnumCount<E>()) return std::nullopt;
    return static_cast<E>(value);
}
