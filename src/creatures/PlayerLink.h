#pragma once
// How the world's creatures reach the beast: its object (tag "Player"), the damage they deal through
// its controller, and the size of its model.
#include <glm/glm.hpp>

#include "player/PlayerCtrl.h"

namespace engine {
class GameObject;
}

namespace playerlink {

// The beast's root object (tagged "Player"), or null.
engine::GameObject* Player();

// Damage to the beast (negative heals), through PlayerCtrl.UpdatePlayerHp; nothing without one.
template <class P = PlayerCtrl>
void UpdatePlayerHp(float damage) {
    if constexpr (requires { P::Instance->UpdatePlayerHp(damage); }) {
        if (P::Instance) P::Instance->UpdatePlayerHp(damage);
    }
}

// Height of the beast's model at rest, in its own units (0 without a model).
float ModelHeight(const engine::GameObject* player);

}  // namespace playerlink
