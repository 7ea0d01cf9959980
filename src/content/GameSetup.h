#pragma once
// Everything the game adds to the engine before the first frame: the desktop host, content folders,
// table loaders, sounds, prefabs, the three scenes and the game's console commands.
#include "host/desktop/DesktopOptions.h"

namespace engine {
class App;
}

void SetUpGame(engine::App& app, const DesktopOptions& desktop = {});
