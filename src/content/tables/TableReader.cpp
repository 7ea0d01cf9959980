/*
 * Turns JSON values into typed C++ fields and reports a mismatch as a TableError. A field is
 * looked up by Require, converted by the Convert overload that fits the output's type, and then
 * passed to Check when a range was given. Object and List make child readers whose entry label
 * grows through Join, so a fault deep inside a record still tells where it sits.
 */
#include "content/tables/TableReader.h"

#include <cstdio>

#include "content/tables/ContentJson.h"

// Only a reference to `node` is kept, so the JSON must outlive the reader and every child made
// from it.
TableReader::TableReader(const nlohmann::json& node, std::string file, std::string entry)
    : _node(node), _file(std::move(file)), _entry(std::move(entry)) {}

void TableReader::Fail(const std::string& field, const std::string& problem) const {
    throw TableError(_file, _entry, field, problem);
}

// The kind is tested before the lookup, so a list or a number is reported as the wrong kind and
// not as a missing field. A member holding null counts as present here and is refused by Convert.
const nlohmann::json& TableReader::Require(const char* name) const {
    if (!_node.is_object()) Fail("", "expected an object, got " + KindOf(_node));
    auto it = _node.find(name);
    if (it == _node.end()) Fail(name, "missing");
    return *it;
}

// With entry `entry 3` and inner `"drop"` the label becomes `entry 3 "drop"`; at the top level,
// where the entry is empty, no leading space is added.
std::string TableReader::Join(const std::string& inner) const {
    return _entry.empty() ? inner : _entry + " " + inner;
}

TableReader TableReader::Object(const char* name) const {
    const nlohmann::json& v = Require(name);
    if (!v.is_object()) Fail(name, "expected an object, got " + KindOf(v));
    return TableReader(v, _file, Join(std::string("\"") + name + "\""));
}

// The labeler captures the pointer and not the text, so `nameField` must outlive it; a string
// literal does. For a missing element List passes null JSON, which gives the bare "entry i".
TableReader::Labeler TableReader::ByName(const char* nameField) {
    return [nameField](std::size_t i, const nlohmann::json& item) {
        std::string label = "entry " + std::to_string(i);
        if (item.is_object()) {
            auto it = item.find(nameField);
            if (it != item.end() && it->is_string())
                label += " (" + ContentJson::Shown(it->get<std::string>()) + ")";
        }
        return label;
    };
}

std::string TableReader::Shown(const nlohmann::json& value) { return ContentJson::Shown(value); }

namespace {
// Six significant digits hide the noise of widening a float: 0.1f prints as 0.1.
std::string Number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}
}  // namespace

std::string TableReader::Range::Describe() const {
    return (minOpen ? "(" : "[") + Number(min) + ", " + Number(max) + "]";
}

// Holds is false for NaN, as each comparison with it fails.
void TableReader::Check(const char* name, double v, const Range& range) const {
    if (!range.Holds(v)) Fail(name, Number(v) + " is outside its range " + range.Describe());
}

std::string TableReader::KindOf(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::array:
            return "a list";
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::boolean:
            return "a boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float:
            return "a number";
        default:
            return "something else";
    }
}

// The test runs on the double, before narrowing; its limit sits just under the largest float,
// about 3.4028e38.
void TableReader::Convert(const nlohmann::json& v, float& out, const char* name) const {
    if (!v.is_number()) Fail(name, "expected a number, got " + KindOf(v));
    const double d = v.get<double>();
    // Beyond the range of a float the value would become infinite.
    if (!std::isfinite(d) || std::fabs(d) > 3.4e38) Fail(name, "expected a finite number, got " + Shown(v));
    out = static_cast<float>(d);
}

void TableReader::Convert(const nlohmann::json& v, int& out, const char* name) const {
    if (!v.is_number()) Fail(name, "expected a whole number, got " + KindOf(v));
    const double d = v.get<double>();
    // 3.0 written by a tool is still a whole number; 3.5 is not.
    if (d != std::floor(d) || d < -2147483648.0 || d > 2147483647.0)
        Fail(name, "expected a whole number, got " + Shown(v));
    // A double holds every 32-bit integer exactly, so the limits above are exact. They must come
    // before this cast, which is undefined for a value outside int.
    out = static_cast<int>(d);
}

void TableReader::Convert(const nlohmann::json& v, bool& out, const char* name) const {
    if (!v.is_boolean()) Fail(name, "expected true or false, got " + KindOf(v));
    out = v.get<bool>();
}

void TableReader::Convert(const nlohmann::json& v, std::string& out, const char* name) const {
    if (!v.is_string()) Fail(name, "expected a string, got " + KindOf(v));
    out = v.get<std::string>();
}

// The size is settled first, so the three indexes below exist. A fault in a later number leaves
// the earlier ones already written to `out`.
void TableReader::Convert(const nlohmann::json& v, glm::vec3& out, const char* name) const {
    if (!v.is_array() || v.size() != 3) Fail(name, "expected a list of 3 numbers, got " + Shown(v));
    for (int i = 0; i < 3; ++i) {
        if (!v[i].is_number()) Fail(name, "expected a list of 3 numbers, got " + Shown(v));
        const double d = v[i].get<double>();
        if (!std::isfinite(d) || std::fabs(d) > 3.4e38)
            Fail(name, "expected finite numbers, got " + Shown(v));
        out[i] = static_cast<float>(d);
    }
}

// An empty list is accepted and leaves `out` empty; item numbers in messages count from 0.
void TableReader::Convert(const nlohmann::json& v, std::vector<std::string>& out, const char* name) const {
    if (!v.is_array()) Fail(name, "expected a list of strings, got " + KindOf(v));
    out.clear();
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_string())
            Fail(name, "item " + std::to_string(i) + ": expected a string, got " + KindOf(v[i]));
        out.push_back(v[i].get<std::string>());
    }
}
