#include "platform/host/HostSystem.h"

#include "platform/host/HostTransport.h"
#include "platform/object/GameObject.h"

namespace engine {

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
