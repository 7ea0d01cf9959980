#pragma once
// Navigation in the engine's frame: the current scene's mesh, the crowd of agents on it, and the
// physics-step phase that moves every NavMeshAgent.
//
// Contract
// - One per engine. NavSystem::Of(engine) finds it or adds it, so agents work without set-up; the
//   scene builder gives it the scene's mesh with SetMesh or LoadMesh.
// - PhysicsStep runs after the physics simulation (order 100): it moves every agent by one step and
//   writes each agent's object pose (position = surface point + base offset; rotation turned toward
//   the velocity when updateRotation is set).
// - Agents parked by the crowd whose objects stay untouched rest: the step passes them by until
//   something wakes them (see NavMeshAgent), so a world of standing agents costs next to nothing.
// - SetMesh swaps the mesh at once (scene change): every enabled agent is placed again where its
//   object stands and loses its path.
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavWorld.h"

namespace engine {

class NavMeshAgent;

class NavSystem final : public EngineSystem {
  public:
    static constexpr int kOrder = 100;

    NavSystem();
    ~NavSystem() override;

    // The system of `engine`, added when missing.
    static NavSystem& Of(Engine& engine);

    int order() const override { return kOrder; }
    void PhysicsStep(float fixedDeltaTime) override;

    void SetMesh(std::shared_ptr<const NavMesh> mesh);
    // LoadOrBuild (see NavMesh) and SetMesh; returns where the mesh came from.
    NavMesh::Source LoadMesh(const NavGeometry& geometry, const NavBuildSettings& settings = {},
                             const std::filesystem::path& cacheDir = {});
    const std::shared_ptr<const NavMesh>& mesh() const { return _world.mesh(); }

    // The nearest point of the current mesh within maxDistance of pos; nothing without a mesh.
    std::optional<NavHit> Sample(glm::vec3 pos, float maxDistance) const;
    // The same on the current engine's system (the game's NavMesh.SamplePosition).
    static std::optional<NavHit> SamplePosition(glm::vec3 pos, float maxDistance);
    // The walk from `from` to `to` on the current engine's mesh (NavMesh::FindPath); empty without one.
    static std::vector<glm::vec3> FindPath(glm::vec3 from, glm::vec3 to, float reach = 5.0f);

    NavWorld& world() { return _world; }
    int agentCount() const { return static_cast<int>(_agents.size()); }
    // Agents the step passes by (parked and untouched); for checks and diagnostics.
    int restingCount() const { return static_cast<int>(_agents.size() - _stepping.size()); }

  private:
    friend class NavMeshAgent;
    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    void Woken(NavMeshAgent& agent);

    NavWorld _world;
    std::vector<NavMeshAgent*> _agents;    // enabled agents; each removes itself in OnDisable
    std::vector<NavMeshAgent*> _stepping;  // the enabled agents that are not resting
    std::vector<NavMeshAgent*> _woken;     // resting agents to step again from the next step
};

}  // namespace engine
