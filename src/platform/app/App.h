#pragma once
// The application: the engine with the platform's systems (input, UI, audio, physics, navigation,
// animation, rendering), the preference store, the console, and the main loop (headless with a fixed
// frame time, or windowed in real time).
//
// The game registers its scenes and prefabs on engine().scenes() before Run(), and may register
// console commands and systems (its host transport with a HostSystem, for one). Its own command-line
// flags are given to ParseCommandLine as CommandLineFlags. Run() loads the first scene and plays until the
// console or the window asks to quit, or --frames is reached.
#include <functional>
#include <memory>
#include <vector>

#include "platform/app/AppOptions.h"
#include "platform/console/Console.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PrefStore.h"
#include "platform/window/Window.h"

namespace engine {

class App {
  public:
    // Opens the preference store and, unless headless, the window (throws std::runtime_error with a
    // one-line reason when either cannot be had), seeds the random source and adds every system.
    explicit App(AppOptions options);
    ~App();

    Engine& engine() { return *_engine; }
    Console& console() { return *_console; }
    const AppOptions& options() const { return _options; }

    // Returns the process exit code: the console's `quit CODE`, 1 if a console command failed.
    int Run(int firstScene = 0);

    // Runs `work` once the first frame is on the screen (in a headless run, at once): start-up work
    // that would only slow that frame down (helper threads making sounds take the cores and the
    // memory locks its first drawing needs).
    void AfterFirstFrame(std::function<void()> work);

  private:
    void AddSystems();
    int Loop();
    void TakeDueScreenshots();
    bool FramesDone() const;
    void TraceFrame();
    std::vector<std::function<void()>> _afterFirstFrame;
    int _tracedFrames = 0;
    int _tracedScene = -1;
    int _tracedSceneFirstFrame = 0;
    double _tracedFrameEnd = 0;
    bool _tracedStartDone = false;
    static constexpr double kLongFrameMs = 40;
    AppOptions _options;
    std::unique_ptr<PrefStore> _prefs;
    std::unique_ptr<class Window> _window;
    std::size_t _nextShot = 0;
    std::unique_ptr<Engine> _engine;
    Console* _console = nullptr;
};

}  // namespace engine
