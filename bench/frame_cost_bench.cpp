// What a frame costs as a scene grows: 100, 1 000 and 10 000 objects, each with
// one component that is idle (no per-frame hooks), inactive (its object off),
// or active (an OnUpdate that does a little work). Idle and inactive ones
// should cost nothing; an active one its hook call and little more.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/app/clock.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"

namespace {

using namespace Platform;

class IdleComponent : public Component {};

class ActiveComponent : public Component {
public:
    void OnUpdate() override { benchmark::DoNotOptimize(++ticks); }
    int ticks = 0;
};

enum Kind { Empty = 0, Idle = 1, Inactive = 2, Active = 3 };

void BM_Frame(benchmark::State& state) {
    const int count = int(state.range(0));
    const Kind kind = Kind(state.range(1));
    Clock::UseSimulated(true);
    Time::Reset();
    Time::setFixedDeltaTime(10.0f);  // the physics slot stays empty: this measures the frame's own cost
    auto scene = std::make_unique<Scene>("Bench");
    // Ten groups, so activation changes touch subtrees as a game's would.
    std::vector<SceneObject*> groups;
    for (int g = 0; g < 10; ++g) groups.push_back(&scene->CreateRoot("Group" + std::to_string(g)));
    for (int i = 0; i < count; ++i) {
        auto& o = groups[std::size_t(i % 10)]->CreateChild("O" + std::to_string(i));
        if (kind == Idle || kind == Inactive) o.AddComponent<IdleComponent>();
        if (kind == Active) o.AddComponent<ActiveComponent>();
        if (kind == Inactive) o.SetActive(false);
    }
    Engine::SetActiveScene(std::move(scene));
    for (int i = 0; i < 3; ++i) Engine::RunFrame(1.0 / 60);
    for (auto _ : state) Engine::RunFrame(1.0 / 60);
    state.counters["objects"] = count;
    state.counters["ns_per_object"] =
        benchmark::Counter(double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    Engine::Shutdown();
}

void Args(benchmark::internal::Benchmark* b) {
    for (int kind : {Empty, Idle, Inactive, Active})
        for (int n : {100, 1000, 10000}) b->Args({n, kind});
    b->ArgNames({"objects", "kind"});
}
BENCHMARK(BM_Frame)->Apply(Args)->Unit(benchmark::kMicrosecond);

// GetComponent over an object of eight components: the remembered cast against dynamic_cast.
class A : public Component {};
class B : public Component {};
class C : public Component {};
class Wanted : public Component {};

template <bool Remembered>
void BM_GetComponent(benchmark::State& state) {
    SceneObject o("Probe");
    for (int i = 0; i < 2; ++i) {
        o.AddComponent<A>();
        o.AddComponent<B>();
        o.AddComponent<C>();
    }
    o.AddComponent<IdleComponent>();
    o.AddComponent<Wanted>();
    for (auto _ : state) {
        Wanted* found = nullptr;
        if constexpr (Remembered) {
            found = o.GetComponent<Wanted>();
        } else {
            for (auto& c : o.Components())
                if ((found = dynamic_cast<Wanted*>(c.get()))) break;
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_GetComponent<true>)->Name("BM_GetComponent/remembered");
BENCHMARK(BM_GetComponent<false>)->Name("BM_GetComponent/dynamic_cast");

}  // namespace

BENCHMARK_MAIN();
