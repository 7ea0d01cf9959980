#pragma once
// The particle kinds the fight and arena effects share (the bosses' projectiles and landings, the
// fox's fires, the whale's water, the portals' light), so a flame looks like a flame wherever it
// burns. Each returns a ParticleEffect the caller may still adjust; sizes are metres, colours linear
// RGBA, alpha the opacity.
#include <glm/glm.hpp>

#include "platform/render/ParticleSystem.h"

namespace engine {
class GameObject;
}
class EffectEmitter;

namespace fx {

// Tongues of flame: a few added-light sprites rising and shrinking, `from` to `to` over about 0.9 s.
engine::ParticleEffect Flames(float size, int count = 6, glm::vec4 from = {1.0f, 0.75f, 0.2f, 0.9f},
                              glm::vec4 to = {0.9f, 0.15f, 0.02f, 0});
// Dust, smoke, fog and spray: soft puffs that spread, grow and fade, slowly settling.
engine::ParticleEffect Dust(glm::vec4 color, float size);
// Motes and glints: small added-light specks drifting up (`rise`, metres per second squared) and out.
engine::ParticleEffect Motes(glm::vec4 from, glm::vec4 to, float size, float lifetime, float rise);

// Plays `e` on `go` while it is shown: one burst (`interval` 0) or a burst every `interval` seconds,
// `perBurst` at a time, each somewhere within `spread` metres (EffectEmitter).
EffectEmitter* Emit(engine::GameObject& go, const engine::ParticleEffect& e, float interval, float spread = 0,
                    int perBurst = 1);

}  // namespace fx
