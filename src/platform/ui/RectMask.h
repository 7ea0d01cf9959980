#pragma once
// RectMask: the graphics below this object are drawn only inside its rectangle (the screen-aligned
// bounds of its corners) and take pointers only there. Masks inside masks clip to their overlap.
#include "platform/object/Component.h"

namespace engine {

class RectMask : public Component {};

}  // namespace engine
