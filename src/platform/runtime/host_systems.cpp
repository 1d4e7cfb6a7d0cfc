#include "platform/runtime/host_systems.h"

#include "platform/ads/ad_host.h"
#include "platform/anim/animator.h"
#include "platform/data/scene_manager.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/input/input_state_system.h"
#include "platform/ui/event_system.h"
#include "platform/ui/register_ui.h"
#include "platform/ui/ui_system.h"

namespace Platform {
namespace {
InputStateSystem g_input;
UiSystem g_ui;
}  // namespace

UiSystem& HostUi() { return g_ui; }

void RegisterHostComponents() {
    RegisterAnimComponents();
    RegisterUiComponents();
}

void StartHostSystems() {
    // Order matters: scenes switch first, input before the UI reads it.
    Engine::AddSystem(&SceneManager::Instance());
    Engine::AddSystem(&g_input);
    Engine::AddSystem(&g_ui);
    Engine::AddSystem(&Ads::AdHost::Instance());  // full-screen adverts hold game time
}

void StopHostSystems() {
    Engine::RemoveSystem(&Ads::AdHost::Instance());
    Engine::RemoveSystem(&g_ui);
    Engine::RemoveSystem(&g_input);
    Engine::RemoveSystem(&SceneManager::Instance());
    Input::Reset();
    EventSystem::Reset();
}

}  // namespace Platform
