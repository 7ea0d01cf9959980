// Eggborn: the game's entry point. Parses the command line, builds the application with the
// game's content, and plays.
#include <cstdio>
#include <exception>

#include "content/GameSetup.h"
#include "content/models/Gallery.h"
#include "platform/app/App.h"
#include "platform/app/StartupTrace.h"

#ifndef EGGBORN_VERSION
#define EGGBORN_VERSION "0.1.0"
#endif

int main(int argc, char** argv) {
    engine::AppOptions options;
    DesktopOptions desktop;
    engine::CommandLineFlags gameFlags;
    gameFlags.Describe("eggborn", "Eggborn: hatch a beast of legend, roam, bite, eat, evolve.");
    desktop.AddTo(gameFlags);
    if (int code = engine::ParseCommandLine(argc, argv, options, EGGBORN_VERSION, gameFlags); code >= 0)
        return code;
    options.title = "Eggborn";
    try {
        engine::App app(options);
        SetUpGame(app, desktop);
        engine::StartupMark("game set up");
        // The model gallery: the creatures on a turntable, one at a time (also `load 99` from the console).
        constexpr int kGalleryScene = 99;
        app.engine().scenes().Register(kGalleryScene, "Gallery", [] { BuildGalleryScene(); });
        return app.Run(desktop.gallery ? kGalleryScene : 0);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "eggborn: %s\n", e.what());
        return 1;
    }
}
