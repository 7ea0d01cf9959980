#pragma once
// The navigation agent of a monster or boss: walks its object over the navigation mesh toward a
// destination, avoiding other agents (see NavWorld for paths, arrival and braking).
//
// Contract
// - While enabled and active the agent is in the crowd: placed where its object stands (minus the
//   base offset) when the mesh is within reach there, otherwise off the mesh (isOnNavMesh false; it
//   then ignores destinations until a Warp lands it). Disabling removes it and drops its path.
// - Each physics step (after the simulation) the agent owns its object's position: surface point +
//   (0, baseOffset, 0). Moving the object by hand while the agent is enabled counts as a Warp to
//   the new spot.
// - Settings may be changed at any time, also while disabled; they take effect at the next step.
// - An agent parked by the crowd whose object nobody moves rests: the physics step passes it by
//   until its transform (or an ancestor) changes or a call on the agent may move it.
// - Units: world units, seconds, degrees.
#include <glm/glm.hpp>

#include "platform/nav/NavWorld.h"
#include "platform/object/Component.h"
#include "platform/object/Transform.h"

namespace engine {

class NavSystem;

class NavMeshAgent : public Component, private TransformWatcher {
  public:
    NavMeshAgent() = default;
    explicit NavMeshAgent(const NavAgentSettings& settings) : _settings(settings) {}

    // Steering.
    float speed() const { return _settings.speed; }
    void SetSpeed(float speed);
    float acceleration() const { return _settings.acceleration; }
    void SetAcceleration(float acceleration);
    float angularSpeed() const { return _settings.angularSpeed; }
    void SetAngularSpeed(float degreesPerSecond);
    float stoppingDistance() const { return _settings.stoppingDistance; }
    void SetStoppingDistance(float distance);
    float radius() const { return _settings.radius; }
    void SetRadius(float radius);
    float height() const { return _settings.height; }
    void SetHeight(float height);
    // Height of the object above the mesh surface (flyers raise and lower it at run time).
    float baseOffset() const { return _settings.baseOffset; }
    void SetBaseOffset(float offset);
    bool updateRotation() const { return _updateRotation; }
    void SetUpdateRotation(bool update) { _updateRotation = update; }

    // Paths. SetDestination is false when the agent is disabled or off the mesh, or no mesh is near
    // the target (the old path then stays).
    bool SetDestination(glm::vec3 target);
    glm::vec3 destination() const;
    void ResetPath();
    bool isStopped() const { return _stopped; }
    void SetStopped(bool stopped);  // a stopped agent keeps its path and holds still
    bool hasPath() const;
    bool pathPending() const;
    float remainingDistance() const;
    bool isOnNavMesh() const;

    glm::vec3 velocity() const;
    void SetVelocity(glm::vec3 velocity);

    // Moves the agent (and its object) to the mesh point nearest `position` at once and drops the
    // path. False when nothing of the mesh is within reach: the object is moved there anyway and the
    // agent is off the mesh. A disabled agent only moves its object (false).
    bool Warp(glm::vec3 position);

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class NavSystem;
    void PushSettings();
    void BeforeStep();         // picks up a hand-made move of the object
    bool AfterStep(float dt);  // writes the object's pose; true when the agent may rest
    void OnTransformChanged() override;
    void Wake();
    void WritePosition();
    void WritePosition(glm::vec3 surface);

    NavAgentSettings _settings;
    bool _updateRotation = true;
    bool _stopped = false;
    NavSystem* _system = nullptr;  // set while enabled
    NavAgentId _id;
    glm::vec3 _written{0.0f};      // object position written last (as the transform reads it back)
    glm::vec3 _writtenPose{0.0f};  // the position the agent gave it
    unsigned _writtenVersion = 0;  // the transform's version then, or once seen unmoved since
    bool _hasWritten = false;
    bool _untouched = false;  // this step's BeforeStep found the object where the agent put it
    bool _resting = false;    // passed by the physics step, watching its transform
    bool _woken = false;      // queued to be stepped again
};

}  // namespace engine
