#pragma once
// The settings panel's layout, for the start scene (no home or arena buttons) and the world scene.
// The panel starts hidden; `popup` (the world's confirmation popup) may be null.
#include "platform/object/GameObject.h"

class SettingPanel;
class Popup;

SettingPanel* BuildSettingPanel(engine::GameObject* canvas, Popup* popup, bool worldScene);
