/*
 * Keeps an object's Transform and its agent in the crowd in step with each other. OnEnable adds
 * the agent to the world; after that BeforeStep turns a hand-made move into a warp, the crowd
 * moves, and AfterStep writes the new pose back. The position and transform version stored by
 * WritePosition tell the agent's own writes from those of others. `_system` is null while
 * disabled: setters then just store their value, and OnEnable hands the stored settings to the
 * world.
 */
#include "platform/nav/NavMeshAgent.h"

#include <cmath>

#include "platform/nav/NavSystem.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"

namespace engine {
namespace {

constexpr float kTurnSpeedThreshold = 0.1f;  // slower than this the agent keeps its heading
// World units. Smaller differences count as rounding in the transform and not as a move.
constexpr float kMovedByHand = 1e-3f;

// Heading around the Y axis in degrees: +Z is 0 and +X is 90.
float YawOf(glm::vec3 v) { return glm::degrees(std::atan2(v.x, v.z)); }

// Shortest signed turn, between -180 and 180. From 350 to 10 the raw difference is -340, which
// becomes +20.
float DeltaAngle(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

}  // namespace

// Replaces the whole settings struct in the world, so `_settings` must already hold the new value.
void NavMeshAgent::PushSettings() {
    if (!_system) return;
    Wake();
    if (NavAgentSettings* s = _system->world().settings(_id)) *s = _settings;
}

void NavMeshAgent::SetSpeed(float speed) {
    _settings.speed = speed;
    PushSettings();
}
void NavMeshAgent::SetAcceleration(float acceleration) {
    _settings.acceleration = acceleration;
    PushSettings();
}
void NavMeshAgent::SetAngularSpeed(float degreesPerSecond) {
    _settings.angularSpeed = degreesPerSecond;
    PushSettings();
}
void NavMeshAgent::SetStoppingDistance(float distance) {
    _settings.stoppingDistance = distance;
    PushSettings();
}
void NavMeshAgent::SetRadius(float radius) {
    _settings.radius = radius;
    PushSettings();
}
void NavMeshAgent::SetHeight(float height) {
    _settings.height = height;
    PushSettings();
}
void NavMeshAgent::SetBaseOffset(float offset) {
    _settings.baseOffset = offset;
    PushSettings();
}

bool NavMeshAgent::SetDestination(glm::vec3 target) {
    if (!_system) return false;
    Wake();
    return _system->world().SetDestination(_id, target);
}

glm::vec3 NavMeshAgent::destination() const {
    return _system ? _system->world().destination(_id) : transform().position();
}

void NavMeshAgent::ResetPath() {
    if (_system) _system->world().ResetPath(_id);
}

void NavMeshAgent::SetStopped(bool stopped) {
    _stopped = stopped;
    if (!_system) return;
    // Stopping cannot set a resting agent in motion, so only a release wakes it.
    if (!stopped) Wake();
    _system->world().SetStopped(_id, stopped);
}

bool NavMeshAgent::hasPath() const { return _system && _system->world().hasPath(_id); }
bool NavMeshAgent::pathPending() const { return _system && _system->world().pathPending(_id); }
float NavMeshAgent::remainingDistance() const {
    return _system ? _system->world().remainingDistance(_id) : 0.0f;
}
bool NavMeshAgent::isOnNavMesh() const { return _system && _system->world().isOnNavMesh(_id); }
glm::vec3 NavMeshAgent::velocity() const {
    return _system ? _system->world().velocity(_id) : glm::vec3(0.0f);
}

void NavMeshAgent::SetVelocity(glm::vec3 velocity) {
    if (!_system) return;
    Wake();
    _system->world().SetVelocity(_id, velocity);
}

bool NavMeshAgent::Warp(glm::vec3 position) {
    if (!_system) {
        // `position` is a point on the surface, so the base offset is added here just as
        // WritePosition does.
        transform().SetPosition(position + glm::vec3(0, _settings.baseOffset, 0));
        return false;
    }
    Wake();
    const bool onMesh = _system->world().Warp(_id, position);
    // Written at once and also after an off-mesh warp, so the next BeforeStep does not take the
    // change for a hand-made move.
    WritePosition();
    return onMesh;
}

void NavMeshAgent::OnEnable() {
    _system = &NavSystem::Of(Engine::Current());
    const glm::vec3 feet = transform().position() - glm::vec3(0, _settings.baseOffset, 0);
    _id = _system->world().AddAgent(feet, _settings);
    // Applies a stop that was requested while the agent was disabled.
    _system->world().SetStopped(_id, _stopped);
    _system->Register(*this);
    // Forgets what was written before the last disable; otherwise BeforeStep would compare the
    // object with an outdated position.
    _hasWritten = false;
    if (_system->world().isOnNavMesh(_id)) WritePosition();
}

void NavMeshAgent::OnDisable() {
    if (!_system) return;
    _system->world().RemoveAgent(_id);
    _system->Unregister(*this);
    _system = nullptr;
    _id = {};
}

void NavMeshAgent::WritePosition() { WritePosition(_system->world().position(_id)); }

void NavMeshAgent::WritePosition(glm::vec3 surface) {
    const glm::vec3 p = surface + glm::vec3(0, _settings.baseOffset, 0);
    Transform& t = transform();
    t.SetPosition(p);
    // Read back because a parent transform can round the value. BeforeStep compares the object
    // with this one, AfterStep compares the crowd's pose with `_writtenPose`.
    _written = t.position();
    _writtenPose = p;
    // Must be read after SetPosition, or the agent's own write would look like a change by someone
    // else.
    _writtenVersion = t.version();
    _hasWritten = true;
}

void NavMeshAgent::BeforeStep() {
    _untouched = false;
    if (!_hasWritten) return;
    const Transform& t = transform();
    const unsigned version = t.version();
    if (version == _writtenVersion) {  // nothing changed it since the agent wrote it
        _untouched = true;
        return;
    }
    const glm::vec3 now = t.position();
    // A drift of 0.0005 is no warp, but it leaves `_untouched` false, so AfterStep puts the object
    // back in place. A move of 0.01 warps the agent.
    if (glm::distance(now, _written) > kMovedByHand) {
        _system->world().Warp(_id, now - glm::vec3(0, _settings.baseOffset, 0));
        _written = now;  // an off-mesh warp leaves the object where it was put
    }
    // Turned, or a parent moved, but still where the agent put it: nothing to write back unless the
    // agent moves.
    if (now == _written) {
        // Adopting the new version lets the next step take the quick exit above.
        _writtenVersion = version;
        _untouched = true;
    }
}

void NavMeshAgent::OnTransformChanged() { Wake(); }

void NavMeshAgent::Wake() {
    // Acts only on a resting agent, and `_woken` keeps several calls from queueing it twice.
    if (!_resting || _woken) return;
    _woken = true;
    _system->Woken(*this);
}

bool NavMeshAgent::AfterStep(float dt) {
    glm::vec3 surface, v;
    if (!_system->world().Pose(_id, surface, v)) return false;
    // Most agents of a big world stand still (parked far from the player): an unchanged pose is not
    // written again, sparing the transform's watchers (its colliders) the move. (Nothing but the
    // crowd runs between BeforeStep and here.)
    if (!_untouched || surface + glm::vec3(0, _settings.baseOffset, 0) != _writtenPose) {
        WritePosition(surface);
    } else if (v == glm::vec3(0.0f)) {
        // Still, unmoved and with nothing to write: it may rest once the crowd has parked it too.
        return _system->world().isParked(_id);
    }
    if (!_updateRotation) return false;
    if (v.x * v.x + v.z * v.z < kTurnSpeedThreshold * kTurnSpeedThreshold) return false;
    Transform& t = transform();
    const glm::quat rotation = t.rotation();
    const float delta = DeltaAngle(YawOf(rotation * glm::vec3(0, 0, 1)), YawOf(v));
    // Limits the turn per step: at 120 degrees per second and dt = 0.02 that is 2.4 degrees, so a
    // delta of -20 turns by -2.4.
    const float maxTurn = _settings.angularSpeed * dt;
    const float turn = std::fabs(delta) <= maxTurn ? delta : std::copysign(maxTurn, delta);
    // Multiplying from the left turns around the world's Y axis and keeps any tilt of the object.
    t.SetRotation(glm::angleAxis(glm::radians(turn), glm::vec3(0, 1, 0)) * rotation);
    return false;
}

}  // namespace engine
