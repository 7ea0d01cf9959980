#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

namespace engine {

// Handle of one collider in a PhysicsWorld. Generation-checked: a destroyed collider's handle never
// matches a later one that reuses its slot.
struct ColliderId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 = no collider

    bool valid() const { return generation != 0; }
    explicit operator bool() const { return valid(); }
    bool operator==(const ColliderId&) const = default;
};

enum class ShapeType { Box, Sphere, Capsule, Heightfield };

// Shape of a collider, in the local space of its object (Unity conventions):
// - Box: `size` is the full edge length on each axis.
// - Sphere: `radius`.
// - Capsule: `radius`, `height` (total, caps included, never below 2 * radius), `direction` 0 x, 1 y, 2 z.
// - Heightfield: `heights` row-major, heights[z * samplesX + x], in metres above the object's position;
//   the grid spans `terrainSize.x` by `terrainSize.z` metres from the object's position towards +x and +z.
//   The heights are shared, not copied: the world keeps the vector alive as long as the collider.
// `center` offsets the shape from the object's position (rotated and scaled with the object).
// `scale` is the object's scale: boxes scale per axis, spheres by the largest axis, capsules' radius by
// the largest of the two cross axes. Heightfields ignore rotation and scale.
struct ShapeDesc {
    ShapeType type = ShapeType::Box;
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
    std::shared_ptr<const std::vector<float>> heights;
    int samplesX = 0;
    int samplesZ = 0;
    glm::vec3 terrainSize{0.0f};
    glm::vec3 scale{1.0f};
};

// How a collider moves.
// - Static: placed by SetPose (by the game's transform); never moved by the simulation.
// - Kinematic: like Static, but pushes dynamic bodies with the velocity of its pose changes.
// - Dynamic: moved by the simulation (gravity, contacts); SetPose teleports it.
// - Mover: a character mover's capsule; moved only by CharacterMover (sweeps), seen by the rest of the
//   world like a kinematic body.
enum class Motion { Static, Kinematic, Dynamic, Mover };

struct ColliderDesc {
    ShapeDesc shape;
    int layer = 0;
    bool isTrigger = false;
    bool enabled = true;
    Motion motion = Motion::Static;
    float mass = 1.0f;         // Dynamic only
    bool useGravity = true;    // Dynamic only
    glm::vec3 position{0.0f};  // the object's world position (not the shape's centre)
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    void* owner = nullptr;  // opaque back-pointer for the caller (the engine's Collider component)
};

// A touching trigger pair changed state during a physics step (or a collider left).
// `a` and `b` are the two colliders (at least one is a trigger), `a` created before `b`.
enum class TriggerPhase { Enter, Stay, Exit };
struct TriggerEvent {
    TriggerPhase phase = TriggerPhase::Enter;
    ColliderId a;
    ColliderId b;
    void* ownerA = nullptr;
    void* ownerB = nullptr;
};

// Whether a query sees trigger volumes.
enum class QueryTriggers { Ignore, Collide };

// What a ray or sweep hit. `distance` is along the ray (metres); for a sweep it is the distance the
// shape travelled before touching.
struct PhysicsHit {
    ColliderId collider;
    void* owner = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;
};

}  // namespace engine
