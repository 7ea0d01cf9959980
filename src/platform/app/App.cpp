#include "platform/app/App.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <stdexcept>
#include <thread>

#include "platform/anim/AnimationSystem.h"
#include "platform/app/StartupTrace.h"
#include "platform/audio/AudioClipRegistry.h"
#include "platform/audio/AudioPlayback.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/random/Random.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/UISystem.h"

namespace engine {

App::App(AppOptions options) : _options(std::move(options)) {
    std::string path = _options.prefsPath.empty() ? DefaultPrefsPath() : _options.prefsPath;
    _prefs = path == ":memory:" ? MakeMemoryPrefs() : OpenSqlitePrefs(path);
    SetPrefs(_prefs.get());
    StartupMark("prefs open");
    Random::Seed(_options.seed ? *_options.seed : static_cast<unsigned long long>(std::time(nullptr)));
    if (!_options.fontPath.empty()) Fonts::SetFontPath(_options.fontPath);
    Fonts::Resolve();  // a missing Chinese font stops the start with its reason, not a blank screen
    StartupMark("fonts found");
    if (!_options.headless) {
        WindowSettings ws;
        ws.width = _options.width;
        ws.height = _options.height;
        ws.fullscreen = _options.fullscreen;
        if (!_options.title.empty()) ws.title = _options.title;
        std::string error;
        _window = Window::Open(ws, error);
        if (!_window) throw std::runtime_error(error);
        StartupMark("window open");
    }
    _engine = std::make_unique<Engine>();
    _console = &_engine->AddSystem<Console>();
    AddSystems();
    StartupMark("engine systems added");
}

void App::AddSystems() {
    Engine& e = *_engine;
    e.AddSystem<InputSystem>();
    e.AddSystem<UISystem>();
    // After the window: the device opens on a helper thread, and SDL must not start two of its parts
    // from two threads at once.
    AudioOptions audio;
    audio.silent = _options.headless;
    e.AddSystem<AudioPlayback>(audio);
    PhysicsSystem::Of(e);
    NavSystem::Of(e);
    AnimationSystem::Of(e);

    std::unique_ptr<Renderer> renderer;
    if (_window) {
        std::string error;
        renderer = Renderer::CreateGL(*_window, error);
        if (!renderer) throw std::runtime_error(error);
        StartupMark("renderer ready");
    } else {
        renderer = Renderer::CreateNull({_options.width, _options.height});
    }
    RenderSystem& render = e.AddSystem<RenderSystem>(
        std::move(renderer), _options.seed ? static_cast<std::uint32_t>(*_options.seed) : 1u);
    // A headless run shows nothing: its frames are not drawn, which is most of a frame's work.
    render.SetDrawing(_window != nullptr);

    // Scene changes and the window going to the background are milestones for the store: its file is
    // made durable and a snapshot kept (a power cut then costs nothing written before them).
    e.scenes().AddLoadedListener([this](int build) {
        if (HasPrefs()) Prefs().Milestone();
        if (StartupTraceOn()) {
            StartupMark(("scene " + std::to_string(build) + " built").c_str());
            _tracedScene = build;
            // Built during a frame or before the first: the next frame to start is its first.
            _tracedSceneFirstFrame = CurrentClock().frameCount + 1;
        }
    });
    auto previousFocus = Input::OnFocusChanged;
    Input::OnFocusChanged = [previousFocus](bool focused) {
        if (previousFocus) previousFocus(focused);
        if (!focused && HasPrefs()) Prefs().Milestone();
    };

    _console->Register(
        "screenshot", "screenshot FILE (PNG of the next presented frame)", [this](const Console::Args& a) {
            if (a.size() != 2) throw std::invalid_argument("usage: screenshot FILE");
            RenderSystem* rs = RenderSystem::Current();
            if (!rs || rs->renderer().IsNull())
                throw std::runtime_error("no picture to take in a headless run");
            Console* console = _console;
            std::string file = a[1];
            rs->renderer().SaveScreenshot(file, [console, file](bool ok, const std::string& message) {
                if (ok)
                    console->Print("screenshot " + file);
                else
                    console->Fail("screenshot", message);
            });
        });
}

App::~App() {
    AudioClips().Settle();  // clips still being made (a run that ended during the boot fade)
    _engine.reset();
    _window.reset();
    if (_prefs) _prefs->Milestone();
    SetPrefs(nullptr);
}

void App::AfterFirstFrame(std::function<void()> work) {
    if (!_window || CurrentClock().frameCount > 0)
        work();
    else
        _afterFirstFrame.push_back(std::move(work));
}

bool App::FramesDone() const { return _options.frames >= 0 && CurrentClock().frameCount >= _options.frames; }

int App::Run(int firstScene) {
    for (auto& line : _options.run) _console->Queue(line);
    if (!_options.script.empty()) _console->QueueFile(_options.script);
    _engine->scenes().LoadScene(firstScene);
    // In a window the first scene is built before the first frame, so that frame shows it: a fade it
    // starts is on the screen from its first step.
    if (_window) _engine->scenes().Update();
    int code = Loop();
    if (code == 0 && _console->errors() > 0) code = 1;
    return code;
}

void App::TakeDueScreenshots() {
    while (_nextShot < _options.screenshots.size() &&
           CurrentClock().time + 1e-6 >= _options.screenshots[_nextShot].seconds) {
        const auto& shot = _options.screenshots[_nextShot++];
        _console->Execute("screenshot \"" + shot.file + "\"");
    }
}

void App::TraceFrame() {
    const double now = StartupMilliseconds();
    if (++_tracedFrames == 1) StartupMark("first frame");
    // On the way to the start screen a long frame is a stall the fade shows: each is named.
    if (_tracedFrames > 1 && !_tracedStartDone && now - _tracedFrameEnd > kLongFrameMs)
        StartupMark(("frame " + std::to_string(_tracedFrames) + " took " +
                     std::to_string(int(now - _tracedFrameEnd)) + " ms")
                        .c_str());
    _tracedFrameEnd = now;
    if (_tracedScene >= 0 && CurrentClock().frameCount >= _tracedSceneFirstFrame) {
        StartupMark(("scene " + std::to_string(_tracedScene) + " first frame").c_str());
        if (_tracedScene > 0) _tracedStartDone = true;
        _tracedScene = -1;
    }
}

int App::Loop() {
    const bool scripted = !_options.run.empty() || !_options.script.empty();
    std::vector<InputEvent> events;
    auto last = std::chrono::steady_clock::now();
    // With --screenshot-at and nothing else to end the run, it ends once the last picture is written
    // (two frames after it was asked for: it is taken when its frame is presented).
    const bool endAfterShots = !scripted && _options.frames < 0 && !_options.screenshots.empty();
    int framesSinceLastShot = -1;
    while (!_engine->quitRequested() && !FramesDone()) {
        float dt = _options.frameTime;
        if (_window) {
            events.clear();
            _window->PollEvents(events);
            for (auto& ev : events) Input::Queue(ev);
            if (_window->CloseRequested()) break;
            auto now = std::chrono::steady_clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        if (_window && Input::pauseOnFocusLoss() && !_window->HasFocus()) {
            // In the background with the pause setting on, the game pauses itself (Input::ShouldPause);
            // frames still run, a few a second, so real time and what counts in it (the host's
            // timers) keep their meaning.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        TakeDueScreenshots();
        _engine->Frame(dt);
        // Real time starts when the first picture is on the screen: the time it took (the window's
        // first drawing, made once) was seen by no one, and counting it would skip that much of
        // whatever the first frame began (the boot's fade).
        if (_window && CurrentClock().frameCount == 1) {
            auto work = std::move(_afterFirstFrame);
            for (auto& w : work) w();
            last = std::chrono::steady_clock::now();
        }
        if (StartupTraceOn()) TraceFrame();
        const bool shotsDone = _nextShot >= _options.screenshots.size();
        if (shotsDone && framesSinceLastShot >= 0) ++framesSinceLastShot;
        if (shotsDone && framesSinceLastShot < 0) framesSinceLastShot = 0;
        if (scripted && _options.frames < 0 && _console->idle() && shotsDone && framesSinceLastShot >= 2)
            break;
        if (endAfterShots && framesSinceLastShot >= 2) break;
    }
    return _engine->exitCode();
}

}  // namespace engine
