// What mirrors and quality levels cost, offscreen at 1280x720 through the
// game's own render system (each frame read back so the software renderer has
// finished it). BM_MirrorCost draws the garage with its floor mirror and then
// without it, frame by frame, and reports mirror_ratio = with / without
// (goal: at most 1.8). BM_QualityLevel draws a scene at each of the six levels.
#include <benchmark/benchmark.h>

#include "bench_game_setup.h"

#include <chrono>
#include <cstdlib>
#include <memory>

#include "platform/app/clock.h"
#include "platform/app/log.h"
#include "platform/data/app_settings.h"
#include "platform/data/resources.h"
#include "platform/data/scene_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/components/graphics_settings.h"
#include "platform/render/graphics_device.h"
#include "platform/render/graphics_error.h"
#include "platform/runtime/host_systems.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_system.h"
#include "platform/window/render_system.h"
#include "presentation/mirror_reflection.h"
#include "registry/game_registry.h"

using namespace Platform;

namespace {

// The renderer is built on the device by reference, so it is declared second: members are
// destroyed in reverse order and it goes first.
struct Stage {
    std::unique_ptr<GraphicsDevice> device;
    std::unique_ptr<RenderSystem> render;
};

// Builds the game and the offscreen renderer on the first call and hands the same stage to later
// ones. A failed first try is remembered too: the device stays null, so each later benchmark gets
// null and skips instead of trying again.
Stage* Setup() {
    static Stage stage;
    static bool tried = false;
    if (tried) return stage.device ? &stage : nullptr;
    tried = true;
    SetUpGameForBench();
    // Set before the device is made, since SDL reads the variable when its video starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    try {
        DeviceOptions o;
        o.width = 1280;
        o.height = 720;
        o.offscreen = true;
        stage.device = std::make_unique<GraphicsDevice>(o);
        stage.render = std::make_unique<RenderSystem>(*stage.device, Resources::Root());
    } catch (const GraphicsError&) {
        // The render system may be what threw, with the device already made. Dropping the device
        // makes later calls report failure rather than return a stage without a renderer.
        stage.device.reset();
        return nullptr;
    }
    Canvas::SetScreenSize(1280, 720);
    StartHostSystems();
    return &stage;
}

// Loads the scene and plays 90 / 60 = 1.5 simulated seconds of it, none of which is timed.
void Load(const char* scene) {
    SceneManager::LoadScene(scene);
    for (int i = 0; i < 90; ++i) Engine::RunFrame(1.0 / 60);  // past the opening curtain
}

// Draws one frame and returns its wall time in seconds. Only drawing is timed: no game frame runs
// here, so repeated calls draw the scene as Load left it, with the caller's UI list.
double DrawOnce(Stage& s, const UiDrawList& ui) {
    Platform::Time::BeginFrame(1.0 / 60);  // a new frame: Low and Medium draw a mirror's picture every second one
    const auto t0 = std::chrono::steady_clock::now();
    s.render->DrawFrame(&ui);
    // Inside the timed span, because the read-back has to wait for the drawing to finish.
    benchmark::DoNotOptimize(s.device->ReadPixels().rgba.data());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_MirrorCost(benchmark::State& state) {
    Stage* s = Setup();
    if (!s) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    GraphicsSettings::Reset();
    Load("Garage");
    auto* mirror = Engine::ActiveScene()->FindObjectOfType<MirrorReflection>();
    if (!mirror) {
        state.SkipWithError("the garage has no mirror");
        return;
    }
    // The texture size is the benchmark's argument, set again in each run after the scene is
    // loaded.
    mirror->m_TextureSize = static_cast<int>(state.range(0));
    UiDrawList ui;
    UiSystem::BuildDrawList(*Engine::ActiveScene(), ui);
    double with = 0, without = 0;
    for (auto _ : state) {
        // The two cases alternate within each iteration, so a change in the machine's speed falls
        // on both. The benchmark's own time therefore covers the pair, and the counters split it.
        mirror->SetEnabled(true);
        with += DrawOnce(*s, ui);
        mirror->SetEnabled(false);
        without += DrawOnce(*s, ui);
    }
    mirror->SetEnabled(true);
    const double n = static_cast<double>(state.iterations());
    // Seconds summed over the iterations become milliseconds a frame: 0.9 s over 50 iterations
    // gives 18 ms, and against 0.6 s without the mirror the ratio is 1.5.
    state.counters["with_ms"] = with / n * 1000;
    state.counters["without_ms"] = without / n * 1000;
    state.counters["mirror_ratio"] = without > 0 ? with / without : 0;
}
BENCHMARK(BM_MirrorCost)->Arg(256)->Arg(512)->Arg(1024)->Unit(benchmark::kMillisecond);

void QualityLevel(benchmark::State& state, const char* scene) {
    Stage* s = Setup();
    if (!s) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    GraphicsSettings::Reset();
    Load(scene);
    // Chosen after loading, so the opening frames run at the reset settings. The argument also
    // indexes Levels() for the label, so it must be a valid level.
    GraphicsSettings::SetQualityLevel(static_cast<int>(state.range(0)));
    state.SetLabel(GraphicsSettings::Levels()[static_cast<size_t>(state.range(0))].name);
    UiDrawList ui;
    UiSystem::BuildDrawList(*Engine::ActiveScene(), ui);
    for (auto _ : state) DrawOnce(*s, ui);
    // Read once after the loop, not summed or averaged over the iterations here.
    state.counters["draw_calls"] = s->render->Stats().scene.drawCalls;
    state.counters["cameras"] = s->render->Stats().scene.cameras;
    GraphicsSettings::Reset();
}

// The sun's shadow map at Medium against the same frames with contact shadows only, in one run.
void BM_CityShadowCost(benchmark::State& state) {
    Stage* s = Setup();
    if (!s) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    GraphicsSettings::Reset();
    Load("City");
    GraphicsSettings::SetQualityLevel(2);
    // Kept as a copy, because the loop overwrites the shadow settings and has to put these values
    // back every iteration.
    const GraphicsValues medium = GraphicsSettings::Values();
    UiDrawList ui;
    UiSystem::BuildDrawList(*Engine::ActiveScene(), ui);
    double with = 0, without = 0;
    for (auto _ : state) {
        // The switch is made outside the time DrawOnce measures.
        GraphicsSettings::SetShadows(medium.shadowResolution, medium.shadowTaps);
        with += DrawOnce(*s, ui);
        GraphicsSettings::SetShadows(0, 1);
        without += DrawOnce(*s, ui);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["with_ms"] = with / n * 1000;
    state.counters["without_ms"] = without / n * 1000;
    state.counters["shadow_ratio"] = without > 0 ? with / without : 0;
    // The settings are shared by the whole process, so they are reset for the benchmark that
    // follows.
    GraphicsSettings::Reset();
}
BENCHMARK(BM_CityShadowCost)->Unit(benchmark::kMillisecond);

void BM_GarageAtQuality(benchmark::State& state) { QualityLevel(state, "Garage"); }
void BM_CityAtQuality(benchmark::State& state) { QualityLevel(state, "City"); }
// DenseRange includes both ends: 0 to 5 gives six runs, one a level.
BENCHMARK(BM_GarageAtQuality)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CityAtQuality)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
