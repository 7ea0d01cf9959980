#pragma once
// The agents walking a navigation mesh, moved together by one crowd (DetourCrowd): they follow their
// paths, avoid each other and stay on the mesh surface.
//
// Contract
// - Agents are named by NavAgentId handles (index + generation); a removed agent's handle reads as
//   absent (Contains() false; getters return neutral values, setters do nothing).
// - Positions here are surface points on the mesh; whoever shows the agent adds its base offset.
// - An agent is on the mesh (in the crowd) or off it. It is placed on the mesh when added, warped or
//   when the mesh changes, if the mesh lies within reach of the point (kPlaceReach horizontally,
//   kPlaceReachUp vertically); otherwise it stays off the mesh, does not move and refuses
//   destinations until a later Warp lands it.
// - Step(dt) advances every agent by dt seconds (dt must be above zero; other values are ignored).
//   Paths requested by SetDestination are found during Step (pathPending until then). A destination
//   farther than 48 units is planned at once inside SetDestination (one search over the route) and
//   walked leg by leg, so the crowd only ever follows a short corridor.
// - Arrival: the path ends (hasPath and pathPending read false, the agent brakes to a stop) once its
//   remaining distance is within the stopping distance plus 0.1 units, or within that plus the agent's
//   radius while the agent has come to rest (the crowd keeps agents a radius from the mesh edge and
//   from each other, so an end on the edge or taken by another agent is reached that way). Agents
//   brake ahead of the stopping point at their acceleration.
// - Parking: an agent that has been stopped and at rest (below 0.01 units/s) for 2 s, with no path
//   pending, leaves the crowd and costs nothing per step; it keeps its position, settings,
//   destination and path. Every getter answers for it as before (position held, velocity zero,
//   isOnNavMesh true, hasPath and remainingDistance as when it parked, pathPending false), but it is
//   no longer an obstacle for other agents and is not pushed by them. It rejoins the crowd where it
//   stands, with its path as it was, when resumed (SetStopped(false)), given a destination or a
//   velocity other than zero; Warp and a mesh swap place it afresh like any agent.
// - Main thread only. The world keeps its mesh alive (shared_ptr).
#include <cstdint>
#include <glm/glm.hpp>
#include <limits>
#include <memory>
#include <vector>

#include "platform/nav/NavMesh.h"

namespace engine {

struct NavAgentId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0: no agent
    explicit operator bool() const { return generation != 0; }
    bool operator==(const NavAgentId&) const = default;
};

// What the game sets on an agent (all in world units, seconds, degrees). Changes take effect at the
// next Step.
struct NavAgentSettings {
    float speed = 3.5f;             // top speed along the path
    float acceleration = 8.0f;      // speeding up and braking
    float angularSpeed = 120.0f;    // turn rate of the object facing its velocity, degrees per second
    float stoppingDistance = 0.0f;  // the path ends this far before the destination
    float radius = 0.5f;            // for avoiding other agents
    float height = 2.0f;
    float baseOffset = 0.0f;  // height of the object above the surface point (not used by the crowd)
};

class NavWorld {
  public:
    static constexpr float kPlaceReach = 2.0f;
    static constexpr float kPlaceReachUp = 3.0f;
    static constexpr float kDestinationReach = 5.0f;     // a destination off the mesh snaps this far
    static constexpr float kDestinationReachUp = 12.0f;  // (flying bosses aim at points in the air)
    static constexpr float kArriveTolerance = 0.1f;

    // `capacity` agents to start with; the crowd grows when more are added.
    explicit NavWorld(std::shared_ptr<const NavMesh> mesh = nullptr, int capacity = 128);
    ~NavWorld();
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    // Swaps the mesh (scene change). Every agent is placed again at its position and loses its path.
    void SetMesh(std::shared_ptr<const NavMesh> mesh);
    const std::shared_ptr<const NavMesh>& mesh() const { return _mesh; }

    NavAgentId AddAgent(glm::vec3 position, const NavAgentSettings& settings = {});
    void RemoveAgent(NavAgentId id);
    bool Contains(NavAgentId id) const;
    int agentCount() const { return _liveAgents; }
    // Agents the crowd itself is moving (those on the mesh and not parked); for checks and diagnostics.
    int crowdCount() const;

    // Null for an absent agent. Edit freely; the crowd picks changes up at the next Step.
    NavAgentSettings* settings(NavAgentId id);
    const NavAgentSettings* settings(NavAgentId id) const;

    // Sets the destination (snapped to the nearest mesh point within kDestinationReach). False when
    // the agent is absent or off the mesh, or no mesh is near the point; the old path then stays.
    bool SetDestination(NavAgentId id, glm::vec3 target);
    // The snapped destination last set (the agent's position when none was set).
    glm::vec3 destination(NavAgentId id) const;
    // Drops the path; the agent brakes to a stop.
    void ResetPath(NavAgentId id);

    // A stopped agent keeps its path but holds still (braking at its acceleration) until resumed;
    // after a while at rest it is parked (see above).
    void SetStopped(NavAgentId id, bool stopped);
    bool isStopped(NavAgentId id) const;

    // Moves the agent to the mesh point nearest `position` at once and drops its path. Off the mesh
    // (nothing within reach) it is put at `position`, off the mesh, and false is returned.
    bool Warp(NavAgentId id, glm::vec3 position);

    glm::vec3 position(NavAgentId id) const;
    glm::vec3 velocity(NavAgentId id) const;
    // Overrides the current velocity (zero stops the agent dead); the crowd steers on from it. A
    // parked agent rejoins the crowd for any velocity but zero.
    void SetVelocity(NavAgentId id, glm::vec3 velocity);

    bool isOnNavMesh(NavAgentId id) const;
    // isOnNavMesh, position and velocity in one look-up (for whoever shows every agent each step).
    bool Pose(NavAgentId id, glm::vec3& position, glm::vec3& velocity) const;
    // Out of the crowd, at rest (see Parking): it stays where it is until a call on it changes that.
    bool isParked(NavAgentId id) const;
    bool hasPath(NavAgentId id) const;
    bool pathPending(NavAgentId id) const;
    // Along the path to its end; 0 without a path; infinity while the first path is still pending.
    float remainingDistance(NavAgentId id) const;

    void Step(float dt);

    struct Impl;

  private:
    struct Agent;
    Agent* Find(NavAgentId id);
    const Agent* Find(NavAgentId id) const;

    std::shared_ptr<const NavMesh> _mesh;
    std::unique_ptr<Impl> _impl;
    int _liveAgents = 0;
};

}  // namespace engine
