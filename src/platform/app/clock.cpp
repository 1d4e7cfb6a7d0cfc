/*
 * Gives seconds from one of two sources, chosen by a flag at each call: the steady clock measured
 * from g_start, or a counter that moves only through Advance.
 */
#include "platform/app/clock.h"

#include <atomic>
#include <chrono>

namespace Platform {
namespace {
std::atomic<bool> g_simulated{false};
std::atomic<double> g_simulatedNow{0.0};
auto g_start = std::chrono::steady_clock::now();
}  // namespace

double Clock::Now() {
    if (g_simulated.load()) return g_simulatedNow.load();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_start).count();
}

void Clock::UseSimulated(bool simulated) { g_simulated = simulated; }
bool Clock::IsSimulated() { return g_simulated.load(); }

void Clock::Advance(double seconds) {
    double now = g_simulatedNow.load();
    g_simulatedNow.store(now + seconds);
}

// Rewinds both sources but leaves the choice between them as it was.
void Clock::Reset() {
    g_simulatedNow = 0.0;
    g_start = std::chrono::steady_clock::now();
}

}  // namespace Platform
