// A send through Channel against boost::signals2 and against the plain loop over
// std::function that a channel must not be much slower than. Reported per
// callback. The handlers are out of line, as real ones (in other files) are.
#include <benchmark/benchmark.h>

#include <boost/signals2/signal.hpp>
#include <functional>
#include <vector>

#include "core/channel.h"

namespace {

constexpr double MinSeconds = 0.05;

struct Receiver {
    long sum = 0;
    [[gnu::noinline]] void Handle(int v) { sum += v; }
};

void PerCallback(benchmark::State& state, int callbacks) {
    state.SetItemsProcessed(state.iterations() * callbacks);
    state.counters["per_callback"] = benchmark::Counter(
        callbacks, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// byPointer: the operation passed as a member pointer, Subscribe(this, &Me::Handle),
// rather than named at compile time, Subscribe<&Me::Handle>(this).
void BM_Channel(benchmark::State& state, bool byPointer) {
    const int n = static_cast<int>(state.range(0));
    std::vector<Receiver> receivers(static_cast<std::size_t>(n));
    TorvikGame::Channel<int> channel;
    for (Receiver& r : receivers) {
        if (byPointer)
            channel.Subscribe(&r, &Receiver::Handle);
        else
            channel.Subscribe<&Receiver::Handle>(&r);
    }
    int v = 0;
    for (auto _ : state) channel.Send(++v);
    benchmark::DoNotOptimize(receivers.front().sum);
    PerCallback(state, n);
}

void BM_Signals2(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<Receiver> receivers(static_cast<std::size_t>(n));
    boost::signals2::signal<void(int)> signal;
    for (Receiver& r : receivers) signal.connect([&r](int x) { r.Handle(x); });
    int v = 0;
    for (auto _ : state) signal(++v);
    benchmark::DoNotOptimize(receivers.front().sum);
    PerCallback(state, n);
}

void BM_PlainLoop(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<Receiver> receivers(static_cast<std::size_t>(n));
    std::vector<std::function<void(int)>> callbacks;
    for (Receiver& r : receivers) callbacks.emplace_back([&r](int x) { r.Handle(x); });
    int v = 0;
    for (auto _ : state) {
        ++v;
        for (const auto& f : callbacks) f(v);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(receivers.front().sum);
    PerCallback(state, n);
}

BENCHMARK(BM_PlainLoop)->Arg(1)->Arg(8)->Arg(64)->MinTime(MinSeconds);
BENCHMARK_CAPTURE(BM_Channel, named_op, false)->Arg(1)->Arg(8)->Arg(64)->MinTime(MinSeconds);
BENCHMARK_CAPTURE(BM_Channel, op_pointer, true)->Arg(1)->Arg(8)->Arg(64)->MinTime(MinSeconds);
BENCHMARK(BM_Signals2)->Arg(1)->Arg(8)->Arg(64)->MinTime(MinSeconds);

}  // namespace

BENCHMARK_MAIN();
