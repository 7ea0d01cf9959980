#pragma once
// Everything the game adds to the engine before the first frame: content folders, sounds, prefabs,
// the three scenes and the game's console commands.
namespace engine {
class App;
}

void SetUpGame(engine::App& app);
