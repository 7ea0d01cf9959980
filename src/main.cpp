// Eggborn: the game's entry point. Parses the command line, builds the application with the
// game's content, and plays.
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

#include "bot/AutoPlayer.h"
#include "bot/BotOptions.h"
#include "content/GameSetup.h"
#include "content/models/Gallery.h"
#include "content/start/AppIcon.h"
#include "content/start/BootScene.h"
#include "platform/app/App.h"
#include "platform/app/StartupTrace.h"
#include "platform/render/DisplaySettings.h"
#include "platform/ui/PictureCache.h"
#include "platform/ui/PictureFile.h"

#ifndef EGGBORN_VERSION
#define EGGBORN_VERSION "0.1.0"
#endif

int main(int argc, char** argv) {
    engine::AppOptions options;
    DesktopOptions desktop;
    engine::CommandLineFlags gameFlags;
    gameFlags.Describe("eggborn", "Eggborn: hatch a beast of legend, roam, bite, eat, evolve.");
    desktop.AddTo(gameFlags);
    BotOptions bot;
    bot.AddTo(gameFlags);
    if (int code = engine::ParseCommandLine(argc, argv, options, EGGBORN_VERSION, gameFlags); code >= 0)
        return code;
    options.title = "Eggborn";
    if (!desktop.writeIcon.empty()) {
        // The icon is painted from the egg's model: the tables are needed, a window is not.
        options.headless = true;
        options.prefsPath = ":memory:";
    }
    try {
        // Large pictures painted once are kept for the next launches of this build.
        if (!options.headless)
            engine::PictureCache::Use(engine::PictureCache::DefaultFolder(),
                                      engine::PictureCache::ThisBuild());
        // The logo's pictures paint on helper threads while the window opens and the game sets up.
        const auto bootPictures =
            options.headless ? std::vector<engine::PicturePtr>{} : PaintBootPicturesEarly();
        engine::App app(options);
        SetUpGame(app, desktop);
        // In play on the low level the scene's scale follows the machine (two cores and no GPU).
        engine::DisplaySettings::SetAdaptiveScale(!options.headless);
        engine::StartupMark("game set up");
        if (!desktop.writeIcon.empty()) {
            std::string error;
            if (!engine::SavePicturePng(*AppIcon(256), desktop.writeIcon, error))
                throw std::runtime_error(error);
            return 0;
        }
        if (bot.on) AutoPlayer::Install(app.engine(), bot, options.seed ? unsigned(*options.seed) : 1u);
        // The model gallery: the creatures on a turntable, one at a time (also `load 99` from the console).
        constexpr int kGalleryScene = 99;
        app.engine().scenes().Register(kGalleryScene, "Gallery", [] { BuildGalleryScene(); });
        return app.Run(desktop.gallery ? kGalleryScene : 0);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "eggborn: %s\n", e.what());
        return 1;
    }
}
