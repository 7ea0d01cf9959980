/*
 * Writes down each host call before deciding whether it fails, so failed attempts are listed too,
 * and answers from tables filled beforehand.
 */
#include "platform/host/ScriptedHost.h"

#include <algorithm>

namespace engine {

void ScriptedHost::Check(std::string_view method) const {
    // The set compares with std::less<>, so a string_view is looked up without building a
    // std::string; the table in CallInt does the same.
    if (_allUnreachable || _unreachable.count(method))
        throw HostError("host method not found: " + std::string(method));
}

void ScriptedHost::CallStatic(std::string_view method, const std::vector<HostArg>& args) {
    _calls.push_back({std::string(method), args, false});
    Check(method);
}

int ScriptedHost::CallInt(std::string_view method) {
    _calls.push_back({std::string(method), {}, true});
    Check(method);
    auto it = _ints.find(method);
    return it == _ints.end() ? 0 : it->second;
}

std::vector<std::string> ScriptedHost::methods() const {
    std::vector<std::string> out;
    for (const Call& c : _calls) out.push_back(c.method);
    return out;
}

std::size_t ScriptedHost::Count(std::string_view method) const {
    return std::count_if(_calls.begin(), _calls.end(), [&](const Call& c) { return c.method == method; });
}

}  // namespace engine
