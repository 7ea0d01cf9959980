#pragma once
// Delivers the host's callbacks between frames: in the frame's early phase, every due message of the
// current host (engine::Host()) is sent by name, with its string when it has one, to the active object
// named `receiverName` (the game's bridge object). With no such object the message is dropped, as a
// phone drops a message sent to a missing object. Without a host set, nothing happens.
#include <string>

#include "platform/object/Engine.h"

namespace engine {

class HostSystem final : public EngineSystem {
  public:
    explicit HostSystem(std::string receiverName) : _receiverName(std::move(receiverName)) {}
    int order() const override { return -50; }  // after input, before the game's updates
    void EarlyUpdate() override;

  private:
    std::string _receiverName;
};

}  // namespace engine
