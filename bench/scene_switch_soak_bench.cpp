// Scene switches for a long session: the garage and the driving scene in turn,
// half the drives a career level and half the free drive, a few frames in each,
// headless. Prints the resident memory after a warm-up and at the end; growth
// beyond a couple of megabytes over 2 000 switches means a switch leaves
// something behind. The peer, measured in the same run, builds and drops the
// same scene files without the engine ever running them: what it grows is the
// loader's (and the allocator's) share, not the engine's.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "bench_game_setup.h"
#include "platform/ads/ad_mediation.h"
#include "platform/ads/ad_sim_config.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/data/scene_builder.h"
#include "core/scene_events.h"
#include "platform/engine/engine.h"

using namespace Platform;

namespace {

double RssMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::RunFrame(1.0 / 60.0);
}

// One switch as the player makes it, through the game's scene requests (the
// closing curtain, the interstitial, the held activation): to the garage on
// even steps, to the driving scene on odd ones, a career level or the free
// drive in turn; then a few frames in the new scene.
void Switch(int step) {
    const std::string before = SceneManager::ActiveSceneName();
    if (step % 2 == 0) {
        SceneEvents::SendLoadGarage();
    } else {
        PlayerPrefs::SetInt("LevelID", (step / 4) % 10);
        if (step % 4 == 1) SceneEvents::SendLoadLevels();
        else SceneEvents::SendLoadCity();
    }
    for (int frame = 0; frame < 60 * 30 && SceneManager::ActiveSceneName() == before; ++frame) Frames(1);
    Frames(30);
}

void BuildAndDrop(int step) {
    const char* name = step % 2 == 0 ? "Garage" : "City";
    auto built = SceneBuilder::BuildFromFile(SceneManager::SceneFile(name), name);
    if (!built.scene) std::fprintf(stderr, "%s\n", built.error.c_str());
}

struct Soak {
    double start = 0, end = 0, seconds = 0;
};

template <typename Step>
Soak Run(int switches, int warmUp, Step step) {
    Soak s;
    for (int i = 0; i < warmUp; ++i) step(i);
    s.start = RssMb();
    const auto begin = std::chrono::steady_clock::now();
    for (int i = warmUp; i < warmUp + switches; ++i) step(i);
    s.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    s.end = RssMb();
    return s;
}

void Report(const char* what, int switches, const Soak& s) {
    std::printf("%-44s %5d switches in %6.1f s: RSS %6.1f MB after warm-up, %6.1f MB at the end, growth %+7.2f MB\n",
                what, switches, s.seconds, s.start, s.end, s.end - s.start);
}

}  // namespace

int main(int argc, char** argv) {
    // A number of switches, or the default; a benchmark flag (CI runs each benchmark briefly) means a short run.
    const bool brief = argc > 1 && argv[1][0] == '-';
    const int switches = brief ? 40 : argc > 1 ? std::atoi(argv[1]) : 2000;
    const int warmUp = 20;
    const AppSettings settings = SetUpGameForBench();
    TorvikGame::ApplyGameSettings(settings);
    auto config = Ads::ParseAdSimConfig("seed=3,fill=1,latency=0");
    Ads::AdMediation::Install(std::make_unique<Ads::SimulatedAdNetwork>(*config.config));
    StartHostSystems();

    SceneManager::LoadScene("Garage");
    Frames(3);
    const Soak peer = Run(switches, warmUp, BuildAndDrop);
    const Soak game = Run(switches, warmUp, Switch);
    Report("peer: build and drop the scene files", switches, peer);
    Report("the game: garage and driving scene in turn", switches, game);

    SceneManager::Reset();
    Engine::Shutdown();
    StopHostSystems();
    Ads::AdMediation::Install(nullptr);
    return 0;
}
