// The light of a portal carrying the beast across: a turning column of light over the gate's
// floor with motes rising through it.
#include "content/bosses/ArenaBosses.h"
#include "content/effects/EffectKit.h"
#include "content/effects/EffectMotion.h"
#include "content/effects/EffectParticles.h"
#include "platform/object/GameObject.h"

namespace arenas {

engine::GameObject* BuildTeleportLight(engine::GameObject& gate) {
    engine::GameObject* light = engine::GameObject::Create("Effect", &gate.transform());
    static const auto column = fx::Funnel(3.0f, 3.6f, 11, {0.75f, 0.9f, 1, 0.75f}, {0.9f, 0.8f, 1, 0.0f}, 90);
    engine::GameObject* c = fx::Part(*light, "Column", column, fx::Glow({1, 1, 1, 1}));
    c->AddComponent<EffectMotion>()->spin = 180;
    fx::Part(*light, "Floor", fx::Disc(3.6f, {1, 1, 1, 0.9f}, {0.6f, 0.8f, 1, 0.2f}), fx::Glow({1, 1, 1, 1}),
             {0, 0.25f, 0});
    fx::Emit(*light, fx::Motes({0.9f, 0.95f, 1, 1}, {0.6f, 0.7f, 1, 0}, 0.35f, 1.6f, 4), 0.03f, 3);
    light->SetActive(false);
    return light;
}

}  // namespace arenas
