/*
 * Holds the look, timing and damage areas of the skills in one map and registers a builder that
 * turns an entry into a game object. Looks fills the map by skill name; RegisterSkillPrefabs looks
 * up each row of the skill table in it and registers a function under that row's skillTemplate.
 * When called, the function creates a root, runs the entry's build on a hidden child, adds a
 * SkillDamage part per Strike and gives the child to the Skill component. The helpers before the
 * map attach the shapes, EffectMotion and EffectEmitter components that the build functions
 * combine.
 */
#include "content/effects/SkillPrefabs.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "content/effects/BossEffects.h"
#include "content/effects/EffectEmitter.h"
#include "content/effects/EffectKit.h"
#include "content/effects/EffectMotion.h"
#include "content/tables/TableError.h"
#include "platform/object/GameObject.h"
#include "platform/object/Prefabs.h"
#include "platform/render/MeshShapes.h"
#include "platform/ui/Picture.h"
#include "player/Skill.h"
#include "player/SkillDamage.h"
#include "progression/SkillTable.h"

using engine::GameObject;
using engine::ParticleEffect;
using engine::ParticleShape;

namespace {

// One damage area. Strikes of a skill may overlap in space and time; each becomes its own
// SkillDamage part, so `rate` is the share of that strike alone.
struct Strike {
    glm::vec3 at;  // in the effect's space: +z ahead of the beast
    float radius;
    float rate;
    float delay = 0;  // 0: at once
};

// Everything that sets one skill apart. `seconds` and `follow` are copied to the Skill component,
// `strikes` become damage parts, and `build` adds only what is seen. `build` runs again for each
// object created, so it must put its parts under the object it is given and keep no pointer to
// them.
struct SkillLook {
    float seconds;
    bool follow;
    glm::vec4 icon;  // the button picture's colour
    std::vector<Strike> strikes;
    std::function<void(GameObject& fx)> build;
};

// Sets the fields the skills vary and fixes the rest: sprites shrink to 0.4 of their size, drag is
// 1.2. Negative `gravity` pulls down, as for the snow and the rock splinters below.
ParticleEffect Particles(glm::vec4 from, glm::vec4 to, float size, float speed, float gravity, float upward,
                         bool additive, int count = 6, float life = 0.9f) {
    ParticleEffect e;
    e.count = count;
    e.speed = speed;
    e.lifetime = life;
    e.size = size;
    e.endSize = size * 0.4f;
    e.gravity = gravity;
    e.drag = 1.2f;
    e.upward = upward;
    e.additive = additive;
    e.startColor = from;
    e.endColor = to;
    return e;
}

// Differs from fx::Emit in that `offset` comes before `perBurst`: the fifth argument is a position
// here, a count there. An interval of 0 gives a single burst.
void Emit(GameObject& go, const ParticleEffect& e, float interval, float spread = 0,
          glm::vec3 offset = glm::vec3(0), int perBurst = 1) {
    auto* em = go.AddComponent<EffectEmitter>();
    em->effect = e;
    em->interval = interval;
    em->spread = spread;
    em->offset = offset;
    em->perBurst = perBurst;
}

// Leaves all rates at 0, so the object stays still until the caller sets spin, pulse, grow or
// life.
EffectMotion* Motion(GameObject& go) { return go.AddComponent<EffectMotion>(); }

// A band lying along +z (a funnel turned forward): breath and beams.
GameObject* Beam(GameObject& parent, const char* name, float from, float to, float r0, float r1, glm::vec4 c0,
                 glm::vec4 c1) {
    // The funnel is as long as `to - from` and starts at `from`: -5 and 5 give a beam 10 long
    // beginning at z -5.
    GameObject* g = fx::Part(parent, name, fx::Funnel(r0, r1, to - from, c0, c1, 200, 18),
                             fx::Glow({1, 1, 1, 1}), {0, 0, from});
    g->transform().SetLocalEulerAngles({90, 0, 0});
    return g;
}

// A flat ring, its band a fifth of the radius wide, that widens and fades. The outer radius after
// t seconds is radius * (1 + grow * t): radius 1.5 with grow 2.2 reaches about 5.8 at 1.3 s.
GameObject* ShockRing(GameObject& parent, float radius, glm::vec4 color, float grow, float life,
                      float y = 0.1f) {
    GameObject* r =
        fx::Part(parent, "Wave", fx::Ring(radius * 0.8f, radius, color), fx::Glow({1, 1, 1, 1}), {0, y, 0});
    auto* m = Motion(*r);
    m->grow = grow;
    m->life = life;
    // Earlier than the default 0.6, so the wave thins out while it is still spreading: a life of
    // 1.0 starts fading at 0.3 s.
    m->fadeFrom = 0.3f;
    return r;
}

// A base to copy and alter; build functions change their copy, never this one. It is set up by a
// function call at program start, so no prefab may be built from another file's static
// initialiser.
const ParticleEffect kFire =
    Particles({1, 0.8f, 0.3f, 1}, {0.9f, 0.2f, 0.02f, 0}, 0.7f, 2.5f, 2.5f, 0.4f, true);
const glm::vec4 kIce{0.7f, 0.9f, 1.0f, 0.9f};

// The keys must equal the skillName values of the skill table, character for character. In the
// build functions the parameter `fx` and the namespace `fx` share a name; that works because a
// name before `::` is looked up among namespaces and types only.
std::map<std::string, SkillLook> Looks() {
    std::map<std::string, SkillLook> looks;
    looks["熔岩吐息"] = {
        2.5f,
        true,
        {1, 0.45f, 0.1f, 1},
        {{{0, 0, 2}, 2.5f, 0.6f}, {{0, 0, 4.5f}, 3, 0.6f, 0.9f}},
        [](GameObject& fx) {
            // The beam ends at z 6; the two strikes reach from z -0.5 to 4.5 and from 1.5 to 7.5,
            // so together they cover its length, the far part 0.9 s later.
            Beam(fx, "Lava", 0, 6, 0.3f, 2.2f, {1, 0.85f, 0.3f, 0.9f}, {1, 0.2f, 0.02f, 0.15f});
            ParticleEffect lava = kFire;
            lava.speed = 6;
            lava.upward = 0.1f;
            // Turns the rising fire into a stream: faster, hardly lifted and pulled down, so it
            // arcs like a liquid.
            lava.gravity = -3;
            Emit(fx, lava, 0.03f, 0.3f, {0, 0, 0.5f}, 2);
            Emit(fx, kFire, 0.05f, 1.5f, {0, -0.5f, 4});
        }};
    looks["龙之吐息"] = {
        1.8f,
        false,
        {1, 0.85f, 0.3f, 1},
        {{{0, 0, -3}, 2.5f, 1}, {{0, 0, 0}, 2.5f, 1}, {{0, 0, 3}, 2.5f, 1}},
        [](GameObject& fx) {
            // Runs through the origin from z -5 to 5. The strikes at z -3, 0 and 3 with radius 2.5
            // cover -5.5 to 5.5 and overlap by 2, leaving no gap along the beam.
            Beam(fx, "Breath", -5, 5, 0.6f, 1.8f, {1, 0.95f, 0.6f, 0.95f}, {1, 0.5f, 0.1f, 0.3f});
            // A narrower, paler beam inside the first one; its radii must stay below 0.6 and 1.8
            // or it would cover the outer beam.
            Beam(fx, "Core", -5, 5, 0.25f, 0.6f, {1, 1, 0.9f, 1}, {1, 0.9f, 0.5f, 0.6f});
            ParticleEffect sparks = kFire;
            sparks.speed = 4;
            Emit(fx, sparks, 0.03f, 0.6f, {0, 0, 0}, 3);
        }};
    looks["霜落"] = {2.0f, false, kIce, {{{0, 0, 0}, 4, 1}, {{0, 0, 0}, 4, 0.5f, 0.7f}}, [](GameObject& fx) {
                         // The disc's radius of 4 equals that of both strikes, so the frost marks
                         // the ground that is hit; change them together.
                         fx::Part(fx, "Frost", fx::Disc(4, {0.8f, 0.95f, 1, 0.6f}, {0.6f, 0.85f, 1, 0.05f}),
                                  fx::Fade({1, 1, 1, 1}), {0, -0.4f, 0});
                         ParticleEffect snow = Particles({0.9f, 0.97f, 1, 1}, {0.6f, 0.85f, 1, 0}, 0.35f, 1,
                                                         -6, 0, true, 3, 1.2f);
                         // Starts 5 above the effect and spreads over the same 4 as the disc.
                         // Three bursts of 3 sprites every 0.02 s make about 450 sprites per
                         // second, so a small change of the interval costs much.
                         Emit(fx, snow, 0.02f, 4, {0, 5, 0}, 3);
                         // A function-local static: the mesh is made on the first build and shared
                         // by all shards of all later ones. It may be shared because size and
                         // colour are the same for each.
                         static const auto shard = fx::Star(0.5f, kIce);
                         for (int i = 0; i < 6; ++i) {
                             // Six shards, 60 degrees apart on a circle of radius 2.4, each
                             // turning about its own axis.
                             const float a = glm::radians(60.0f * float(i));
                             GameObject* s = fx::Part(fx, "Shard", shard, fx::Glow({1, 1, 1, 1}),
                                                      {2.4f * std::cos(a), -0.2f, 2.4f * std::sin(a)});
                             Motion(*s)->spin = 90;
                         }
                     }};
    looks["龙啸破"] = {
        2.0f,
        false,
        {0.6f, 0.8f, 1, 1},
        {{{0, -4, 2}, 5, 1}, {{0, -4, 4}, 5, 0.6f, 0.5f}},
        [](GameObject& fx) {
            static const auto orb = engine::MeshShapes::Sphere(1.2f, 14, 10, {0.7f, 0.85f, 1, 0.8f});
            // Swells between 0.8 and 1.2 of its size.
            Motion(*fx::Part(fx, "Roar", orb, fx::Glow({1, 1, 1, 1})))->pulse = 0.2f;
            for (int i = 0; i < 3; ++i) {
                GameObject* ring =
                    ShockRing(fx, 1.5f + float(i), {0.6f, 0.8f, 1, 0.9f}, 1.5f, 1.6f, -1.3f * float(i));
                // Replaces the position ShockRing set, to add the step ahead: the rings sit at
                // heights 0, -1.3 and -2.6 and at z 0, 1.2 and 2.4, with radii 1.5, 2.5 and 3.5, a
                // cone widening downwards.
                ring->transform().SetLocalPosition({0, -1.3f * float(i), 1.2f * float(i)});
            }
            // The last ring lies near the height of the strikes, which are at y -4 because this
            // effect plays above its target.
            ShockRing(fx, 4, {0.6f, 0.8f, 1, 0.8f}, 0.6f, 1.8f, -3.9f);
            Emit(fx, Particles({0.8f, 0.9f, 1, 1}, {0.4f, 0.6f, 1, 0}, 0.5f, 5, -2, 0, true, 20, 1.0f), 0, 0,
                 {0, -3.8f, 3});
        }};
    looks["冰霜刺击"] = {
        1.2f, false, kIce, {{{0, 0, 1.5f}, 2.5f, 1.6f}}, [](GameObject& fx) {
            static const auto spike = engine::MeshShapes::Cylinder(0.35f, 0, 2.4f, 6, kIce);
            for (int i = 0; i < 5; ++i) {
                // Five spikes from x -1 to 1 in steps of 0.5, alternating between z 0.8 and 1.2 so
                // they do not form a straight row.
                const float x = -1.0f + 0.5f * float(i);
                GameObject* s = fx::Part(fx, "Spike", spike, fx::Fade({1, 1, 1, 1}),
                                         {x, -0.5f, 0.8f + 0.4f * float(i % 2)});
                // The forward tilt cycles through 55, 63 and 71 degrees, and the roll runs from 15
                // on one side to -15 on the other, which fans the spikes out.
                s->transform().SetLocalEulerAngles({55.0f + 8.0f * float(i % 3), 0, -x * 15});
                auto* m = Motion(*s);
                m->grow = 0.8f;
                // Equals the skill's 1.2 s, so with the default fadeFrom the spikes fade from 0.72
                // s and are gone as the time runs out.
                m->life = 1.2f;
            }
            Emit(fx, Particles({0.9f, 1, 1, 1}, {0.5f, 0.8f, 1, 0}, 0.3f, 4, -5, 0.6f, true, 24, 0.7f), 0, 0,
                 {0, 0, 1.5f});
        }};
    looks["憾地"] = {
        1.5f,
        false,
        {0.8f, 0.6f, 0.35f, 1},
        {{{0, 0, 0}, 4, 1}, {{0, 0, 0}, 5, 0.5f, 0.4f}},
        [](GameObject& fx) {
            // Grows past the radius of 5 that the second strike covers; at that strike's 0.4 s it
            // has reached about 2.8.
            ShockRing(fx, 1.5f, {0.9f, 0.7f, 0.4f, 0.9f}, 2.2f, 1.3f, -0.4f);
            Emit(fx,
                 Particles({0.6f, 0.52f, 0.42f, 0.9f}, {0.7f, 0.65f, 0.55f, 0}, 0.9f, 3, -1, 0.4f, false, 10,
                           1.2f),
                 0.08f, 3.5f, {0, -0.4f, 0});
            static const auto crack = fx::Rock(0.35f, {0.45f, 0.38f, 0.3f, 1}, {0.25f, 0.2f, 0.15f, 1}, 3u);
            for (int i = 0; i < 8; ++i) {
                // Eight stones, 45 degrees apart at radius 3. They have no EffectMotion, so they
                // neither move nor fade and show for as long as the effect does.
                const float a = glm::radians(45.0f * float(i));
                fx::Part(fx, "Rubble", crack, fx::Solid({1, 1, 1, 1}),
                         {3 * std::cos(a), -0.35f, 3 * std::sin(a)});
            }
        }};
    looks["爆裂溅"] = {
        1.5f, false, {1, 0.55f, 0.25f, 1}, {{{0, 0, 0}, 4, 1.2f}}, [](GameObject& fx) {
            static const auto flash = engine::MeshShapes::Sphere(1, 12, 8, {1, 0.7f, 0.3f, 0.9f});
            auto* m = Motion(*fx::Part(fx, "Blast", flash, fx::Glow({1, 1, 1, 1})));
            // The flash grows to 2.8 times its size in 0.6 s and fades from 0.12 s on.
            m->grow = 3;
            m->life = 0.6f;
            m->fadeFrom = 0.2f;
            // Heavy splinters first: opaque sprites thrown fast and pulled down hard. The burst
            // after them glows and has no gravity, so it hangs in the air.
            Emit(fx,
                 Particles({0.5f, 0.42f, 0.34f, 1}, {0.35f, 0.3f, 0.25f, 0}, 0.45f, 8, -12, 0.7f, false, 40,
                           1.2f),
                 0);
            Emit(fx, Particles({1, 0.75f, 0.3f, 1}, {0.8f, 0.2f, 0.05f, 0}, 0.7f, 6, 0, 0.5f, true, 30, 0.7f),
                 0);
            ShockRing(fx, 1, {1, 0.6f, 0.3f, 0.9f}, 3, 0.8f, -0.4f);
        }};
    looks["震地"] = {1.2f,
                     false,
                     {0.85f, 0.7f, 0.45f, 1},
                     {{{0, 0, 0}, 3, 1}, {{0, 0, 0}, 5, 0.6f, 0.3f}},
                     [](GameObject& fx) {
                         // Reaches radius 5 at the end of its 1 s, the area of the second strike.
                         ShockRing(fx, 1, {1, 0.85f, 0.55f, 1}, 4, 1.0f, -0.4f);
                         // A smaller, faster ring behind the first: 0.6 grown by 6 per second
                         // comes to about 4.9 after 1.2 s. It lies 0.05 higher so the two do not
                         // share a plane.
                         ShockRing(fx, 0.6f, {1, 0.7f, 0.4f, 0.8f}, 6, 1.2f, -0.35f);
                         ParticleEffect dust = Particles({0.62f, 0.55f, 0.45f, 0.9f}, {0.7f, 0.65f, 0.58f, 0},
                                                         0.8f, 6, 0.5f, 0.1f, false, 48, 1.1f);
                         // Starts the dust on a ring of 0.8 instead of at one point, so it rolls
                         // outwards with the waves.
                         dust.shape = ParticleShape::Ring;
                         dust.radius = 0.8f;
                         Emit(fx, dust, 0, 0, {0, -0.4f, 0});
                     }};
    looks["潮汐旋击"] = {
        2.0f,
        false,
        {0.3f, 0.6f, 1, 1},
        {{{0, 0, 0}, 3.5f, 0.5f}, {{0, 0, 0}, 3.5f, 0.5f, 0.6f}, {{0, 0, 0}, 3.5f, 0.5f, 1.2f}},
        [](GameObject& fx) {
            // The whirl gets its own parent so that it can be lowered by 0.5 without moving the
            // strikes, which are placed relative to `fx`.
            GameObject* base = GameObject::Create("Tide", &fx.transform());
            base->transform().SetLocalPosition({0, -0.5f, 0});
            fx::BuildWhirl(*base,
                           {{0.2f, 0.5f, 0.95f, 0.6f}, {0.7f, 0.9f, 1, 0.1f}, {0.75f, 0.9f, 1, 0.9f}, 4, 3});
        }};
    looks["毒雾"] = {2.5f,
                     false,
                     {0.4f, 0.85f, 0.25f, 1},
                     {{{0, 0, 0}, 3.5f, 0.6f}, {{0, 0, 0}, 3.5f, 0.6f, 0.8f}, {{0, 0, 0}, 3.5f, 0.6f, 1.6f}},
                     [](GameObject& fx) {
                         fx::Part(fx, "Pool",
                                  fx::Disc(3.5f, {0.3f, 0.75f, 0.15f, 0.5f}, {0.25f, 0.6f, 0.1f, 0}),
                                  fx::Fade({1, 1, 1, 1}), {0, -0.4f, 0});
                         // The spread of 3.2 stays a little inside the strike radius of 3.5, as
                         // the puffs are 1.3 wide at the start and reach over the edge. The three
                         // strikes at 0, 0.8 and 1.6 s add up to 1.8 times the damage for a target
                         // that stays.
                         Emit(fx,
                              Particles({0.4f, 0.85f, 0.2f, 0.5f}, {0.2f, 0.5f, 0.1f, 0}, 1.3f, 0.6f, 0.4f,
                                        0.9f, false, 2, 1.8f),
                              0.05f, 3.2f, {0, -0.3f, 0}, 2);
                     }};
    looks["旋风爪"] = {
        1.0f,
        false,
        {0.9f, 0.95f, 1, 1},
        {{{0, 0, 0.5f}, 2.5f, 1.2f}, {{0, 0, 0.5f}, 2.5f, 0.6f, 0.3f}},
        [](GameObject& fx) {
            GameObject* spin = GameObject::Create("Claws", &fx.transform());
            // Spins the parent, not the slashes, so they keep their tilt and spacing to each
            // other. 900 degrees per second make two and a half turns in the skill's 1 s.
            Motion(*spin)->spin = 900;
            for (int i = 0; i < 3; ++i) {
                GameObject* arc =
                    fx::Part(*spin, "Slash",
                             fx::Ring(1.6f + 0.2f * float(i), 1.8f + 0.2f * float(i), {1, 1, 1, 0.9f}, 12),
                             fx::Glow({0.85f, 0.95f, 1, 1}), {0, 0.3f * float(i) - 0.3f, 0});
                arc->transform().SetLocalEulerAngles({8.0f * float(i), 40.0f * float(i), 0});
            }
        }};
    looks["月影斩"] = {
        1.0f, false, {0.75f, 0.8f, 1, 1}, {{{0, 0, 1.5f}, 3, 1.5f}}, [](GameObject& fx) {
            GameObject* moon = fx::Part(fx, "Crescent", fx::Ring(2.4f, 3.0f, {0.85f, 0.9f, 1, 0.95f}, 40),
                                        fx::Glow({1, 1, 1, 1}), {0, 0, -0.5f});
            moon->transform().SetLocalEulerAngles({0, 0, 20});
            auto* m = Motion(*moon);
            // Outer radius 3 grows to 4.5 over the second, while the strike keeps its radius of 3.
            m->grow = 0.5f;
            m->life = 1.0f;
            Emit(fx, Particles({0.8f, 0.85f, 1, 1}, {0.4f, 0.4f, 0.9f, 0}, 0.3f, 3, 0, 0.2f, true, 30, 0.6f),
                 0, 0, {0, 0, 2});
        }};
    looks["雷霆咆哮"] = {
        1.5f,
        false,
        {1, 0.95f, 0.4f, 1},
        {{{0, 0, 1}, 3, 1}, {{0, 0, 3}, 3, 0.8f, 0.3f}},
        [](GameObject& fx) {
            for (int i = 0; i < 4; ++i) {
                GameObject* bolt =
                    fx::Part(fx, "Bolt", fx::Bolt(7, 0.25f, {1, 0.95f, 0.6f, 1}, 11u + unsigned(i)),
                             fx::Glow({0.9f, 0.9f, 1, 1}),
                             {1.2f * float(i % 2 ? 1 : -1), -0.5f, 0.8f + 1.0f * float(i)});
                auto* m = Motion(*bolt);
                m->life = 0.8f;
                // Full brightness lasts just 0.16 s, then the bolt dies away until 0.8 s.
                m->fadeFrom = 0.2f;
            }
            Emit(fx, Particles({1, 1, 0.7f, 1}, {0.6f, 0.6f, 1, 0}, 0.4f, 5, -4, 0.5f, true, 30, 0.6f), 0, 0,
                 {0, -0.4f, 2});
        }};
    looks["九尾狐火"] = {
        2.0f,
        false,
        {0.35f, 0.55f, 1, 1},
        {{{0, 0, 2}, 3.5f, 1}, {{0, 0, 4}, 3.5f, 1, 0.5f}},
        [](GameObject& fx) {
            GameObject* ring = GameObject::Create("FoxFire", &fx.transform());
            ring->transform().SetLocalPosition({0, 0, 2.5f});
            // Carries the wisps round together, 480 degrees in the skill's 2 s. The pulse needs a
            // motion of its own on each wisp, as it scales about that wisp's centre.
            Motion(*ring)->spin = 240;
            static const auto flame = engine::MeshShapes::Sphere(0.45f, 10, 8, {0.45f, 0.65f, 1, 0.9f});
            for (int i = 0; i < 9; ++i) {
                const float a = glm::radians(40.0f * float(i));
                // Nine wisps 40 degrees apart. The height repeats every third one, at 0, 0.26 and
                // -0.26, so the circle waves three times.
                GameObject* f = fx::Part(*ring, "Wisp", flame, fx::Glow({1, 1, 1, 1}),
                                         {2.2f * std::cos(a), 0.3f * std::sin(a * 3), 2.2f * std::sin(a)});
                Motion(*f)->pulse = 0.25f;
                // Attached to the wisp itself, so the sparks start wherever the turning ring has
                // carried it.
                Emit(*f,
                     Particles({0.5f, 0.7f, 1, 1}, {0.3f, 0.2f, 1, 0}, 0.4f, 0.8f, 2, 0.8f, true, 1, 0.6f),
                     0.06f);
            }
        }};
    return looks;
}

// The alpha is forced to 1 because a skill's colour may be translucent: kIce has 0.9.
engine::PicturePtr Icon(glm::vec4 color) {
    return engine::Picture::Gradient(128, 128, glm::vec4(glm::vec3(color) * 1.1f, 1),
                                     glm::vec4(glm::vec3(color) * 0.45f, 1), 64);
}

}  // namespace

