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
    // Agents were placed where the crowd last had them; their objects may stand elsewhere now.
    for (NavMeshAgent* a : _agents) {
        a->_hasWritten = false;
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

void NavSystem::Register(NavMeshAgent& agent) { _agents.push_back(&agent); }

void NavSystem::Unregister(NavMeshAgent& agent) {
    auto it = std::find(_agents.begin(), _agents.end(), &agent);
    if (it == _agents.end()) return;
    *it = _agents.back();
    _agents.pop_back();
}

void NavSystem::PhysicsStep(float dt) {
    if (!(dt > 0.0f)) return;
    for (NavMeshAgent* a : _agents) a->BeforeStep();
    _world.Step(dt);
    for (NavMeshAgent* a : _agents) a->AfterStep(dt);
}

}  // namespace engine
