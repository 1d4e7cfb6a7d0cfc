// The UI's share of a frame in a scene of many objects that are no UI: a
// headless frame (no draw list) against one that builds the draw list, and
// the hit-test walk alone. Only the UI's own objects should cost anything.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/app/log.h"
#include "platform/data/scene_builder.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/input/input_state_system.h"
#include "platform/ui/event_system.h"
#include "platform/ui/register_ui.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_tree.h"

namespace {

using namespace Platform;

// A canvas of twenty buttons, and plain objects that are no UI, in chains of
// ten below their roots.
std::string SceneText(int idleObjects) {
    std::string text = R"({"objects":[{"name":"Canvas","components":[{"type":"Platform.UI.Canvas"}],"children":[)";
    for (int i = 0; i < 20; ++i) {
        if (i) text += ',';
        text += R"({"name":"B)" + std::to_string(i) +
                R"(","components":[{"type":"Platform.UI.RectTransform","fields":{"sizeDelta":[40,20],"anchoredPosition":[)" +
                std::to_string(i * 45 - 450) +
                R"(,0]}},{"type":"Platform.UI.Image"},{"type":"Platform.UI.Button"}]})";
    }
    text += "]}";
    for (int r = 0; r < idleObjects / 10; ++r) {
        text += R"(,{"name":"Prop)" + std::to_string(r) + '"';
        for (int d = 1; d < 10; ++d) text += R"(,"children":[{"name":"Part")";
        for (int d = 1; d < 10; ++d) text += "}]";
        text += '}';
    }
    return text + "]}";
}

struct Frame {
    InputStateSystem input;
    UiSystem ui;
    explicit Frame(int idle, bool drawList) {
        Log::SetEcho(false);
        RegisterUiComponents();
        auto r = SceneBuilder::BuildFromText(SceneText(idle), "Bench", "bench.json");
        Engine::SetActiveScene(std::move(r.scene));
        Engine::AddSystem(&input);
        Engine::AddSystem(&ui);
        ui.SetBuildsDrawList(drawList);
        Engine::RunFrame(1.0 / 60);
    }
    ~Frame() { Engine::Shutdown(); }
};

// A headless frame: input, the hit test of the pointer, no draw list.
void BM_HeadlessUiFrame(benchmark::State& state) {
    Frame f(static_cast<int>(state.range(0)), false);
    for (auto _ : state) Engine::RunFrame(1.0 / 60);
}
BENCHMARK(BM_HeadlessUiFrame)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The peer: the same frame building the draw list, as a window does.
void BM_DrawnUiFrame(benchmark::State& state) {
    Frame f(static_cast<int>(state.range(0)), true);
    for (auto _ : state) Engine::RunFrame(1.0 / 60);
}
BENCHMARK(BM_DrawnUiFrame)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Collecting the visible UI: found from the canvases, not by searching every object.
void BM_CollectUi(benchmark::State& state) {
    Frame f(static_cast<int>(state.range(0)), false);
    for (auto _ : state) benchmark::DoNotOptimize(CollectUi(*Engine::ActiveScene()));
}
BENCHMARK(BM_CollectUi)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
