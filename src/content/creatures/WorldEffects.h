#pragma once
// The effect templates of the world's fights: "Effect/Blood" (a spray of blood where a blow lands,
// gone after 1.5 s) and "Effect/HandArea" (the red mark under a falling claw). Each copy removes
// itself (EffectCtrl).
namespace engine {
struct ParticleEffect;
}

void RegisterWorldEffects();

namespace worldeffects {
// Dust thrown up where something heavy lands.
engine::ParticleEffect Dust(float size);
// Golden sparks flying off an egg being cracked open (a small burst, repeated while shown).
engine::ParticleEffect Sparks();
}  // namespace worldeffects
