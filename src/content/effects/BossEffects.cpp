/*
 * Builds the effect objects of the boss fights in code and offers each builder to the prefab
 * registry under an "Effect/..." name. A builder makes a root under the given parent, hangs
 * meshes, motions and particle emitters on it and returns it. Meshes held in function statics are
 * made on the first call and shared by later ones, while materials are new each time. Effects that
 * play out by themselves also request their own destruction; the marker, the stars and the
 * projectiles do not, so their end is decided outside their builder.
 */
#include "content/effects/BossEffects.h"

#include <cmath>
#include <string>

#include "bosses/ThrowProp.h"
#include "content/effects/EffectKit.h"
#include "content/effects/EffectMotion.h"
#include "content/effects/EffectParticles.h"
#include "platform/object/GameObject.h"
#include "platform/object/Prefabs.h"
#include "platform/render/MeshShapes.h"
#include "platform/render/Projector.h"
#include "player/SkillIndicator.h"

using engine::GameObject;
using engine::ParticleEffect;
using engine::ParticleShape;

namespace {

// A null parent is allowed and leaves the object without one.
GameObject* Root(const char* name, engine::Transform* parent) {
    GameObject* go = GameObject::Create(name);
    if (parent) go->transform().SetParent(parent, false);
    return go;
}

// Projectiles fly slowly enough that a beast that sees its marker can step out of it (about two
// seconds from across the circle the boss strikes from), and fast enough to land well within their
// 5 s life from anywhere in an arena.
void Throwable(GameObject& go, SkillType type, int speed) {
    auto* t = go.AddComponent<ThrowProp>();
    t->skillType = type;
    t->speed = speed;
}

// A child that undoes the turn the effect's creator gives it, so what hangs below stands upright.
GameObject* Upright(GameObject& root, glm::vec3 creatorTurn) {
    // Root turn times its inverse is no turn at all: under a creator's (-90, 0, 0) this child
    // carries the opposite quarter turn and its +y points up again. It holds only while
    // `creatorTurn` matches what the creator really sets; any other turn leaves the content tilted
    // by the difference.
    GameObject* up = GameObject::Create("Upright", &root.transform());
    up->transform().SetLocalRotation(glm::inverse(engine::EulerToQuat(creatorTurn)));
    return up;
}

// The bosses' ground marker: a disc and a rim 1.2 m across on the first child, which also carries
// the projector that paints the same circle onto slopes. The boss scales it to its skill's size.
GameObject* SkillArea(engine::Transform* parent) {
    GameObject* root = Root("SkillArea", parent);
    const glm::vec4 red(1.0f, 0.16f, 0.06f, 1.0f);
    // Disc, rim and projector share the 0.6 radius, so at a scale of 5 all three mark a circle of
    // 3 m. Change them together, or the painted circle and the hit radius drift apart.
    static const auto disc = fx::Disc(0.6f, {1.0f, 0.2f, 0.08f, 0.28f}, {1.0f, 0.1f, 0.05f, 0.5f});
    static const auto rim = fx::Ring(0.54f, 0.6f, {1.0f, 0.35f, 0.1f, 0.95f});
    // At scale 1 the rim lies 0.06 above the ground and the fill, its child, at 0.06 - 0.01 =
    // 0.05. The gaps keep the two layers and the ground from flickering through each other.
    GameObject* marker = fx::Part(*root, "Marker", rim, fx::Fade(red), {0, 0.06f, 0});
    fx::Part(*marker, "Fill", disc, fx::Fade(red), {0, -0.01f, 0});
    auto* projector = marker->AddComponent<engine::Projector>();
    projector->orthographicSize = 0.6f;
    projector->depth = 4;
    projector->material = std::make_shared<engine::Material>("Unlit/Color");
    projector->material->SetColor({1.0f, 0.12f, 0.04f, 0.1f});
    // Hidden until a boss marks the ground.
    root->SetActive(false);
    root->AddComponent<SkillIndicator>();
    return root;
}

// No lifetime is set here: the stars circle until whoever shows them takes them away.
GameObject* Dizzy(engine::Transform* parent) {
    GameObject* root = Root("Dizzy", parent);
    GameObject* up = Upright(*root, {0, 0, -90});
    GameObject* ring = GameObject::Create("Stars", &up->transform());
    auto* spin = ring->AddComponent<EffectMotion>();
    spin->spin = 220;
    static const auto star = fx::Star(0.32f, {1.0f, 0.9f, 0.25f, 1});
    for (int i = 0; i < 5; ++i) {
        // Five stars, 72 degrees apart on a circle of 1.2 m: star 1 stands at x = 0.37, z = 1.14.
        // Odd ones sit 0.15 higher, so the ring bobs instead of looking flat.
        const float a = glm::radians(72.0f * float(i));
        GameObject* s = fx::Part(*ring, "Star", star, fx::Glow({1, 0.95f, 0.45f, 1}),
                                 {1.2f * std::cos(a), 0.15f * float(i % 2), 1.2f * std::sin(a)});
        auto* twirl = s->AddComponent<EffectMotion>();
        // Turning against the ring's 220 keeps each star's own twirl visible while it circles.
        twirl->spin = -360;
        twirl->pulse = 0.15f;
        // Rates from 9 to 13 keep the five stars from pulsing in step.
        twirl->pulseRate = 9 + float(i);
    }
    ParticleEffect sparkle = fx::Motes({1, 1, 0.6f, 1}, {1, 0.8f, 0.2f, 0}, 0.22f, 0.6f, 0);
    sparkle.count = 4;
    sparkle.speed = 0.8f;
    fx::Emit(*ring, sparkle, 0.2f, 1.0f);
    return root;
}

GameObject* Tornado(engine::Transform* parent) {
    GameObject* root = Root("Tornado", parent);
    // A top alpha of 0.12 against 0.55 at the foot lets the funnel dissolve upwards. The last two
    // numbers are height and top radius, so the foot is 2.8 x 0.25 = 0.7 m wide in radius.
    fx::BuildWhirl(
        *root,
        {{0.62f, 0.55f, 0.42f, 0.55f}, {0.82f, 0.78f, 0.7f, 0.12f}, {0.6f, 0.52f, 0.4f, 0.7f}, 7, 2.8f});
    engine::GameObject::Destroy(root, 3.0f);
    return root;
}

GameObject* Smoke(engine::Transform* parent) {
    GameObject* root = Root("Smoke", parent);
    ParticleEffect puff = fx::Dust({0.58f, 0.52f, 0.43f, 0.85f}, 0.9f);
    puff.count = 36;
    puff.speed = 4.0f;
    fx::Emit(*root, puff, 0);
    // Copied after the puff is tuned, so the wave inherits its colour and lifetime; what is set
    // below is only where the two differ. A later change to the puff therefore changes the wave as
    // well.
    ParticleEffect wave = puff;
    wave.shape = ParticleShape::Ring;
    wave.count = 40;
    wave.radius = 0.6f;
    wave.speed = 4.5f;
    wave.gravity = 0.2f;
    wave.size = 0.8f;
    wave.endSize = 1.6f;
    fx::Emit(*root, wave, 0);
    static const auto ring = fx::Ring(0.7f, 1.0f, {0.7f, 0.62f, 0.5f, 0.55f});
    GameObject* shock = fx::Part(*root, "Wave", ring, fx::Fade({1, 1, 1, 1}), {0, 0.05f, 0});
    auto* m = shock->AddComponent<EffectMotion>();
    m->grow = 2.4f;
    // The shock ring is gone after 1 s, well before the root's 2.5 s, which leaves the dust time
    // to settle.
    m->life = 1.0f;
    m->fadeFrom = 0.2f;
    engine::GameObject::Destroy(root, 2.5f);
    return root;
}

GameObject* Poisonous(engine::Transform* parent) {
    GameObject* root = Root("Poisonous", parent);
    static const auto ball = engine::MeshShapes::Sphere(0.55f, 14, 10, {0.35f, 0.95f, 0.25f, 0.55f});
    static const auto core = engine::MeshShapes::Sphere(0.32f, 12, 8, {0.75f, 1.0f, 0.35f, 1});
    GameObject* b = fx::Part(*root, "Venom", ball, fx::Fade({1, 1, 1, 1}));
    // Hung on the ball rather than the root, so the core pulses along with its shell.
    fx::Part(*b, "Core", core, fx::Glow({1, 1, 1, 1}));
    auto* m = b->AddComponent<EffectMotion>();
    m->pulse = 0.12f;
    m->pulseRate = 12;
    ParticleEffect drip;
    drip.count = 3;
    drip.speed = 1.0f;
    drip.lifetime = 0.8f;
    drip.size = 0.28f;
    drip.endSize = 0.08f;
    drip.gravity = -5;
    drip.upward = 0;
    drip.startColor = {0.45f, 0.95f, 0.2f, 0.9f};
    drip.endColor = {0.2f, 0.5f, 0.05f, 0};
    // Three drops every 0.04 s are 75 a second; living 0.8 s, about 60 hang behind the ball at
    // once. Raising the lifetime or the rate multiplies that load for each projectile in flight.
    fx::Emit(*root, drip, 0.04f, 0.2f);
    Throwable(*root, SkillType::Poisonous, 6);
    return root;
}

GameObject* PoisonousFog(engine::Transform* parent) {
    GameObject* root = Root("PoisonousFog", parent);
    GameObject* up = Upright(*root, {-90, 0, 0});
    // The edge alpha is 0, so the pool melts into the ground without a rim. Its radius of 3 is
    // repeated as the fog's spread below, and its life of 4 as the root's; keep each pair equal,
    // or fog and pool no longer cover the same ground for the same time.
    static const auto pool = fx::Disc(3.0f, {0.3f, 0.75f, 0.15f, 0.45f}, {0.25f, 0.6f, 0.1f, 0});
    GameObject* p = fx::Part(*up, "Pool", pool, fx::Fade({1, 1, 1, 1}), {0, 0.08f, 0});
    auto* m = p->AddComponent<EffectMotion>();
    m->life = 4;
    m->spin = 10;
    ParticleEffect fog = fx::Dust({0.38f, 0.85f, 0.22f, 0.45f}, 1.1f);
    fog.count = 2;
    fog.speed = 0.6f;
    fog.gravity = 0.4f;
    fog.upward = 0.9f;
    fog.lifetime = 1.8f;
    // Each burst starts at two random points with two puffs each, about 57 puffs a second over the
    // whole pool.
    fx::Emit(*up, fog, 0.07f, 3.0f, 2);
    engine::GameObject::Destroy(root, 4.0f);
    return root;
}

GameObject* RockCubicA(engine::Transform* parent) {
    GameObject* root = Root("RockCubicA", parent);
    // The fixed seed gives the same boulder at every throw, which is what allows one shared mesh.
    static const auto rock = fx::Rock(0.75f, {0.52f, 0.46f, 0.4f, 1}, {0.3f, 0.26f, 0.22f, 1}, 7u);
    GameObject* r = fx::Part(*root, "Rock", rock, fx::Solid({1, 1, 1, 1}));
    auto* m = r->AddComponent<EffectMotion>();
    // Only the mesh child tumbles. The root carries ThrowProp and the grit emitter, and its own
    // rotation stays untouched by the tumbling.
    m->tumble = {260, 90, 140};
    ParticleEffect grit = fx::Dust({0.5f, 0.45f, 0.38f, 0.6f}, 0.35f);
    grit.count = 2;
    grit.speed = 0.5f;
    grit.lifetime = 0.7f;
    fx::Emit(*root, grit, 0.05f);
    Throwable(*root, SkillType::Stone, 7);
    return root;
}

GameObject* FireHR(engine::Transform* parent) {
    GameObject* root = Root("FireHR", parent);
    static const auto shell = engine::MeshShapes::Sphere(0.8f, 14, 10, {1.0f, 0.45f, 0.08f, 0.6f});
    static const auto core = engine::MeshShapes::Sphere(0.45f, 12, 8, {1.0f, 0.92f, 0.5f, 1});
    GameObject* b = fx::Part(*root, "Fireball", shell, fx::Glow({1, 1, 1, 1}));
    fx::Part(*b, "Core", core, fx::Glow({1, 1, 1, 1}));
    auto* m = b->AddComponent<EffectMotion>();
    m->pulse = 0.15f;
    m->pulseRate = 18;
    m->spin = 300;
    ParticleEffect trail = fx::Flames(0.9f);
    trail.count = 4;
    // Four flames every 0.025 s, 160 a second: the densest trail of the three projectiles, because
    // the fireball is also the fastest and a sparser one would break into separate puffs.
    fx::Emit(*root, trail, 0.025f, 0.3f);
    Throwable(*root, SkillType::Fire, 9);
    return root;
}

GameObject* FireExplosion(engine::Transform* parent) {
    GameObject* root = Root("FireExplosionDirectionalHR", parent);
    // The blast, the soot and the flash hang below this child, so the flash's 0.5 m lift is really
    // upwards and not along the creator's turned axis.
    GameObject* up = Upright(*root, {-90, 0, 0});
    ParticleEffect blast = fx::Flames(1.0f);
    blast.count = 70;
    blast.speed = 9;
    blast.upward = 0.85f;
    blast.gravity = -2;
    blast.drag = 2.2f;
    blast.lifetime = 1.0f;
    fx::Emit(*up, blast, 0);
    ParticleEffect soot = fx::Dust({0.2f, 0.16f, 0.14f, 0.8f}, 1.0f);
    soot.count = 24;
    soot.speed = 5;
    soot.upward = 0.8f;
    soot.gravity = 1.0f;
    fx::Emit(*up, soot, 0);
    static const auto flash = engine::MeshShapes::Sphere(1.0f, 14, 10, {1.0f, 0.7f, 0.25f, 0.9f});
    GameObject* f = fx::Part(*up, "Flash", flash, fx::Glow({1, 1, 1, 1}), {0, 0.5f, 0});
    auto* m = f->AddComponent<EffectMotion>();
    m->grow = 5;
    // The flash lasts half a second while the root stays for 2 s, since the flames alone live up
    // to a second.
    m->life = 0.5f;
    m->fadeFrom = 0.1f;
    engine::GameObject::Destroy(root, 2.0f);
    return root;
}

GameObject* FireField(engine::Transform* parent) {
    GameObject* root = Root("FireFieldHR", parent);
    GameObject* up = Upright(*root, {-90, 0, 0});
    // The scorch and the ember ring end at the same 6 m radius and sit at 0.07 and 0.1, one above
    // the other, so they do not fight over the same depth.
    static const auto scorch = fx::Disc(6.0f, {0.12f, 0.04f, 0.02f, 0.75f}, {0.35f, 0.08f, 0.02f, 0.2f});
    static const auto embers = fx::Ring(4.6f, 6.0f, {1.0f, 0.35f, 0.05f, 0.8f});
    GameObject* s = fx::Part(*up, "Scorch", scorch, fx::Fade({1, 1, 1, 1}), {0, 0.07f, 0});
    auto* ms = s->AddComponent<EffectMotion>();
    ms->life = 5;
    GameObject* e = fx::Part(*up, "Embers", embers, fx::Glow({1, 1, 1, 1}), {0, 0.1f, 0});
    auto* me = e->AddComponent<EffectMotion>();
    me->life = 5;
    me->pulse = 0.04f;
    me->pulseRate = 7;
    // Three points every 0.04 s, scattered over 5.6 m: flames start inside the 6 m disc, and their
    // own size covers the remaining edge.
    fx::Emit(*up, fx::Flames(0.9f), 0.04f, 5.6f, 3);
    engine::GameObject::Destroy(root, 5.0f);
    return root;
}

GameObject* Blood(engine::Transform* parent) {
    GameObject* root = Root("Blood", parent);
    fx::Emit(*root, ParticleEffect::Preset("Blood"), 0);
    engine::GameObject::Destroy(root, 1.0f);
    return root;
}

}  // namespace

