#pragma once
// The host application as a transport (on a phone: the activity that shows ads and takes analytics).
//
// Contract
// - CallStatic(method, args): calls the host's static method `method` with int and string arguments in
//   the order given; returns nothing. CallInt(method): an instance call on the host activity returning
//   an int ("getGGtype"). Both throw HostError when the host or the method cannot be reached; the
//   caller decides what that means.
// - Callbacks come back as messages: a method name and an optional string. Post() queues one (any
//   thread may post; a phone transport posts from the host's thread). The messages are handed out on the
//   main thread, between frames, by DeliverPending(handler): every message that was due when it was
//   called, in posting order. A message posted while delivering waits for the next delivery.
// - PostAfter(method, arg, deliveries) holds a message back for that many deliveries (a stand-in host
//   spreads a simulated video over frames with it).
// - The transport the game uses is set with SetHost (by the HostSystem that owns it, or a test fixture);
// Host() throws
//   HostError when none is set (the game then behaves as if the host cannot be reached).
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/HostArg.h"

namespace engine {

class HostError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct HostMessage {
    std::string method;
    std::optional<std::string> arg;
};

class HostTransport {
  public:
    virtual ~HostTransport() = default;

    virtual void CallStatic(std::string_view method, const std::vector<HostArg>& args) = 0;
    virtual int CallInt(std::string_view method) = 0;

    void Post(std::string method, std::optional<std::string> arg = std::nullopt);
    void PostAfter(std::string method, std::optional<std::string> arg, int deliveries);

    // Hands every due message to `handler`, in order, and returns how many were handed out. A handler
    // that throws stops this delivery; the messages not yet handed out stay queued.
    std::size_t DeliverPending(const std::function<void(const HostMessage&)>& handler);

    std::size_t PendingCount() const;

  private:
    struct Queued {
        HostMessage message;
        int wait = 0;
    };
    mutable std::mutex _mutex;
    std::vector<Queued> _queue;
};

HostTransport& Host();
void SetHost(HostTransport* host);
bool HasHost();

}  // namespace engine
