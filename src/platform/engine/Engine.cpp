#include "platform/engine/Engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {
Engine* g_current = nullptr;
}

Engine::Engine() : _world(std::make_unique<World>()), _previous(g_current) {
    g_current = this;
    SetCurrentClock(&_clock);
}

Engine::~Engine() {
    _world.reset();  // components tear down while the systems they belong to still exist
    // Later systems build on earlier ones (the UI draws on the renderer's canvas): last in, first out.
    while (!_systems.empty()) _systems.pop_back();
    g_current = _previous;
    SetCurrentClock(_previous ? &_previous->_clock : nullptr);
}

Engine& Engine::Current() {
    if (!g_current) {
        std::fprintf(stderr, "engine: no engine is running\n");
        std::abort();
    }
    return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

void Engine::InsertSystem(std::unique_ptr<EngineSystem> s) {
    _systems.push_back(std::move(s));
    std::stable_sort(_systems.begin(), _systems.end(),
                     [](auto& a, auto& b) { return a->order() < b->order(); });
    // A system added during a phase joins from the next frame on, so no phase runs one twice or skips one.
    if (!_inFrame) RefreshOrder();
}

void Engine::RefreshOrder() {
    _ordered.clear();
    for (auto& s : _systems) _ordered.push_back(s.get());
}

void Engine::Frame(float realDt) {
    if (_ordered.size() != _systems.size()) RefreshOrder();
    _inFrame = true;
    realDt = std::max(0.0f, realDt);
    _clock.frameCount++;
    _clock.unscaledDeltaTime = realDt;
    _clock.unscaledTime += realDt;
    const float dt = std::min(realDt, _clock.maximumDeltaTime) * _clock.effectiveScale();
    _clock.deltaTime = dt;
    _clock.time += dt;

    for (EngineSystem* sys : _ordered) sys->EarlyUpdate();

    const float step = Time::fixedDeltaTime();
    _clock.fixedAccumulator += dt;
    // A hair of slack so that 60 fps frames give the expected step counts despite rounding.
    while (_clock.fixedAccumulator >= step - 1e-6) {
        _clock.fixedAccumulator -= step;
        _clock.inFixedStep = true;
        _world->RunFixedUpdate();
        for (EngineSystem* sys : _ordered) sys->PhysicsStep(step);
        _clock.inFixedStep = false;
    }

    _world->RunUpdate();
    _scheduler.Run();
    for (EngineSystem* sys : _ordered) sys->Animate(dt);
    _tweens.Update(dt, realDt);
    _world->RunLateUpdate();
    for (EngineSystem* sys : _ordered) sys->Render();
    _world->FlushDestroys();
    _scenes.Update();
    for (EngineSystem* sys : _ordered) sys->EndFrame();
    _inFrame = false;
}

void Engine::Step(int frames, float frameTime) {
    for (int i = 0; i < frames && !_quit; ++i) Frame(frameTime);
}

void Engine::RunFor(float seconds, float frameTime) {
    const double end = _clock.time + seconds;
    do Frame(frameTime);
    while (_clock.time < end - 1e-6 && !_quit && _clock.effectiveScale() > 0);
}

}  // namespace engine
