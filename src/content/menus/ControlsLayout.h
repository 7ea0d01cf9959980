#pragma once
// The controls screen's layout: a row per listed action (its name, its key, its pad button), the
// reset button and a hint line, in a menu frame over a dim. Built hidden.
#include "platform/object/GameObject.h"

class ControlsPanel;

ControlsPanel* BuildControlsPanel(engine::GameObject* canvas);
