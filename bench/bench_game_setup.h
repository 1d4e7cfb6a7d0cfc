#pragma once
// What every whole-game benchmark does once before it measures: quiet log,
// simulated clock, the game's assets, settings and components, and a store in
// memory. Returns the settings read, for benchmarks that apply more of them.
#include <string>

#include "platform/app/clock.h"
#include "platform/app/log.h"
#include "platform/data/app_settings.h"
#include "platform/data/resources.h"
#include "platform/data/scene_manager.h"
#include "platform/prefs/player_prefs.h"
#include "platform/runtime/host_systems.h"
#include "registry/game_registry.h"

inline Platform::AppSettings SetUpGameForBench() {
    using namespace Platform;
    Log::SetEcho(false);
    Clock::UseSimulated(true);
    Resources::SetRoot(std::string(TORVIK_SOURCE_DIR) + "/assets");
    AppSettings settings;
    std::string error;
    AppSettings::Load(Resources::Root() + "/settings.json", settings, error);
    SceneManager::SetBuildList(settings.scenes);
    RegisterHostComponents();
    TorvikGame::RegisterGameComponents();
    PlayerPrefs::OpenInMemory();
    return settings;
}
