// Frame cost of the real scenes offscreen at 1280x720 through the game's own
// render system: the garage (stand, car, controls, banner) and the driving
// scene (streets, blocks, sky, fog). Each frame is read back so the software
// renderer has finished it; BM_ReadBackOnly is that read-back alone, the peer
// to subtract. Goals: under 200 draw calls a frame, a garage frame under 16 ms.
#include <benchmark/benchmark.h>

#include "bench_game_setup.h"

#include <cstdlib>
#include <memory>

#include "platform/app/clock.h"
#include "platform/app/log.h"
#include "platform/data/app_settings.h"
#include "platform/data/resources.h"
#include "platform/data/scene_builder.h"
#include "platform/data/scene_manager.h"
#include "platform/engine/engine.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/components/graphics_settings.h"
#include "platform/render/graphics_device.h"
#include "platform/render/graphics_error.h"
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

void RenderScene(benchmark::State& state, const char* sceneName) {
    Stage* s = Setup();
    if (!s) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    GraphicsSettings::SetAntiAliasing(static_cast<int>(state.range(0)));
    SceneManager::LoadScene(sceneName);
    for (int i = 0; i < 90; ++i) Engine::RunFrame(1.0 / 60);  // past the opening curtain
    UiDrawList ui;
    UiSystem::BuildDrawList(*Engine::ActiveScene(), ui);
    for (auto _ : state) {
        s->render->DrawFrame(&ui);
        benchmark::DoNotOptimize(s->device->ReadPixels().rgba.data());
    }
    const FrameStats& f = s->render->Stats();
    state.counters["draw_calls"] = f.DrawCalls();
    state.counters["scene_calls"] = f.scene.drawCalls;
    state.counters["ui_calls"] = f.uiCommands;
    state.counters["triangles"] = f.scene.triangles;
}

void BM_GarageFrame(benchmark::State& state) { RenderScene(state, "Garage"); }
void BM_CityFrame(benchmark::State& state) { RenderScene(state, "City"); }
BENCHMARK(BM_GarageFrame)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CityFrame)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_ReadBackOnly(benchmark::State& state) {
    Stage* s = Setup();
    if (!s) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(s->device->ReadPixels().rgba.data());
}
BENCHMARK(BM_ReadBackOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
