/*
 * Hands each early update to Input::RunFrame with the unscaled frame time.
 */
#include "platform/input/InputSystem.h"

#include "platform/input/Input.h"

namespace engine {

void InputSystem::EarlyUpdate() { Input::RunFrame(Time::unscaledDeltaTime()); }

}  // namespace engine
