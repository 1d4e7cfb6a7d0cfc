#include "platform/runtime/host_systems.h"

#include "platform/ads/ad_host.h"
#include "platform/anim/animator.h"
#include "platform/app/clock.h"
#include "platform/app/log.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/register_audio.h"
#include "platform/data/scene_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/input/input_state_system.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/register_physics.h"
#include "platform/vehicle/register_vehicle.h"
#include "platform/render/components/register_render.h"
#include "platform/ui/event_system.h"
#include "platform/ui/register_ui.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_system.h"

namespace Platform {
namespace {
InputStateSystem g_input;
UiSystem g_ui;
AudioSystem g_audio;
}  // namespace

UiSystem& HostUi() { return g_ui; }

void RegisterHostComponents() {
    RegisterAnimComponents();
    RegisterUiComponents();
    RegisterAudioComponents();
    RegisterRenderComponents();
    RegisterPhysicsComponents();
    RegisterVehicleComponents();
}

bool StartHostSystems(const std::string& audioOut) {
    bool ok = true;
    if (!audioOut.empty()) {
        std::string error;
        ok = g_audio.OpenToFile(audioOut, &error);
        if (!ok) Log::Error(error);
    } else if (Clock::IsSimulated()) {
        // Headless runs are silent: the voices keep their game time, but nothing is
        // mixed and no sound server is asked for.
        g_audio.OpenSilent();
    } else {
        g_audio.Open();
    }
    Selectable::SetAcceptedClickHook([] { Audio::PlayOneShot("click", 1.0f); });
    // Order matters: sounds advance before a scene switch starts new ones (a
    // sound is not a frame old when it starts), scenes switch next, input
    // before the UI reads it.
    Engine::AddSystem(&g_audio);
    Engine::AddSystem(&SceneManager::Instance());
    Engine::AddSystem(&g_input);
    Engine::AddSystem(&g_ui);
    Engine::AddSystem(&PhysicsWorld::Instance());
    Engine::AddSystem(&Ads::AdHost::Instance());  // full-screen adverts hold game time
    return ok;
}

void StopHostSystems() {
    Engine::RemoveSystem(&Ads::AdHost::Instance());
    Engine::RemoveSystem(&PhysicsWorld::Instance());
    Engine::RemoveSystem(&g_ui);
    Engine::RemoveSystem(&g_input);
    Engine::RemoveSystem(&SceneManager::Instance());
    Engine::RemoveSystem(&g_audio);
    g_audio.Close();
    Input::SetBlocked(false);
    Time::SetHeldByHost(false);
    Input::Reset();
    EventSystem::Reset();
}

}  // namespace Platform
