#pragma once
// How the world's creatures reach the beast: its object (tag "Player"), the damage they deal through
// its controller, and the size of its model.
namespace engine {
class GameObject;
}

namespace playerlink {

// The beast's root object (tagged "Player"), or null.
engine::GameObject* Player();

// Damage to the beast (negative heals), through PlayerCtrl.UpdatePlayerHp; nothing without one.
void UpdatePlayerHp(float damage);

// Height of the beast's model at rest (its mesh's local bounds; 0 without a model). The model is the
// controller's `meshRenderer`, else the first model renderer under `player`.
float ModelHeight(const engine::GameObject* player);

}  // namespace playerlink
