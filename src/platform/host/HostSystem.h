#pragma once
// Delivers the host's callbacks between frames: in the frame's early phase, every due message of the
// current host (engine::Host()) is sent by name, with its string when it has one, to the active object
// named `receiverName` (the game's bridge object). With no such object the message is dropped, as a
// phone drops a message sent to a missing object. Without a host set, nothing happens.
//
// A HostSystem given a transport owns it and makes it the current host for as long as it lives.
#include <memory>
#include <string>

#include "platform/engine/Engine.h"

namespace engine {

class HostTransport;

class HostSystem final : public EngineSystem {
  public:
    explicit HostSystem(std::string receiverName, std::unique_ptr<HostTransport> owned = nullptr);
    ~HostSystem() override;
    int order() const override { return -50; }  // after input, before the game's updates
    void EarlyUpdate() override;

  private:
    std::string _receiverName;
    std::unique_ptr<HostTransport> _owned;
};

}  // namespace engine
