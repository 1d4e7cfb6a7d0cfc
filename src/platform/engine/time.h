#pragma once
// Game time: scaled frame time, unscaled time, the time scale and the fixed
// physics step. The frame loop advances it; everything else reads it.
namespace Platform {

class Time {
public:
    static double time();                  // scaled seconds since start-up
    static float deltaTime();              // scaled seconds of this frame
    static double unscaledTime();
    static float unscaledDeltaTime();
    static double realtimeSinceStartup();  // the Clock (simulated when headless)
    static float timeScale();
    static void setTimeScale(float scale);
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float step);
    static long long frameCount();
    // Inside a physics step, deltaTime() is the step. Outside, the time the
    // accumulator holds towards the next step (for drawing between steps).
    static bool inPhysicsStep();
    static float fixedTimeRemainder();
    static double fixedTime();             // stepCount() steps of fixedDeltaTime()
    static long long stepCount();          // physics steps taken since start-up
    static int maxStepsPerFrame();         // a slow frame runs at most this many steps
    static void setMaxStepsPerFrame(int n);

    // The host holds scaled time still while a full-screen advert covers the game,
    // without touching the time scale that the game sets.
    static void SetHeldByHost(bool held);
    static bool HeldByHost();

    // Frame loop only.
    static void BeginFrame(double unscaledDt);
    static void BeginPhysicsStep();
    static void EndPhysicsStep(float remainder);
    static void SetFixedRemainder(float remainder);
    static void Reset();
};

}  // namespace Platform
