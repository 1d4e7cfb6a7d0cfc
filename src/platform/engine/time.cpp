/*
 * Keeps one process-wide set of time values that the frame loop writes and the getters read.
 * BeginFrame advances the frame count and both running times. BeginPhysicsStep and EndPhysicsStep
 * bracket a physics step, and between them deltaTime() gives the fixed step in place of the
 * frame's delta.
 */
#include "platform/engine/time.h"

#include "platform/app/clock.h"

namespace Platform {
namespace {
struct TimeState {
    double time = 0, unscaledTime = 0;
    float delta = 0, unscaledDelta = 0;
    float scale = 1, fixedStep = 0.02f;
    long long frame = 0;
    bool held = false;
    bool inStep = false;
    float remainder = 0;
    long long steps = 0;
    int maxSteps = 8;
};
TimeState g;
}  // namespace

double Time::time() { return g.time; }
float Time::deltaTime() { return g.inStep ? g.fixedStep : g.delta; }
double Time::unscaledTime() { return g.unscaledTime; }
float Time::unscaledDeltaTime() { return g.unscaledDelta; }
double Time::realtimeSinceStartup() { return Clock::Now(); }
float Time::timeScale() { return g.scale; }
void Time::setTimeScale(float scale) { g.scale = scale < 0 ? 0 : scale; }
float Time::fixedDeltaTime() { return g.fixedStep; }
void Time::setFixedDeltaTime(float step) { g.fixedStep = step > 0 ? step : g.fixedStep; }
long long Time::frameCount() { return g.frame; }
void Time::SetHeldByHost(bool held) { g.held = held; }
bool Time::HeldByHost() { return g.held; }

bool Time::inPhysicsStep() { return g.inStep; }
float Time::fixedTimeRemainder() { return g.remainder; }
double Time::fixedTime() { return double(g.steps) * double(g.fixedStep); }
long long Time::stepCount() { return g.steps; }
int Time::maxStepsPerFrame() { return g.maxSteps; }
void Time::setMaxStepsPerFrame(int n) { g.maxSteps = n < 1 ? 1 : n; }
void Time::BeginPhysicsStep() { g.inStep = true; }
void Time::EndPhysicsStep(float remainder) {
    g.inStep = false;
    ++g.steps;
    g.remainder = remainder;
}

void Time::SetFixedRemainder(float remainder) { g.remainder = remainder; }

void Time::BeginFrame(double unscaledDt) {
    ++g.frame;
    g.unscaledDelta = static_cast<float>(unscaledDt);
    g.unscaledTime += unscaledDt;
    // A hold zeroes only the scaled delta, so unscaled time runs on and the scale is kept. With
    // scale 0.5, a frame of 0.02 s adds 0.01 s.
    g.delta = g.held ? 0.0f : static_cast<float>(unscaledDt * g.scale);
    g.time += g.delta;
}

void Time::Reset() {
    // Only the step limit outlives the reset; the scale, fixed step and hold go back to their
    // defaults.
    const int maxSteps = g.maxSteps;
    g = TimeState{};
    g.maxSteps = maxSteps;
}

}  // namespace Platform
