// A scripted ten-minute free drive through the City, headless at 60 frames a
// second on one core: its real-time factor and the process's peak memory.
// The script loops: accelerate along the street, brake, turn, reverse.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/ads/ad_mediation.h"
#include "platform/ads/ad_sim_config.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/app/clock.h"
#include "platform/app/log.h"
#include "platform/data/app_settings.h"
#include "platform/data/resources.h"
#include "platform/data/scene_manager.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/prefs/player_prefs.h"
#include "platform/runtime/host_systems.h"
#include "platform/vehicle/vehicle_controller.h"
#include "registry/game_registry.h"

using namespace Platform;

namespace {

// One 20-second lap of the script, by frame within the lap.
void Drive(int frame) {
    const int t = frame % 1200;
    Input::InjectKey("up", t < 300 || (t >= 600 && t < 780) || (t >= 900 && t < 1080));
    Input::InjectKey("space", (t >= 300 && t < 420) || (t >= 1080 && t < 1200));
    Input::InjectKey("right", t >= 600 && t < 700);
    Input::InjectKey("left", t >= 900 && t < 960);
    if (t == 840 || t == 899) {  // a reverse run and back
        Input::InjectKey("r", true);
    } else if (t == 841 || t == 900) {
        Input::InjectKey("r", false);
    }
}

long PeakRssKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
    Log::SetEcho(false);
    Clock::UseSimulated(true);
    Resources::SetRoot(std::string(TORVIK_SOURCE_DIR) + "/assets");
    AppSettings settings;
    std::string error;
    if (!AppSettings::Load(Resources::Root() + "/settings.json", settings, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    SceneManager::SetBuildList(settings.scenes);
    RegisterHostComponents();
    TorvikGame::RegisterGameComponents();
    TorvikGame::ApplyGameSettings(settings);
    PlayerPrefs::OpenInMemory();
    PlayerPrefs::SetString("CurrentScene", "City");
    auto config = Ads::ParseAdSimConfig("seed=3,fill=0");
    Ads::AdMediation::Install(std::make_unique<Ads::SimulatedAdNetwork>(*config.config));
    StartHostSystems();
    SceneManager::LoadScene("City");
    const double dt = 1.0 / 60.0;
    Engine::RunFrame(dt);
    const int frames = argc > 1 ? std::atoi(argv[1]) : 10 * 60 * 60;  // a shorter run for profiling
    const auto begin = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f) {
        Drive(f);
        Engine::RunFrame(dt);
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    auto* car = Engine::ActiveScene()->FindObjectOfType<VehicleController>();
    std::printf("free drive: %d frames (%.0f s of play) in %.2f s: %.0fx real time; peak RSS %.1f MB; car at %.1f km/h\n",
                frames, frames * dt, wall, frames * dt / wall, PeakRssKb() / 1024.0, car ? car->SpeedKmh() : 0.0f);
    SceneManager::Reset();
    Engine::Shutdown();
    StopHostSystems();
    Ads::AdMediation::Install(nullptr);
    return 0;
}
