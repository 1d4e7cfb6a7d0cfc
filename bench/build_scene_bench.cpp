// Building scene files of many objects: the cost grows with the number of
// objects, however they are arranged (all roots, a few roots with many
// children, or long chains of children).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/data/scene_builder.h"
#include "platform/engine/scene.h"

namespace {

// count objects as roots of the scene, or as children of count / perRoot roots.
std::string FlatScene(int count, int perRoot) {
    std::string text = R"({"objects":[)";
    for (int r = 0; r < count / perRoot; ++r) {
        if (r) text += ',';
        text += R"({"name":"root)" + std::to_string(r) + R"(","position":[1,2,3])";
        if (perRoot > 1) {
            text += R"(,"children":[)";
            for (int c = 1; c < perRoot; ++c) {
                if (c > 1) text += ',';
                text += R"({"name":"child)" + std::to_string(c) + R"("})";
            }
            text += ']';
        }
        text += '}';
    }
    return text + "]}";
}

// count objects in chains of depth levels each (a child under a child ...).
std::string ChainScene(int count, int depth) {
    std::string text = R"({"objects":[)";
    for (int r = 0; r < count / depth; ++r) {
        if (r) text += ',';
        for (int d = 0; d < depth; ++d) {
            text += R"({"name":"n)" + std::to_string(d == 0 ? r : d) + '"';
            if (d + 1 < depth) text += R"(,"children":[)";
        }
        for (int d = 0; d < depth; ++d) text += d + 1 < depth ? "}]" : "";
        text += '}';
    }
    return text + "]}";
}

void Build(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        auto r = Platform::SceneBuilder::BuildFromText(text, "Bench", "bench.json");
        if (!r.scene) state.SkipWithError(r.error.c_str());
        benchmark::DoNotOptimize(r.scene.get());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Every object a root: the name check must not compare every root with every other.
void BM_BuildRoots(benchmark::State& state) { Build(state, FlatScene(static_cast<int>(state.range(0)), 1)); }
BENCHMARK(BM_BuildRoots)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same objects as 1 in 10 roots, the rest their children: the peer of BM_BuildRoots.
void BM_BuildTenPerRoot(benchmark::State& state) { Build(state, FlatScene(static_cast<int>(state.range(0)), 10)); }
BENCHMARK(BM_BuildTenPerRoot)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same objects in chains 100 deep: paths are not copied at every level.
void BM_BuildChains(benchmark::State& state) { Build(state, ChainScene(static_cast<int>(state.range(0)), 100)); }
BENCHMARK(BM_BuildChains)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
