// Frame cost of the real scenes offscreen at 1280x720 through the game's own
// render system, at every quality level: the garage (stand, car, controls,
// banner) and the driving scene (streets, blocks, parked cars, sky, fog) from
// the follow camera. Each frame is read back so the software renderer has
// finished it; BM_ClearAndSwap is an empty frame cleared and read back, the
// floor measured in the same run. draw_calls and triangles count the picture's
// passes; depth_calls the screen's depth pass, counted apart. Goals at Medium: a City frame within 250 000
// triangles and 300 draw calls, within 33 ms on the software renderer and
// within 3 times the garage's; at Very Low within 16 ms.
//
// BM_CityDriving is the City's frame with the HUD of a car that speeds up and steers: each timed
// frame takes the next of 16 draw lists from every sixth game frame (speed, distance, the way arrow),
// so the UI's layer at Very Low and Low is drawn again where they changed; ui_redrawn is the share of
// the screen drawn again a frame.
#include <benchmark/benchmark.h>

#include "bench_game_setup.h"
#include "bench_mode.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <memory>
#include <vector>

#include "platform/app/clock.h"
#include "platform/app/log.h"
#include "platform/data/app_settings.h"
#include "platform/data/resources.h"
#include "platform/data/scene_builder.h"
#include "platform/data/scene_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/components/graphics_settings.h"
#include "platform/render/graphics_device.h"
#include "platform/render/graphics_error.h"
#include "platform/render/pass_timer.h"
#include "platform/runtime/host_systems.h"
#include "platform/ui/ui_system.h"
#include "platform/window/render_system.h"
#include "registry/game_registry.h"

using namespace Platform;

