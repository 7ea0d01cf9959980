#pragma once
// A whole game in a real window (the tests run it under SDL's offscreen video driver), with an in-memory
// preference store and its analytics in a scratch folder of its own, removed at the end.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "content/GameSetup.h"
#include "platform/app/App.h"

class WindowedGame {
  public:
    // The scratch folder is named after `name` and the test process.
    explicit WindowedGame(const std::string& name)
        : _dir(std::filesystem::temp_directory_path() /
               ("eggborn-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(_dir);
    }
    ~WindowedGame() {
        app.reset();
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }
    WindowedGame(const WindowedGame&) = delete;
    WindowedGame& operator=(const WindowedGame&) = delete;

    // Starts the game afresh in a window of `width` x `height` (no scene loaded yet). False, with
    // `why`, when no window can be opened here: the caller skips its test.
    bool Open(int width, int height, std::string& why) {
        app.reset();
        engine::AppOptions o;
        o.prefsPath = ":memory:";
        o.width = width;
        o.height = height;
        try {
            app = std::make_unique<engine::App>(o);
        } catch (const std::exception& e) {
            why = e.what();
            return false;
        }
        DesktopOptions desktop;
        desktop.analyticsLog = (_dir / "analytics.jsonl").string();
        SetUpGame(*app, desktop);
        return true;
    }

    const std::filesystem::path& dir() const { return _dir; }
    std::unique_ptr<engine::App> app;

  private:
    std::filesystem::path _dir;
};
