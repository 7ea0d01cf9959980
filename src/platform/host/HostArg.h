#pragma once
// One argument of a host call: a 32-bit integer, a string, or a null string.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class HostArg {
  public:
    HostArg(std::int32_t value) : _isInt(true), _int(value) {}  // NOLINT: implicit for call lists
    HostArg(std::string value) : _string(std::move(value)) {}   // NOLINT
    HostArg(const char* value)
        : _string(value ? std::optional<std::string>(value) : std::nullopt) {}  // NOLINT
    HostArg(std::optional<std::string> value) : _string(std::move(value)) {}    // NOLINT
    static HostArg NullString() { return HostArg(std::optional<std::string>()); }

    bool isInt() const { return _isInt; }
    bool isString() const { return !_isInt; }
    bool isNull() const { return !_isInt && !_string; }
    std::int32_t asInt() const { return _int; }
    // The string, or empty for a null string or an int.
    const std::string& asString() const;
    const std::optional<std::string>& asOptionalString() const { return _string; }

    // For logs: 7, "text" or null.
    std::string ToString() const;

    friend bool operator==(const HostArg& a, const HostArg& b) {
        return a._isInt == b._isInt && (a._isInt ? a._int == b._int : a._string == b._string);
    }

  private:
    bool _isInt = false;
    std::int32_t _int = 0;
    std::optional<std::string> _string;
};

}  // namespace engine
