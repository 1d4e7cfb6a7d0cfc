// The parking planner in every career level with every car of the garage, from
// the level's start: the time to plan, the nodes the search expanded, the
// path's length and its changes of direction. The peer, measured in the same
// run, is the Reeds-Shepp shot alone (the cheapest shot that is clear of
// obstacles, no search), which finds the easy levels and fails the others.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "../tests/planner/level_worlds.h"
#include "bench_mode.h"
#include "planner/reeds_shepp.h"

namespace {

using namespace PlannerTest;

Planner::Problem StartProblem(LevelWorld& w) {
    Planner::State start{w.start, w.start.heading};
    Planner::Trailer trailer;
    if (w.level.trailer) trailer = TorvikGame::Assist::ReadTrailer(w.level, w.car, w.carObject->GetTransform(), start.trailerHeading);
    return TorvikGame::Assist::ParkingProblem(w.level, w.car, start, trailer);
}

void BM_Plan(benchmark::State& state) {
    const int level = int(state.range(0)), car = int(state.range(1));
    LevelWorld w = LoadLevelWorld(level, car);
    if (!w.error.empty()) {
        state.SkipWithError(w.error.c_str());
        return;
    }
    const Planner::Problem p = StartProblem(w);
    Planner::Result r;
    for (auto _ : state) {
        r = Planner::Plan(p);
        benchmark::DoNotOptimize(r.points.data());
    }
    if (!r.found) state.SkipWithError(r.reason.c_str());
    state.counters["nodes"] = r.expanded;
    state.counters["length_m"] = r.length;
    state.counters["changes"] = r.directionChanges;
}

// The peer: every shot from the start to the goal, cheapest by length first, until one is clear.
void BM_ShotAlone(benchmark::State& state) {
    const int level = int(state.range(0)), car = int(state.range(1));
    LevelWorld w = LoadLevelWorld(level, car);
    const Planner::Problem p = StartProblem(w);
    const double radius = p.car.MinRadius();
    bool found = false;
    double length = 0;
    for (auto _ : state) {
        auto list = Planner::RsCandidates(p.start.pose, p.goal.pose, radius);
        std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.Length() < b.Length(); });
        found = false;
        for (const auto& path : list) {
            Planner::Pose q = p.start.pose;
            bool clear = true;
            for (const auto& g : path.segments) {
                const int n = std::max(1, int(std::ceil(std::fabs(g.length) / 0.1)));
                for (int i = 0; i < n && clear; ++i) {
                    q = Planner::RsDrive(q, {g.kind, g.length / n}, radius);
                    clear = !Planner::Collides(p, {q, q.heading});
                }
            }
            if (clear) {
                found = true, length = path.Length();
                break;
            }
        }
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = found;
    state.counters["length_m"] = length;
}

void Args(benchmark::internal::Benchmark* b) {
    for (int level = 1; level <= kLevels; ++level)
        for (int car = 0; car < kCars; ++car) b->Args({level, car});
    b->ArgNames({"level", "car"})->Unit(benchmark::kMillisecond)->MinTime(BenchMinTime(0.05));
}

}  // namespace

BENCHMARK(BM_Plan)->Apply(Args);
BENCHMARK(BM_ShotAlone)->Apply(Args);
BENCHMARK_MAIN();