void RegisterSkillPrefabs() {
    // Shared by all registered functions, which keep the map alive after this call returns;
    // capturing it by value would copy every entry for each skill.
    const auto looks = std::make_shared<const std::map<std::string, SkillLook>>(Looks());
    for (const SkillInfo& info : SkillTable::Instance().skillInfos) {
        // Fails at start-up instead of when the skill is first used, and lets the builder call
        // `at` without a check. Rows before the failing one stay registered.
        if (!looks->count(info.skillName))
            throw TableError("SkillTable", info.skillName, "skillTemplate",
                             "no skill object for \"" + info.skillTemplate + "\"");
        const std::string name = info.skillName;
        engine::Prefabs::Register(info.skillTemplate, [looks, name](engine::Transform* parent) {
            const SkillLook& look = looks->at(name);
            // The root stays active and only its child is hidden, so the Skill component is on an
            // active object while the effect waits.
            GameObject* root = GameObject::Create(name);
            if (parent) root->transform().SetParent(parent, false);
            GameObject* fx = GameObject::Create("SkillInstance", &root->transform());
            // Built hidden: its damage parts strike each time it is shown, never while it is made.
            fx->SetActive(false);
            look.build(*fx);
            for (const Strike& s : look.strikes) {
                GameObject* part = GameObject::Create("SkillDamage", &fx->transform());
                // Relative to the effect object, so a strike moves and turns with the shapes.
                part->transform().SetLocalPosition(s.at);
                auto* d = part->AddComponent<SkillDamage>();
                d->SkillArea = s.radius;
                d->damageRate = s.rate;
                // Derived from the delay, so the flag and the time cannot disagree.
                d->isDelay = s.delay > 0;
                d->delayTime = s.delay;
            }
            auto* skill = root->AddComponent<Skill>();
            skill->SkillInstance = fx;
            skill->SkillName = name;
            skill->SkillImg = Icon(look.icon);
            skill->SkillCD = look.seconds;
            skill->isFollow = look.follow;
            return root;
        });
    }
}
