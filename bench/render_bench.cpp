// Frame cost of the forward renderer offscreen at 1280x720: a parking lot of
// ~150 boxes on a floor under a sky, with a projector. The plain frame is the
// peer that multisampling and the image effects are measured against.
#include <benchmark/benchmark.h>

#include <algorithm>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/graphics_device.h"
#include "platform/render/graphics_error.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/projection.h"
#include "platform/render/renderer.h"

using namespace Platform;

namespace {

// Holds everything the three cases share. Members are destroyed in reverse order, so the device,
// declared first, outlives the renderer, meshes and materials made on it. The scene and camera
// hold plain pointers to the meshes and materials here, so a Lot has to stay at one address.
struct Lot {
    std::unique_ptr<GraphicsDevice> device;
    std::unique_ptr<Renderer> renderer;
    std::shared_ptr<Mesh> box, floor;
    std::vector<std::unique_ptr<Material>> materials;
    Material sky{ShaderKind::SkyboxGradient};
    Material neon{ShaderKind::Projector};
    RenderScene scene;
    RenderCamera camera;
};

// Builds the lot on the first call and returns the same one afterwards. A failed first try is
// remembered too: later calls return null at once, and each case is skipped without another
// attempt.
Lot* Build() {
    static std::unique_ptr<Lot> lot;
    static bool tried = false;
    if (tried) return lot.get();
    tried = true;
    // Must come before the device is created, because SDL reads the driver name when its video
    // part starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Filled as a local and handed to the static only when complete, so a failure on the way
    // leaves lot null.
    auto l = std::make_unique<Lot>();
    try {
        DeviceOptions o;
        o.width = 1280;
        o.height = 720;
        o.offscreen = true;
        l->device = std::make_unique<GraphicsDevice>(o);
        l->renderer = std::make_unique<Renderer>(*l->device);
    } catch (const GraphicsError&) {
        return nullptr;
    }
    l->box = Mesh::Create(MeshData::Box({1.8f, 1.4f, 4.0f}));
    l->floor = Mesh::Create(MeshData::Plane(200, 200));
    for (int i = 0; i < 6; ++i) {
        auto m = std::make_unique<Material>(ShaderKind::Lit);
        // The six colours run from (0.2, 0.8, 0.3) at i = 0 to (0.85, 0.3, 0.65) at i = 5.
        m->SetColor(glm::vec4(0.2f + 0.13f * i, 0.8f - 0.1f * i, 0.3f + 0.07f * i, 1));
        m->SetFloat("_Shininess", 32.0f);
        l->materials.push_back(std::move(m));
    }
    auto asphalt = std::make_unique<Material>(ShaderKind::Lit);
    asphalt->SetColor(glm::vec4(0.25f, 0.25f, 0.27f, 1));
    // The raw pointer is taken before the move below empties asphalt. The material then lands at
    // index 6, which the % 6 of the box loop never picks.
    l->scene.items.push_back({l->floor.get(), 0, asphalt.get(), nullptr, glm::mat4(1.0f), 0});
    l->materials.push_back(std::move(asphalt));
    for (int row = 0; row < 10; ++row)
        for (int col = 0; col < 15; ++col) {
            // Columns span x from -21 to 21 and rows z from 0 to -54. The height 0.7 is half of
            // the box's 1.4.
            const glm::mat4 m = glm::translate(glm::mat4(1.0f), {(col - 7) * 3.0f, 0.7f, -row * 6.0f});
            // Neighbours along a row or a column always get different materials.
            l->scene.items.push_back({l->box.get(), 0, l->materials[(row + col) % 6].get(), nullptr, m, 0});
        }
    l->scene.lighting.sun.direction = {0.3f, -0.25f, 0.9f};  // low sun ahead: shafts on screen
    l->scene.lighting.fog.mode = FogMode::Linear;
    l->scene.lighting.fog.start = 30;
    l->scene.lighting.fog.end = 150;
    l->neon.SetColor(glm::vec4(0.1f, 0.6f, 1.0f, 1));
    ProjectorDesc p;
    // The projector looks almost straight down, where the world's up would be nearly parallel to
    // the view and give an unstable basis, so -z serves as up.
    p.view = glm::lookAt(glm::vec3(0, 2, 3), glm::vec3(0, 0, 3.01f), glm::vec3(0, 0, -1));
    // The far plane at 3 lies beyond the floor, which is 2 below the projector.
    p.projection = Projection::Perspective(90.0f, 0.6f, 0.1f, 3.0f);
    p.material = &l->neon;
    l->scene.projectors.push_back(p);
    l->camera.view = glm::lookAt(glm::vec3(0, 8, 14), glm::vec3(0, 3, -20), glm::vec3(0, 1, 0));
    l->camera.projection = Projection::Perspective(60.0f, 16.0f / 9.0f, 0.3f, 500.0f);
    l->camera.clear = ClearMode::Skybox;
    l->camera.skybox = &l->sky;
    // Only ownership moves; the Lot stays where it is on the heap, so the pointers to sky and neon
    // remain valid.
    lot = std::move(l);
    return lot.get();
}

void RunFrames(benchmark::State& state, const char* name, int samples, bool effects) {
    Lot* lot = Build();
    if (!lot) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    // Set on every run, since the cases share one device and would otherwise inherit the previous
    // sample count.
    lot->device->SetMsaaSamples(samples);
    // A copy, so the effect switches of one case do not reach the next.
    RenderCamera cam = lot->camera;
    cam.effects.bloom.enabled = effects;
    cam.effects.colorGrading.enabled = effects;
    cam.effects.sunShafts.enabled = effects;
    // Warm up: the software driver compiles shader variants on first use.
    for (int i = 0; i < 3; ++i) {
        lot->renderer->BeginFrame();
        lot->renderer->Render(cam, lot->scene);
    }
    (void)lot->device->ReadPixels();
    int drawCalls = 0;
    // Started after the warm-up and its read back, so no earlier work is left to fall into the
    // first timed frame.
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        lot->renderer->BeginFrame();
        lot->renderer->Render(cam, lot->scene);
        // Reading the frame back waits for the GPU, so the time covers the whole frame.
        benchmark::DoNotOptimize(lot->device->ReadPixels().rgba.data());
        drawCalls = lot->renderer->Stats().drawCalls;
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    state.counters["draw_calls"] = drawCalls;
    // The maximum with 1 guards the division when no iteration has run.
    state.counters["frame_ms"] = ms / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    // TORVIK_BENCH_PNG=dir keeps the last frame of each case for a look.
    if (const char* dir = std::getenv("TORVIK_BENCH_PNG"))
        lot->device->ReadPixels().WritePng(std::string(dir) + "/" + name + ".png");
}

void BM_Frame150Boxes(benchmark::State& state) { RunFrames(state, "plain", 0, false); }
void BM_Frame150BoxesMsaa4(benchmark::State& state) { RunFrames(state, "msaa4", 4, false); }
void BM_Frame150BoxesEffects(benchmark::State& state) { RunFrames(state, "effects", 0, true); }

}  // namespace

// Real time is used because waiting for the GPU in the read back need not show up as CPU time of
// this thread.
BENCHMARK(BM_Frame150Boxes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Frame150BoxesMsaa4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Frame150BoxesEffects)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
