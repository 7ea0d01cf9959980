#pragma once
// Reads the fields of one JSON object of a content table, failing with a TableError that names the
// file, the entry and the field.
//
// Usage (one line per field, the field's name written once):
//   void Read(const TableReader& r, EggInfo& e) {
//       r.Field("eggType", e.eggType);
//       r.Field("name", e.name);
//   }
//   r.List("eggInfos", table.eggInfos, Read, TableReader::ByEnum<EggType>());
//
// Value kinds: float (any number), int (a whole number), bool, string, glm::vec3 ([x, y, z]), a list
// of strings, and the game's enumerations (a member name such as "玄武", or its number).
//
// A number field may also take the range that makes sense for it; a value outside fails naming the
// range (a vec3 checks each of its numbers):
//   r.Field("runSpeed", m.runSpeed, TableReader::Above(0, 100));   // (0, 100]
//   r.Field("BgmVolume", s.BgmVolume, TableReader::Within(0, 1));  // [0, 1]
// Messages show at most ContentJson::kShownChars characters of a value.
#include <cmath>
#include <concepts>
#include <cstddef>
#include <functional>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "content/tables/TableError.h"
#include "progression/EnumNames.h"

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumTraits<E>::names;
};

class TableReader {
  public:
    // Labels an element of a list, from its position and its JSON ("entry 3 (巨鲲)").
    using Labeler = std::function<std::string(std::size_t, const nlohmann::json&)>;

    TableReader(const nlohmann::json& node, std::string file, std::string entry);

    const nlohmann::json& node() const { return _node; }
    const std::string& file() const { return _file; }
    const std::string& entry() const { return _entry; }

    // The numbers a field may hold: from `min` (or above it, when `minOpen`) up to `max`.
    struct Range {
        double min;
        double max;
        bool minOpen = false;
        std::string Describe() const;
        bool Holds(double v) const { return (minOpen ? v > min : v >= min) && v <= max; }
    };
    static constexpr Range Within(double min, double max) { return {min, max, false}; }
    static constexpr Range Above(double min, double max) { return {min, max, true}; }

    // The required field `name` into `out`.
    template <class T>
    void Field(const char* name, T& out) const {
        Convert(Require(name), out, name);
    }
    // The same, checked against `range`.
    template <class T>
    void Field(const char* name, T& out, Range range) const {
        Convert(Require(name), out, name);
        Check(name, out, range);
    }

    // The required object field `name`, read with its own label (`entry` + name).
    TableReader Object(const char* name) const;

    // The required list field `name`: every element read by `read(reader, item)`. Fewer than
    // `minCount` elements fails naming the first missing entry.
    template <class T, class ReadItem>
    void List(const char* name, std::vector<T>& out, ReadItem read, Labeler label,
              std::size_t minCount = 1) const {
        const nlohmann::json& list = Require(name);
        if (!list.is_array()) Fail(name, "expected a list, got " + KindOf(list));
        out.clear();
        out.reserve(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            const TableReader item(list[i], _file, Join(label(i, list[i])));
            if (!list[i].is_object()) item.Fail("", "expected an object, got " + KindOf(list[i]));
            T value{};
            read(item, value);
            out.push_back(std::move(value));
        }
        if (list.size() < minCount) {
            const TableReader missing(nlohmann::json::object(), _file,
                                      Join(label(list.size(), nlohmann::json())));
            missing.Fail("", "missing: \"" + std::string(name) + "\" holds " + std::to_string(list.size()) +
                                 " entries, at least " + std::to_string(minCount) + " are needed");
        }
    }

    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const;

    // Labels: "entry i (member name of i)" for lists indexed by an enumeration; "entry i (name)" taking
    // the element's own string field `nameField` when it has one.
    template <class E>
    static Labeler ByEnum() {
        return [](std::size_t i, const nlohmann::json&) {
            return "entry " + std::to_string(i) + " (" + std::string(EnumNameOf<E>(static_cast<int>(i))) +
                   ")";
        };
    }
    static Labeler ByName(const char* nameField);

    // "a string", "an object", "a number", ... for messages.
    static std::string KindOf(const nlohmann::json& value);
    // `value` as JSON, cut to ContentJson::kShownChars characters.
    static std::string Shown(const nlohmann::json& value);

  private:
    const nlohmann::json& Require(const char* name) const;
    void Check(const char* name, double v, const Range& range) const;
    void Check(const char* name, const glm::vec3& v, const Range& range) const {
        for (int i = 0; i < 3; ++i) Check(name, v[i], range);
    }
    std::string Join(const std::string& inner) const;

    void Convert(const nlohmann::json& v, float& out, const char* name) const;
    void Convert(const nlohmann::json& v, int& out, const char* name) const;
    void Convert(const nlohmann::json& v, bool& out, const char* name) const;
    void Convert(const nlohmann::json& v, std::string& out, const char* name) const;
    void Convert(const nlohmann::json& v, glm::vec3& out, const char* name) const;
    void Convert(const nlohmann::json& v, std::vector<std::string>& out, const char* name) const;

    template <NamedEnum E>
    void Convert(const nlohmann::json& v, E& out, const char* name) const {
        if (v.is_string()) {
            if (auto e = EnumFromName<E>(v.get<std::string>())) {
                out = *e;
                return;
            }
            Fail(name, Shown(v) + " is not a member (expected " + Members<E>() + ")");
        }
        if (v.is_number_integer()) {
            // Range-checked as written: a huge number must not wrap round onto a member.
            const bool huge = v.is_number_unsigned() && v.get<unsigned long long>() > 2147483647ULL;
            const long long n = huge ? -1 : v.get<long long>();
            if (n >= 0 && n < EnumCount<E>()) {
                out = static_cast<E>(n);
                return;
            }
            Fail(name, Shown(v) + " is out of range (0 to " + std::to_string(EnumCount<E>() - 1) + ")");
        }
        Fail(name, "expected a member name, got " + KindOf(v));
    }

    template <class E>
    static std::string Members() {
        std::string list;
        const int shown = EnumCount<E>() < 8 ? EnumCount<E>() : 3;
        for (int i = 0; i < shown; ++i) list += (i ? ", " : "") + std::string(EnumNameOf<E>(i));
        if (shown < EnumCount<E>()) list += ", ... (" + std::to_string(EnumCount<E>()) + " members)";
        return list;
    }

    const nlohmann::json& _node;
    std::string _file;
    std::string _entry;
};
