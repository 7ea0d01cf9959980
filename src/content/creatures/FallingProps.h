#pragma once
// The things that fall from the sky: the dragon's claw "Prop/龙爪" (a Trap: a four-talon claw of
// bronze scales, falling talons first) and one falling egg per egg type, "Prop/<egg name>" (an
// Egg on its model, with dust for the landing, sparks while it is struck and its head bar).
// At the scale the claws' manager grows them to (5x claw, 10x egg) the claw spans about 7 m and the
// egg stands about 1.6 m tall.
#include <string>
#include <vector>

void RegisterFallingProps();

namespace fallingprops {
inline constexpr const char* kClaw = "Prop/龙爪";
// The falling egg templates, one per egg type in table order.
std::vector<std::string> EggTemplates();
}  // namespace fallingprops
