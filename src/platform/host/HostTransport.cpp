#include "platform/host/HostTransport.h"

#include <utility>

namespace engine {

namespace {
HostTransport* g_host = nullptr;
const std::string kEmpty;
}  // namespace

const std::string& HostArg::asString() const { return (_isInt || !_string) ? kEmpty : *_string; }

std::string HostArg::ToString() const {
    if (_isInt) return std::to_string(_int);
    if (!_string) return "null";
    return "\"" + *_string + "\"";
}

void HostTransport::Post(std::string method, std::optional<std::string> arg) {
    PostAfter(std::move(method), std::move(arg), 0);
}

void HostTransport::PostAfter(std::string method, std::optional<std::string> arg, int deliveries) {
    std::lock_guard lock(_mutex);
    _queue.push_back({HostMessage{std::move(method), std::move(arg)}, deliveries < 0 ? 0 : deliveries});
}

std::size_t HostTransport::DeliverPending(const std::function<void(const HostMessage&)>& handler) {
    // Take the due messages out under the lock and call the handler without it, so a handler may post
    // (its messages go to the next delivery) or call the host.
    std::vector<HostMessage> due;
    {
        std::lock_guard lock(_mutex);
        std::vector<Queued> keep;
        for (Queued& q : _queue) {
            if (q.wait == 0)
                due.push_back(std::move(q.message));
            else {
                --q.wait;
                keep.push_back(std::move(q));
            }
        }
        _queue = std::move(keep);
    }
    std::size_t handed = 0;
    try {
        for (; handed < due.size(); ++handed) handler(due[handed]);
    } catch (...) {
        // Put back what the failed delivery did not reach, ahead of anything posted meanwhile.
        std::lock_guard lock(_mutex);
        std::vector<Queued> back;
        for (std::size_t i = handed + 1; i < due.size(); ++i) back.push_back({std::move(due[i]), 0});
        _queue.insert(_queue.begin(), std::make_move_iterator(back.begin()),
                      std::make_move_iterator(back.end()));
        throw;
    }
    return handed;
}

std::size_t HostTransport::PendingCount() const {
    std::lock_guard lock(_mutex);
    return _queue.size();
}

HostTransport& Host() {
    if (!g_host) throw HostError("no host application");
    return *g_host;
}
void SetHost(HostTransport* host) { g_host = host; }
bool HasHost() { return g_host != nullptr; }

}  // namespace engine
