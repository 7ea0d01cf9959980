#include "platform/app/App.h"

#include <cstdio>
#include <ctime>

#include "platform/random/Random.h"

namespace engine {

App::App(AppOptions options) : _options(std::move(options)) {
    std::string path = _options.prefsPath.empty() ? DefaultPrefsPath() : _options.prefsPath;
    _prefs = path == ":memory:" ? MakeMemoryPrefs() : OpenSqlitePrefs(path);
    SetPrefs(_prefs.get());
    Random::Seed(_options.seed ? *_options.seed : static_cast<unsigned long long>(std::time(nullptr)));
    _engine = std::make_unique<Engine>();
    _console = &_engine->AddSystem<Console>();
}

App::~App() {
    _engine.reset();
    if (_prefs) _prefs->Milestone();
    SetPrefs(nullptr);
}

bool App::FramesDone() const { return _options.frames >= 0 && CurrentClock().frameCount >= _options.frames; }

int App::Run(int firstScene) {
    for (auto& line : _options.run) _console->Queue(line);
    if (!_options.script.empty()) _console->QueueFile(_options.script);
    _engine->scenes().LoadScene(firstScene);
    int code = RunHeadless();
    if (code == 0 && _console->errors() > 0) code = 1;
    return code;
}

int App::RunHeadless() {
    const bool scripted = !_options.run.empty() || !_options.script.empty();
    while (!_engine->quitRequested() && !FramesDone()) {
        _engine->Frame(_options.frameTime);
        // A script without an explicit quit ends the run when it is done (unless --frames says more).
        if (scripted && _options.frames < 0 && _console->idle()) break;
    }
    return _engine->exitCode();
}

}  // namespace engine
