/*
 * Holds continuations by due time and hands them to MainThread::Post once Clock::Now reaches it,
 * so they run in RunPending and not on the timer's thread. In real time a worker started by After
 * does this; in simulated time the worker only idles, and PostDue must be called after the clock
 * has advanced.
 */
#include "platform/app/realtime_timer.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "platform/app/clock.h"
#include "platform/app/main_thread.h"

namespace Platform {
namespace {

struct TimerState {
    std::mutex mutex;
    std::condition_variable wake;
    std::multimap<double, std::function<void()>> due;  // by due time, then insertion
    std::thread worker;
    bool workerStarted = false;
    bool stopping = false;

    // A std::thread destroyed while joinable ends the program, so the worker is joined. The lock
    // is released first, because the worker needs it to see stopping.
    ~TimerState() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        if (worker.joinable()) worker.join();
    }
};

TimerState& State() {
    static TimerState state;
    return state;
}

// The caller must hold the mutex. Posting only queues the continuation, so none runs under this
// lock.
void PostDueLocked(TimerState& s) {
    const double now = Clock::Now();
    while (!s.due.empty() && s.due.begin()->first <= now) {
        MainThread::Post(std::move(s.due.begin()->second));
        s.due.erase(s.due.begin());
    }
}

void WorkerLoop() {
    auto& s = State();
    std::unique_lock lock(s.mutex);
    while (!s.stopping) {
        if (Clock::IsSimulated() || s.due.empty()) {
            // Switching the clock's mode does not wake this thread, so it looks again every 50 ms.
            s.wake.wait_for(lock, std::chrono::milliseconds(50));
            continue;
        }
        const double wait = s.due.begin()->first - Clock::Now();
        if (wait > 0) {
            // After can end this sleep early; the loop then works out the wait anew, in case the
            // new entry is due sooner.
            s.wake.wait_for(lock, std::chrono::duration<double>(wait));
            continue;
        }
        PostDueLocked(s);
    }
}

}  // namespace

void RealtimeTimer::After(double seconds, std::function<void()> continuation) {
    auto& s = State();
    {
        std::lock_guard lock(s.mutex);
        s.due.emplace(Clock::Now() + seconds, std::move(continuation));
        // The thread starts with the first call made in real time, and only once.
        if (!s.workerStarted && !Clock::IsSimulated()) {
            s.workerStarted = true;
            s.worker = std::thread(WorkerLoop);
        }
    }
    s.wake.notify_all();
}

void RealtimeTimer::PostDue() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    PostDueLocked(s);
}

void RealtimeTimer::Clear() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.due.clear();
}

}  // namespace Platform
