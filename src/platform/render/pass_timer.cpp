/*
 * Adds up wall-clock milliseconds per pass name from one shared timestamp, which Start sets and
 * each Mark reads and then moves on, so Start belongs before the first Mark of a frame.
 */
#include "platform/render/pass_timer.h"

#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>

namespace Platform::PassTimer {
namespace {
using Clock = std::chrono::steady_clock;
Clock::time_point g_last;
std::map<std::string, double>& T() {
    static std::map<std::string, double> t;
    return t;
}
}  // namespace

// The environment is read once, on the first call; later changes have no effect.
bool On() {
    static const bool on = std::getenv("TORVIK_PASS_TIMES") != nullptr;
    return on;
}

void Start() {
    if (!On()) return;
    glFinish();
    g_last = Clock::now();
}

void Mark(const char* pass) {
    if (!On()) return;
    glFinish();
    const Clock::time_point now = Clock::now();
    T()[pass] += std::chrono::duration<double, std::milli>(now - g_last).count();
    g_last = now;
}

const std::map<std::string, double>& Totals() { return T(); }
void Reset() { T().clear(); }

}  // namespace Platform::PassTimer
