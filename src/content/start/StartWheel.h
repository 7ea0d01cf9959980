#pragma once
// The start screen's two egg pickers: the lucky wheel (DrawPanel, a RotaryTablePanel with four egg
// cells around the pedestal) and the egg choice after a rebirth (SelectPanel).
#include "platform/object/GameObject.h"

class HatchEgg;
class RotaryTablePanel;
class SelectPanel;

RotaryTablePanel* BuildDrawPanel(engine::GameObject* canvas, HatchEgg* display);
SelectPanel* BuildSelectPanel(engine::GameObject* canvas, HatchEgg* display);
