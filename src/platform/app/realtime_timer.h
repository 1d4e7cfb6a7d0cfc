#pragma once
// A real-time task timer: after a delay on the Clock, the continuation is posted
// to the main thread. With a real clock a worker thread waits; with the
// simulated clock the frame loop calls PostDue so runs stay repeatable.
#include <functional>

namespace Platform {

class RealtimeTimer {
public:
    static void After(double seconds, std::function<void()> continuation);
    // Posts every task whose time has come to the main thread (main thread).
    static void PostDue();
    // Drops every waiting task (between tests, at shutdown).
    static void Clear();
};

}  // namespace Platform
