#include "content/GameSetup.h"

#include "content/BootScene.h"
#include "content/ConsoleCommands.h"
#include "content/StartScene.h"
#include "platform/app/App.h"

void SetUpGame(engine::App& app) {
    auto& scenes = app.engine().scenes();
    scenes.Register(0, "Boot", BuildBootScene);
    scenes.Register(1, "Start", BuildStartScene);
    RegisterGameConsoleCommands();
}
