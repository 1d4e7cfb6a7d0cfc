/*
 * Begins the input frame with unscaled time, and closes a physics step for input.
 */
#include "platform/input/input_state_system.h"

#include "platform/engine/time.h"
#include "platform/input/input.h"

namespace Platform {

void InputStateSystem::OnInput() { Input::BeginFrame(Time::unscaledDeltaTime()); }
void InputStateSystem::OnPhysicsStep(float) { Input::EndPhysicsStep(); }

}  // namespace Platform
