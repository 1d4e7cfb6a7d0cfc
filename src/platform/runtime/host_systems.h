#pragma once
// The host's own components and frame systems (scene manager, input, UI, sound).
namespace Platform {

class UiSystem;
// The UI system of the frame (its draw list is what the presenter paints).
UiSystem& HostUi();

void RegisterHostComponents();
void StartHostSystems();
void StopHostSystems();

}  // namespace Platform
