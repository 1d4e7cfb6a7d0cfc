#pragma once
// Drives the simulated clock, the timer and the main-thread queue frame by
// frame, as the headless frame loop does.
#include "platform/app/clock.h"
#include "platform/app/main_thread.h"
#include "platform/app/realtime_timer.h"

namespace AdsTest {

struct AdFrames {
    static constexpr double Step = 0.0625;  // exact in binary, so due times land on frames

    AdFrames() { Reset(); }
    ~AdFrames() { Reset(); }

    static void Reset() {
        Platform::Clock::UseSimulated(true);
        Platform::Clock::Reset();
        Platform::RealtimeTimer::Clear();
        Platform::MainThread::Clear();
    }

    void Run(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            ++frame;
            Platform::Clock::Advance(Step);
            Platform::RealtimeTimer::PostDue();
            Platform::MainThread::RunPending();
        }
    }
    void RunFor(double seconds) { Run(static_cast<int>(seconds / Step + 0.5)); }
    static double Now() { return Platform::Clock::Now(); }

    int frame = 0;  // frames run so far; the one running while reports arrive
};

}  // namespace AdsTest
