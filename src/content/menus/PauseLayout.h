#pragma once
// The world's pause panel: a column of buttons in a menu frame over a dim, on an always-active
// holder that carries the PauseMenu. Built hidden; `settings` is the world's settings panel.
#include "platform/object/GameObject.h"

class PauseMenu;
class SettingPanel;

PauseMenu* BuildPauseMenu(engine::GameObject* canvas, SettingPanel* settings);
