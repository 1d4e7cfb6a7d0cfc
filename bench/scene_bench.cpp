// Loading the garage scene from its file and making it the running scene.
#include <benchmark/benchmark.h>

#include "platform/app/clock.h"
#include "platform/app/log.h"
#include "platform/data/app_settings.h"
#include "platform/data/resources.h"
#include "platform/data/scene_builder.h"
#include "platform/data/scene_manager.h"
#include "platform/engine/engine.h"
#include "platform/prefs/player_prefs.h"
#include "platform/runtime/host_systems.h"
#include "registry/game_registry.h"

namespace {

void Setup() {
    static bool done = false;
    if (done) return;
    done = true;
    Platform::Log::SetEcho(false);
    Platform::Clock::UseSimulated(true);
    Platform::Resources::SetRoot(std::string(TORVIK_SOURCE_DIR) + "/assets");
    Platform::AppSettings settings;
    std::string error;
    Platform::AppSettings::Load(Platform::Resources::Root() + "/settings.json", settings, error);
    Platform::SceneManager::SetBuildList(settings.scenes);
    Platform::RegisterHostComponents();
    TorvikGame::RegisterGameComponents();
    Platform::PlayerPrefs::OpenInMemory();
}

// Parsing and building the scene file (the part that runs off the main thread).
void BM_BuildGarage(benchmark::State& state) {
    Setup();
    const std::string file = Platform::SceneManager::SceneFile("Garage");
    for (auto _ : state) {
        auto r = Platform::SceneBuilder::BuildFromFile(file, "Garage");
        if (!r.scene) state.SkipWithError(r.error.c_str());
        benchmark::DoNotOptimize(r.scene.get());
    }
}
BENCHMARK(BM_BuildGarage)->Unit(benchmark::kMillisecond);

// Build plus activation: the old scene ends, the garage's creation hooks and its first frame run.
void BM_LoadAndActivateGarage(benchmark::State& state) {
    Setup();
    Platform::StartHostSystems();
    for (auto _ : state) {
        Platform::SceneManager::LoadScene("Garage");
        Platform::Engine::RunFrame(1.0 / 60);
        benchmark::DoNotOptimize(Platform::Engine::ActiveScene());
    }
    Platform::SceneManager::Reset();
    Platform::Engine::Shutdown();
    Platform::StopHostSystems();
}
BENCHMARK(BM_LoadAndActivateGarage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