namespace {

struct Stage {
    std::unique_ptr<GraphicsDevice> device;
    std::unique_ptr<RenderSystem> render;
};

Stage* Setup() {
    static Stage stage;
    static bool tried = false;
    if (tried) return stage.device ? &stage : nullptr;
    tried = true;
    SetUpGameForBench();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    try {
        DeviceOptions o;
        o.width = 1280;
        o.height = 720;
        o.offscreen = true;
        stage.device = std::make_unique<GraphicsDevice>(o);
        stage.render = std::make_unique<RenderSystem>(*stage.device, Resources::Root());
    } catch (const GraphicsError&) {
        stage.device.reset();
        return nullptr;
    }
    StartHostSystems();
    return &stage;
}

// A scene at the benchmark's quality level, past its opening curtain with the camera settled
// (the first frames let the still town merge); null without a GL context.
Stage* StartScene(benchmark::State& state, const char* sceneName, int& quality) {
    Stage* s = Setup();
    if (!s) {
        state.SkipWithError("no OpenGL context");
        return nullptr;
    }
    quality = static_cast<int>(state.range(0));
    GraphicsSettings::SetQualityLevel(quality);
    SceneManager::LoadScene(sceneName);
    for (int i = 0; i < 150; ++i) Engine::RunFrame(1.0 / 60);
    return s;
}

// Prints where a frame's time went, pass by pass (TORVIK_PASS_TIMES=1).
void PrintPassTimes(const std::string& what, int quality, int frames) {
    if (!PassTimer::On() || frames <= 0) return;
    std::string line = what + " at " + GraphicsSettings::Levels()[static_cast<size_t>(quality)].name + ", ms a frame:";
    for (const auto& [pass, ms] : PassTimer::Totals()) line += " " + pass + " " + std::to_string(ms / frames).substr(0, 5) + ";";
    std::fprintf(stderr, "%s\n", line.c_str());
}

// One quality level's frame of a scene, as the follow camera sees it once the
// opening curtain has gone.
void RenderScene(benchmark::State& state, const char* sceneName) {
    int quality = 0;
    Stage* s = StartScene(state, sceneName, quality);
    if (!s) return;
    UiDrawList ui;
    UiSystem::BuildDrawList(*Engine::ActiveScene(), ui);
    for (int i = 0; i < BenchWarmUp(40); ++i) {  // read back too, so no frame is left queued for the first timed one
        s->render->DrawFrame(&ui);
        s->device->ReadPixels();
    }
    PassTimer::Reset();
    int frames = 0;
    FrameStats f = s->render->Stats();  // the counts of a frame that drew every camera (a mirror may skip frames)
    for (auto _ : state) {
        Time::BeginFrame(1.0 / 60);  // a new frame for what is drawn only every few frames (a mirror at Medium)
        s->render->DrawFrame(&ui);
        benchmark::DoNotOptimize(s->device->ReadPixels().rgba.data());
        PassTimer::Mark("read back");
        ++frames;
        if (s->render->Stats().scene.cameras >= f.scene.cameras) f = s->render->Stats();
    }
    PrintPassTimes(sceneName, quality, frames);
    state.SetLabel(GraphicsSettings::Levels()[static_cast<size_t>(quality)].name);
    state.counters["draw_calls"] = f.DrawCalls();
    state.counters["scene_calls"] = f.scene.drawCalls;
    state.counters["ui_calls"] = f.uiCommands;
    state.counters["triangles"] = f.scene.triangles;
    state.counters["depth_calls"] = f.scene.depthDrawCalls;
    state.counters["cameras"] = f.scene.cameras;
    state.counters["merged"] = s->render->BatchedPieces();
}

// The City from the follow camera while the HUD changes as it does on the move.
void BM_CityDriving(benchmark::State& state) {
    int quality = 0;
    Stage* s = StartScene(state, "City", quality);
    if (!s) return;
    Input::InjectAxis("Vertical", 1.0f);
    Input::InjectAxis("Horizontal", 0.5f);
    std::vector<UiDrawList> lists(16);
    for (UiDrawList& ui : lists) {
        for (int i = 0; i < 6; ++i) Engine::RunFrame(1.0 / 60);
        UiSystem::BuildDrawList(*Engine::ActiveScene(), ui);
    }
    Input::ResetAxis("Vertical");
    Input::ResetAxis("Horizontal");
    for (int i = 0; i < BenchWarmUp(40); ++i) {
        s->render->DrawFrame(&lists[static_cast<size_t>(i) % lists.size()]);
        s->device->ReadPixels();
    }
    PassTimer::Reset();
    int frames = 0;
    double redrawn = 0;
    for (auto _ : state) {
        Time::BeginFrame(1.0 / 60);
        s->render->DrawFrame(&lists[static_cast<size_t>(frames) % lists.size()]);
        benchmark::DoNotOptimize(s->device->ReadPixels().rgba.data());
        PassTimer::Mark("read back");
        redrawn += s->render->Stats().uiLayerPixels;
        ++frames;
    }
    PrintPassTimes("City driving", quality, frames);
    state.SetLabel(GraphicsSettings::Levels()[static_cast<size_t>(quality)].name);
    state.counters["ui_redrawn"] = frames > 0 ? redrawn / frames / (s->device->Width() * s->device->Height()) : 0;
}
BENCHMARK(BM_CityDriving)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_GarageFrame(benchmark::State& state) { RenderScene(state, "Garage"); }
void BM_CityFrame(benchmark::State& state) { RenderScene(state, "City"); }
// Quality levels 0 (Very Low) to 5 (Ultra).
BENCHMARK(BM_GarageFrame)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CityFrame)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// The floor: an empty frame, cleared and read back, at the same size.
void BM_ClearAndSwap(benchmark::State& state) {
    Stage* s = Setup();
    if (!s) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    SceneManager::Reset();
    Engine::Shutdown();
    for (auto _ : state) {
        s->render->DrawFrame(nullptr);
        benchmark::DoNotOptimize(s->device->ReadPixels().rgba.data());
    }
}
BENCHMARK(BM_ClearAndSwap)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
