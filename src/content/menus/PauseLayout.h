#pragma once
// The pause panel of the world and of the start screen: a column of buttons in a menu frame over a
// dim, on an always-active holder that carries the PauseMenu. Built hidden; `settings` is the scene's
// settings panel. `homeButton`: offer the way back to the start screen (not on the start screen itself).
#include "platform/object/GameObject.h"

class PauseMenu;
class SettingPanel;

PauseMenu* BuildPauseMenu(engine::GameObject* canvas, SettingPanel* settings, bool homeButton = true);
