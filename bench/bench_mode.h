#pragma once
// TORVIK_BENCH_SMOKE=1 (CI sets it) runs each benchmark once to see that it starts, draws and exits
// cleanly: warm-ups shrink to a frame or two and no benchmark asks for a longer minimum time. A
// developer's run, without it, measures in full.
#include <algorithm>
#include <cstdlib>
#include <string>

inline bool BenchSmoke() {
    const char* s = std::getenv("TORVIK_BENCH_SMOKE");
    return s && *s && std::string(s) != "0";
}

// The warm-up frames a measurement wants, or two in a smoke run.
inline int BenchWarmUp(int frames) { return BenchSmoke() ? std::min(frames, 2) : frames; }

// The minimum time a benchmark asks for, or none beyond one iteration in a smoke run.
inline double BenchMinTime(double seconds) { return BenchSmoke() ? 0.001 : seconds; }
