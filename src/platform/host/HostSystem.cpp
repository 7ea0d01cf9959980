/*
 * Ties the current host to the lifetime of the system that owns it, and forwards that host's due
 * messages to the receiver once a frame.
 */
#include "platform/host/HostSystem.h"

#include "platform/host/HostTransport.h"
#include "platform/object/GameObject.h"

namespace engine {

HostSystem::HostSystem(std::string receiverName, std::unique_ptr<HostTransport> owned)
    : _receiverName(std::move(receiverName)), _owned(std::move(owned)) {
    if (_owned) SetHost(_owned.get());
}

HostSystem::~HostSystem() {
    // Another host may have been set since; only the owned one is cleared, before its transport is
    // destroyed.
    if (_owned && HasHost() && &Host() == _owned.get()) SetHost(nullptr);
}

void HostSystem::EarlyUpdate() {
    if (!HasHost()) return;
    Host().DeliverPending([this](const HostMessage& m) {
        // Looked up per message: a callback may destroy or hide the receiver.
        GameObject* receiver = GameObject::Find(_receiverName);
        if (!receiver) return;
        if (m.arg)
            receiver->SendMessage(m.method, *m.arg);
        else
            receiver->SendMessage(m.method);
    });
}

}  // namespace engine