namespace fx {

// Its meshes depend on `look`, so unlike the static ones above they are built anew on each call.
// No lifetime is set either: the whirl hangs below `parent`, and the caller decides when it ends.
engine::GameObject* BuildWhirl(engine::GameObject& parent, const WhirlLook& look) {
    GameObject* whirl = GameObject::Create("Whirl", &parent.transform());
    const float foot = look.radius * 0.25f;
    // Two funnels turning against each other read as a swirl from any side.
    GameObject* outer =
        fx::Part(*whirl, "Outer", fx::Funnel(foot, look.radius, look.height, look.base, look.top, 150),
                 fx::Fade({1, 1, 1, 1}));
    outer->AddComponent<EffectMotion>()->spin = 320;
    glm::vec4 innerTop = look.top;
    innerTop.a *= 0.7f;
    // Inside a tornado of radius 2.8 and height 7 this one measures 0.42 at the foot, 1.82 at the
    // top and 6.3 in height, so it stays within the outer funnel. Twist and spin both have the
    // opposite sign, and its top is fainter still (0.12 x 0.7 = 0.084) to keep the outer one
    // readable.
    GameObject* inner =
        fx::Part(*whirl, "Inner",
                 fx::Funnel(foot * 0.6f, look.radius * 0.65f, look.height * 0.9f, look.base, innerTop, -120),
                 fx::Fade({1, 1, 1, 1}));
    inner->AddComponent<EffectMotion>()->spin = -420;
    ParticleEffect spray = fx::Dust(look.particles, 0.6f);
    spray.count = 5;
    spray.speed = 3.5f;
    spray.upward = 0.6f;
    spray.gravity = 1.5f;
    // The spread is the foot's radius, so the spray rises from where the funnel touches the
    // ground.
    fx::Emit(*whirl, spray, 0.06f, foot);
    return whirl;
}

}  // namespace fx

// Hands over the builders without running them. The strings are the keys by which effects are
// found and may differ from the function's name, as with FireExplosion, so renaming a function is
// harmless but changing a key is not. The test for blood sees only what was registered before this
// call: the other registration has to run first for its version to be kept.
void RegisterBossEffects() {
    using engine::Prefabs;
    Prefabs::Register("Effect/SkillArea", SkillArea);
    Prefabs::Register("Effect/Dizzy", Dizzy);
    Prefabs::Register("Effect/Tornado", Tornado);
    Prefabs::Register("Effect/Smoke", Smoke);
    Prefabs::Register("Effect/Poisonous", Poisonous);
    Prefabs::Register("Effect/PoisonousFog", PoisonousFog);
    Prefabs::Register("Effect/RockCubicA", RockCubicA);
    Prefabs::Register("Effect/FireHR", FireHR);
    Prefabs::Register("Effect/FireExplosionDirectionalHR", FireExplosion);
    Prefabs::Register("Effect/FireFieldHR", FireField);
    // Another part of the game may already give monsters' bites their blood; keep theirs.
    if (!Prefabs::Has("Effect/Blood")) Prefabs::Register("Effect/Blood", Blood);
}
