#pragma once
// What every whole-game benchmark does once before it measures: quiet log,
// simulated clock, the game's assets, settings and components, and a store in
// memory, on the game's own host session. Each benchmark starts the frame
// systems it measures. Returns the settings read, for benchmarks that apply
// more of them.
#include <string>

#include "platform/app/clock.h"
#include "platform/app/log.h"
#include "platform/data/app_settings.h"
#include "platform/data/resources.h"
#include "platform/data/scene_manager.h"
#include "platform/prefs/player_prefs.h"
#include "platform/runtime/host_session.h"
#include "platform/runtime/host_systems.h"
#include "registry/game_registry.h"

inline Platform::AppSettings SetUpGameForBench() {
    using namespace Platform;
    Log::SetEcho(false);
    // Lives as long as the benchmark process; never torn down under a running benchmark.
    static HostSession* host = new HostSession;
    host->Load({std::string(TORVIK_SOURCE_DIR) + "/assets", TorvikGame::RegisterGameComponents, nullptr});
    host->Begin(1, true);
    host->OpenStore(":memory:");
    return host->Settings();
}
