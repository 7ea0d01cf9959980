/*
 * Switches between registered scene builders, with at most one load pending at a time. A request
 * only stores an operation. Update counts it down, then runs the unloading listeners, unloads the
 * old scene, runs the new builder, the loaded listeners and, last, the completion actions.
 * Managers stack through one shared current pointer, each restoring the one before it, so they
 * must be destroyed in reverse order of creation.
 */
#include "platform/scene/SceneManager.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "platform/object/World.h"

namespace engine {
namespace {
SceneManager* g_current = nullptr;
const std::string kNoScene;
}  // namespace

// A replaced operation has already handed its actions over, so a late one follows the _replacedBy
// links to the newest request; stored here it would never run.
void AsyncOperation::OnCompleted(std::function<void()> action) {
    if (_done)
        action();
    else if (auto newer = _replacedBy.lock())
        newer->OnCompleted(std::move(action));
    else
        _completed.push_back(std::move(action));
}

SceneManager::SceneManager() : _previous(g_current) { g_current = this; }
SceneManager::~SceneManager() { g_current = _previous; }

SceneManager& SceneManager::Current() {
    if (!g_current) {
        std::fprintf(stderr, "engine: no scene manager is running\n");
        std::abort();
    }
    return *g_current;
}

void SceneManager::Register(int build, std::string name, std::function<void()> builder) {
    for (auto& e : _scenes)
        if (e.build == build) {
            e = {build, std::move(name), std::move(builder)};
            return;
        }
    _scenes.push_back({build, std::move(name), std::move(builder)});
}

const SceneManager::Entry* SceneManager::Find(int build) const {
    for (auto& e : _scenes)
        if (e.build == build) return &e;
    return nullptr;
}

bool SceneManager::HasScene(int build) const { return Find(build) != nullptr; }

const std::string& SceneManager::activeSceneName() const {
    const Entry* e = Find(_active);
    return e ? e->name : kNoScene;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int build) {
    if (!Find(build)) throw std::out_of_range("no scene with build number " + std::to_string(build));
    auto op = std::make_shared<AsyncOperation>();
    op->_build = build;
    op->_framesLeft = loadFrames;
    // A newer request replaces one still pending; its completion actions still run.
    if (_pending) {
        for (auto& a : _pending->_completed) op->_completed.push_back(std::move(a));
        _pending->_completed.clear();
        // When B replaces A and then C replaces B, C ends up holding both, which also keeps B
        // alive so that A's weak link still leads to C.
        op->_superseded = std::move(_pending->_superseded);
        op->_superseded.push_back(_pending);
        _pending->_replacedBy = op;
    }
    _pending = op;
    return op;
}

void SceneManager::Update() {
    if (!_pending) return;
    std::shared_ptr<AsyncOperation> op = _pending;
    if (op->_framesLeft > 0) {
        --op->_framesLeft;
        // With loadFrames at 3, progress reads 0.3, 0.6 and 0.9 over three updates, and the fourth
        // makes the switch.
        op->_progress = 0.9f * (1.0f - static_cast<float>(op->_framesLeft) / std::max(1, loadFrames));
        return;
    }
    // Cleared before anything runs, so a listener, builder or action that asks for a scene starts
    // a fresh request instead of replacing this one.
    _pending.reset();
    World& world = World::Current();
    if (_active >= 0) {
        for (auto& l : _unloadingListeners) l(_active);
        world.UnloadScene(_active);
    }
    _active = op->_build;
    world.SetActiveScene(_active);
    const Entry* e = Find(_active);
    std::fprintf(stderr, "scene: loading %d (%s)\n", _active, e->name.c_str());
    e->builder();
    for (auto& l : _loadedListeners) l(_active);
    op->_progress = 1;
    op->_done = true;
    for (auto& earlier : op->_superseded) {
        earlier->_progress = 1;
        earlier->_done = true;
    }
    op->_superseded.clear();
    std::vector<std::function<void()>> actions;
    actions.swap(op->_completed);
    for (auto& a : actions) a();
}

}  // namespace engine
