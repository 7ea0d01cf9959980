#pragma once
// Simple particle effects: bursts, trails and rings of soft round sprites, simulated on the CPU.
//
// Shapes
// - Burst: `count` particles at once from the emitter, in random directions (upward-biased by
//   `upward`), slowed by drag and pulled by gravity (blood, hatching shell bits).
// - Trail: emits `count` particles per second for `duration` seconds from the emitter's current
//   position (MoveEmitter follows a moving object), drifting slowly.
// - Ring: `count` particles in a horizontal ring of `radius` that expands at `speed` and rises
//   (level-up and evolution shock rings).
// Presets() names: "Blood", "LevelUp", "Evolution", "Hatching". Seeded, so a run replays exactly.
#include <cstdint>
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

namespace engine {

enum class ParticleShape : std::uint8_t { Burst, Trail, Ring };

struct ParticleEffect {
    ParticleShape shape = ParticleShape::Burst;
    int count = 30;
    float speed = 4;     // world units per second
    float lifetime = 1;  // seconds per particle (randomised +-30%)
    float size = 0.2f;   // sprite diameter, world units; shrinks to endSize
    float endSize = 0.05f;
    float gravity = -9.8f;
    float drag = 1.5f;    // fraction of velocity lost per second
    float upward = 0.5f;  // Burst: 0 round, 1 all upward
    float radius = 0.5f;  // Ring start radius
    float duration = 1;   // Trail emission time
    glm::vec4 startColor{1, 1, 1, 1};
    glm::vec4 endColor{1, 1, 1, 0};
    bool additive = false;

    static ParticleEffect Preset(std::string_view name);
};

struct Particle {
    glm::vec3 position{0}, velocity{0};
    float age = 0, lifetime = 1;
    float size = 0.1f, endSize = 0.05f;
    glm::vec4 startColor{1}, endColor{1};
    float gravity = 0, drag = 0;
    bool additive = false;
    glm::vec4 color() const;
    float currentSize() const;
};

class ParticleSystem {
  public:
    explicit ParticleSystem(std::uint32_t seed = 1);
    // Starts an effect; returns its emitter id (for trails; bursts and rings emit at once).
    int Play(const ParticleEffect& effect, glm::vec3 position, float scale = 1);
    void MoveEmitter(int id, glm::vec3 position);
    void Stop(int id);
    void Update(float deltaTime);
    void Clear();
    const std::vector<Particle>& particles() const { return _particles; }
    // Halves what new effects emit (the low quality level).
    void SetReduced(bool reduced) { _reduced = reduced; }

  private:
    struct Emitter {
        int id;
        ParticleEffect effect;
        glm::vec3 position;
        float scale, remaining, carry;
    };
    float Random01();
    void Spawn(const ParticleEffect& e, glm::vec3 at, float scale, int index, int total);
    std::vector<Particle> _particles;
    std::vector<Emitter> _emitters;
    std::uint32_t _rng;
    int _nextId = 1;
    bool _reduced = false;
};

}  // namespace engine
