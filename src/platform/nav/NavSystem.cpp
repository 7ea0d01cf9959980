/*
 * Keeps the agents of one engine in lists around the crowd simulation and moves them once per
 * physics step. An agent is in _agents while registered, and also either in _stepping or resting;
 * a resting agent that is woken waits in _woken until the next step puts it back. The static
 * queries go through the current engine's system and return nothing when there is none.
 */
#include "platform/nav/NavSystem.h"

#include <algorithm>

#include "platform/nav/NavMeshAgent.h"

namespace engine {

NavSystem::NavSystem() = default;
NavSystem::~NavSystem() = default;

NavSystem& NavSystem::Of(Engine& engine) {
    if (NavSystem* s = engine.GetSystem<NavSystem>()) return *s;
    return engine.AddSystem<NavSystem>();
}

void NavSystem::SetMesh(std::shared_ptr<const NavMesh> mesh) {
    _world.SetMesh(std::move(mesh));
    for (NavMeshAgent* a : _agents) a->Wake();
    // Agents were placed where the crowd last had them; their objects may stand elsewhere now.
    for (NavMeshAgent* a : _agents) {
        a->_hasWritten = false;
        // The object stands baseOffset above its surface point, so the offset comes off first: an
        // object at y 1.5 with offset 0.5 is warped to y 1.0.
        _world.Warp(a->_id, a->transform().position() - glm::vec3(0, a->_settings.baseOffset, 0));
        if (_world.isOnNavMesh(a->_id)) a->WritePosition();
    }
}

NavMesh::Source NavSystem::LoadMesh(const NavGeometry& geometry, const NavBuildSettings& settings,
                                    const std::filesystem::path& cacheDir) {
    auto result = NavMesh::LoadOrBuild(geometry, settings, cacheDir);
    SetMesh(result.mesh);
    return result.source;
}

std::optional<NavHit> NavSystem::Sample(glm::vec3 pos, float maxDistance) const {
    if (!mesh()) return std::nullopt;
    return mesh()->SamplePosition(pos, maxDistance);
}

std::optional<NavHit> NavSystem::SamplePosition(glm::vec3 pos, float maxDistance) {
    if (!Engine::HasCurrent()) return std::nullopt;
    const NavSystem* s = Engine::Current().GetSystem<NavSystem>();
    return s ? s->Sample(pos, maxDistance) : std::nullopt;
}

std::vector<glm::vec3> NavSystem::FindPath(glm::vec3 from, glm::vec3 to, float reach) {
    if (!Engine::HasCurrent()) return {};
    const NavSystem* s = Engine::Current().GetSystem<NavSystem>();
    return s && s->mesh() ? s->mesh()->FindPath(from, to, reach) : std::vector<glm::vec3>{};
}

namespace {
// Fills the gap with the last entry, so removal moves one element but does not keep the list's
// order.
void Drop(std::vector<NavMeshAgent*>& list, NavMeshAgent* agent) {
    auto it = std::find(list.begin(), list.end(), agent);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
}
}  // namespace

void NavSystem::Register(NavMeshAgent& agent) {
    _agents.push_back(&agent);
    _stepping.push_back(&agent);
}

void NavSystem::Unregister(NavMeshAgent& agent) {
    Drop(_agents, &agent);
    if (agent._resting) {
        agent.transform().Unwatch(&agent);
        agent._resting = false;
        // A woken agent still counts as resting until the next step, so it has to leave the queue
        // here or PhysicsStep would use a pointer to an unregistered agent.
        if (agent._woken) Drop(_woken, &agent);
        agent._woken = false;
    } else {
        Drop(_stepping, &agent);
    }
}

// Called from a transform's change notice, which may come in the middle of a step: queued only.
void NavSystem::Woken(NavMeshAgent& agent) { _woken.push_back(&agent); }

void NavSystem::PhysicsStep(float dt) {
    // Written as a negation so that NaN is rejected along with zero and negative steps.
    if (!(dt > 0.0f)) return;
    for (NavMeshAgent* a : _woken) {
        a->transform().Unwatch(a);
        a->_resting = a->_woken = false;
        _stepping.push_back(a);
    }
    _woken.clear();
    for (NavMeshAgent* a : _stepping) a->BeforeStep();
    _world.Step(dt);
    size_t kept = 0;
    // Compacts the list in place: agents that come to rest are watched for changes and dropped,
    // and the others move down to slot kept, which is at most the current index.
    for (NavMeshAgent* a : _stepping) {
        if (a->AfterStep(dt)) {
            a->_resting = true;
            a->transform().Watch(a);
        } else {
            _stepping[kept++] = a;
        }
    }
    _stepping.resize(kept);
}

}  // namespace engine
