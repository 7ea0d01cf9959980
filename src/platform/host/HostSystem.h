#pragma once
// Delivers the host's callbacks between frames: in the frame's early phase, every due message of the
// current host (engine::Host()) is sent by name, with its string when it has one, to the active object
// named `receiverName` (the game's bridge object). With no such object the message is dropped, as a
// phone drops a message sent to a missing object. Without a host set, nothing happens.
//
// A HostSystem given a transport owns it and makes it the current host for as long as it lives.
#include <memory>
#include <string>

#include "platform/host/HostSettings.h"
#include "platform/engine/Engine.h"

namespace engine {

class HostTransport;
class DesktopHost;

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

// The desktop run's host: makes `settings` this run's host settings, creates a DesktopHost whose exit
// request quits the engine, and a HostSystem that owns it and delivers its callbacks to the object
// named `receiverName`. Returns the host (the UI draws its toasts and banner placeholder).
DesktopHost& InstallDesktopHost(Engine& engine, const HostSettings& settings, std::string receiverName);

// The current host when it is the desktop one, else null.
DesktopHost* CurrentDesktopHost();

}  // namespace engine
