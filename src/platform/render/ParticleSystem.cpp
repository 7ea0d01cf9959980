/*
 * Spawns and moves short-lived sprites on the CPU. Play() creates burst and ring particles at
 * once, while a trail becomes an emitter that Update() drains over time. Both go through Spawn(),
 * which draws from one shared random sequence, so adding or removing a draw changes every later
 * particle. Update() emits first, then moves and expires the particles.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

ParticleEffect ParticleEffect::Preset(std::string_view name) {
    // An unknown name matches no branch and returns the default white burst.
    ParticleEffect e;
    if (name == "Blood") {
        e.count = 40;
        e.speed = 5;
        e.lifetime = 0.7f;
        e.size = 0.18f;
        e.endSize = 0.08f;
        e.upward = 0.6f;
        e.startColor = {0.75f, 0.02f, 0.02f, 1};
        e.endColor = {0.35f, 0, 0, 0};
    } else if (name == "LevelUp") {
        e.shape = ParticleShape::Ring;
        e.count = 60;
        e.speed = 3;
        e.lifetime = 1.2f;
        e.size = 0.3f;
        e.endSize = 0.1f;
        // Positive gravity accelerates upward, so the ring keeps rising; Blood keeps the default
        // downward pull.
        e.gravity = 2.5f;
        e.drag = 0.8f;
        e.radius = 0.6f;
        e.additive = true;
        e.startColor = {1, 0.85f, 0.25f, 1};
        e.endColor = {1, 0.6f, 0.1f, 0};
    } else if (name == "Evolution") {
        e.shape = ParticleShape::Ring;
        e.count = 120;
        e.speed = 6;
        e.lifetime = 1.8f;
        e.size = 0.45f;
        e.endSize = 0.1f;
        e.gravity = 3.5f;
        e.drag = 0.6f;
        e.radius = 1.0f;
        e.additive = true;
        e.startColor = {0.6f, 0.9f, 1, 1};
        e.endColor = {0.7f, 0.3f, 1, 0};
    } else if (name == "Hatching") {
        e.count = 50;
        e.speed = 3.5f;
        e.lifetime = 1.0f;
        e.size = 0.22f;
        e.endSize = 0.12f;
        e.upward = 0.8f;
        e.gravity = -6;
        e.startColor = {1, 0.97f, 0.85f, 1};
        e.endColor = {1, 0.9f, 0.6f, 0};
    }
    return e;
}

glm::vec4 Particle::color() const {
    return glm::mix(startColor, endColor, std::clamp(age / lifetime, 0.f, 1.f));
}
float Particle::currentSize() const { return glm::mix(size, endSize, std::clamp(age / lifetime, 0.f, 1.f)); }

// A zero state would stay zero through every shift and XOR, so seed 0 becomes 1.
ParticleSystem::ParticleSystem(std::uint32_t seed) : _rng(seed ? seed : 1) {}

// Xorshift step; the low 24 bits, which a float holds exactly, are scaled to 0..1 with both ends
// possible.
float ParticleSystem::Random01() {
    _rng ^= _rng << 13;
    _rng ^= _rng >> 17;
    _rng ^= _rng << 5;
    return float(_rng & 0xFFFFFF) / float(0xFFFFFF);
}

void ParticleSystem::Spawn(const ParticleEffect& e, glm::vec3 at, float scale, int index, int total) {
    Particle p;
    // The factor runs from 0.7 to 1.3, so a 1.2 second effect gives lifetimes of 0.84 to 1.56
    // seconds.
    p.lifetime = e.lifetime * (0.7f + 0.6f * Random01());
    p.size = e.size * scale;
    p.endSize = e.endSize * scale;
    p.startColor = e.startColor;
    p.endColor = e.endColor;
    p.gravity = e.gravity;
    p.drag = e.drag;
    p.additive = e.additive;
    p.position = at;
    switch (e.shape) {
        case ParticleShape::Burst: {
            // `z` is the vertical part and goes into y below. An even height plus an even angle
            // spreads directions evenly over the sphere; `upward` blends the range -1..1 towards
            // 0..1, so 0.6 gives a lowest value of -0.4.
            const float z = glm::mix(Random01() * 2 - 1, Random01(), e.upward);
            const float a = Random01() * 6.2831853f;
            // The clamp keeps rounding from putting a negative number under the root.
            const float r = std::sqrt(std::max(0.0f, 1 - z * z));
            p.velocity =
                glm::vec3(r * std::cos(a), z, r * std::sin(a)) * e.speed * scale * (0.5f + Random01());
            break;
        }
        case ParticleShape::Trail:
            p.position += (glm::vec3(Random01(), Random01(), Random01()) - 0.5f) * 0.2f * scale;
            p.velocity = glm::vec3(Random01() - 0.5f, Random01(), Random01() - 0.5f) * e.speed * 0.2f * scale;
            break;
        case ParticleShape::Ring: {
            // Each particle gets its own slice of the circle and a random place in the first half
            // of it. With 60 particles a slice is 6 degrees and the shift at most 3, so the ring
            // stays even.
            const float a = 6.2831853f * (float(index) + Random01() * 0.5f) / float(std::max(1, total));
            const glm::vec3 dir(std::cos(a), 0, std::sin(a));
            p.position += dir * e.radius * scale;
            p.velocity = dir * e.speed * scale + glm::vec3(0, 0.3f * e.speed * Random01(), 0);
            break;
        }
    }
    _particles.push_back(p);
}

int ParticleSystem::Play(const ParticleEffect& effect, glm::vec3 position, float scale) {
    const int id = _nextId++;
    // Halving rounds down, so the minimum of 1 keeps a one-particle effect visible.
    const int count = _reduced ? std::max(1, effect.count / 2) : effect.count;
    if (effect.shape == ParticleShape::Trail) {
        _emitters.push_back({id, effect, position, scale, effect.duration, 0});
        // For a trail the count is a rate per second, so reduced mode halves the rate and not the
        // duration.
        _emitters.back().effect.count = count;
    } else {
        for (int i = 0; i < count; ++i) Spawn(effect, position, scale, i, count);
    }
    return id;
}

void ParticleSystem::MoveEmitter(int id, glm::vec3 position) {
    for (auto& e : _emitters)
        if (e.id == id) e.position = position;
}

// Only the emitter goes; particles already in the air live out their time.
void ParticleSystem::Stop(int id) {
    _emitters.erase(
        std::remove_if(_emitters.begin(), _emitters.end(), [id](const Emitter& e) { return e.id == id; }),
        _emitters.end());
}

void ParticleSystem::Update(float dt) {
    for (auto& em : _emitters) {
        // Capped at the time left, so a long frame does not emit past the end of the trail.
        const float step = std::min(dt, em.remaining);
        em.remaining -= dt;
        // Fractions carry over to the next frame: 30 per second over 0.05 seconds adds 1.5, which
        // spawns one particle and keeps 0.5.
        em.carry += step * float(em.effect.count);
        while (em.carry >= 1) {
            em.carry -= 1;
            Spawn(em.effect, em.position, em.scale, 0, 1);
        }
    }
    _emitters.erase(
        std::remove_if(_emitters.begin(), _emitters.end(), [](const Emitter& e) { return e.remaining <= 0; }),
        _emitters.end());
    for (auto& p : _particles) {
        p.age += dt;
        p.velocity.y += p.gravity * dt;
        // The clamp stops a long frame from reversing the motion: drag 1.5 with dt 1 would give a
        // factor of -0.5.
        p.velocity *= std::max(0.0f, 1 - p.drag * dt);
        p.position += p.velocity * dt;
    }
    _particles.erase(std::remove_if(_particles.begin(), _particles.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     _particles.end());
}

// _nextId keeps counting, so an id from before the clear cannot match a later emitter.
void ParticleSystem::Clear() {
    _particles.clear();
    _emitters.clear();
}

}  // namespace engine
