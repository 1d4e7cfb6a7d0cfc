#pragma once
// The host's own components and frame systems (scene manager, input, UI, sound).
#include <string>

namespace Platform {

class UiSystem;
// The UI system of the frame (its draw list is what the presenter paints).
UiSystem& HostUi();

void RegisterHostComponents();
// `audioOut`: a WAV file that hears the game instead of the speakers (empty: the
// speakers, or silence when headless). False when that file cannot be written.
bool StartHostSystems(const std::string& audioOut = {});
void StopHostSystems();

}  // namespace Platform
