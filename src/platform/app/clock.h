#pragma once
// Real time as the game sees it. In a window it is the monotonic clock; in a
// headless run it advances only with the fixed frame time, so runs repeat.
namespace Platform {

class Clock {
public:
    // Seconds since start-up.
    static double Now();
    // Switch to simulated time (headless); Advance moves it forward.
    static void UseSimulated(bool simulated);
    static bool IsSimulated();
    static void Advance(double seconds);
    static void Reset();
};

}  // namespace Platform
