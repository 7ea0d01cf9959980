#pragma once
// A whole game, headless, with a throw-away preference store and analytics file: the fixture game
// tests drive through the console and the engine, as a player would through the screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "content/GameSetup.h"
#include "platform/app/App.h"
#include "platform/object/GameObject.h"

class GameFixture : public ::testing::Test {
  protected:
    std::filesystem::path dir;

    // Starts the game; `configure` may adjust the engine's options first, and a test may set the game's
    // own (`desktop`: host switches) before it.
    void Launch(std::function<void(engine::AppOptions&)> configure = {}) {
        if (dir.empty()) {
            dir = std::filesystem::temp_directory_path() /
                  ("eggborn-test-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
            std::filesystem::remove_all(dir);
            std::filesystem::create_directories(dir);
        }
        engine::AppOptions o;
        o.headless = true;
        o.prefsPath = (dir / "prefs.sqlite3").string();
        o.seed = 1234;
        if (configure) configure(o);
        desktop.analyticsLog = (dir / "analytics.jsonl").string();
        app = std::make_unique<engine::App>(o);
        SetUpGame(*app, desktop);
        app->engine().scenes().LoadScene(0);
    }
    // Ends the run (the store stays on disk for a second launch).
    void Quit() { app.reset(); }
    void TearDown() override {
        app.reset();
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }

    engine::Engine& engine() { return app->engine(); }
    void Run(float seconds) { engine().RunFor(seconds); }
    void Console(const std::string& line) { app->console().Execute(line); }
    engine::GameObject* Find(const std::string& path) { return engine::GameObject::Find(path); }
    std::string Analytics() {
        std::ifstream in(dir / "analytics.jsonl");
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    DesktopOptions desktop;
    std::unique_ptr<engine::App> app;
};
