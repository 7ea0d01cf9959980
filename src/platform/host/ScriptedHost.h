#pragma once
// A host for tests: records every call in order, answers CallInt from a table, can be told that a
// method is unreachable, and lets the test queue callbacks (Post / PostAfter of HostTransport).
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/HostTransport.h"

namespace engine {

class ScriptedHost final : public HostTransport {
  public:
    struct Call {
        std::string method;
        std::vector<HostArg> args;
        bool instanceCall = false;  // CallInt rather than CallStatic
    };

    void CallStatic(std::string_view method, const std::vector<HostArg>& args) override;
    // Answers from SetInt; a method without an answer returns 0.
    int CallInt(std::string_view method) override;

    void SetInt(std::string method, int value) { _ints[std::move(method)] = value; }
    // From now on calls of `method` throw HostError (recorded first, as the attempt was made).
    void Unreachable(std::string method) { _unreachable.insert(std::move(method)); }
    // Every call fails (no host activity at all).
    void UnreachableAll(bool all = true) { _allUnreachable = all; }

    const std::vector<Call>& calls() const { return _calls; }
    // The method names in order, for compact assertions.
    std::vector<std::string> methods() const;
    std::size_t Count(std::string_view method) const;
    void ClearCalls() { _calls.clear(); }

  private:
    void Check(std::string_view method) const;
    std::vector<Call> _calls;
    std::map<std::string, int, std::less<>> _ints;
    std::set<std::string, std::less<>> _unreachable;
    bool _allUnreachable = false;
};

}  // namespace engine
