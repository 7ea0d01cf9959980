#pragma once
// The player's beast in the world: the root object "Player" with its capsule mover, input state and
// controller, the model node and effect objects under it, and the "Main Camera" with its follow rig
// and camera controller. The beast's model itself is built by the controller from the record.
#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

// The view's pitch when the world starts, degrees: a little from above, so the beast stands in the
// lower middle of the view with the land ahead.
constexpr float kStartCameraPitch = 15;

// Builds the rig with the beast standing at `spawn`; returns the root.
engine::GameObject* BuildPlayerRig(glm::vec3 spawn);
