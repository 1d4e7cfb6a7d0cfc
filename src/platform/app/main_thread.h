#pragma once
// Work posted from any thread to run on the main thread at the start of a frame.
#include <functional>

namespace Platform {

class MainThread {
public:
    // Thread-safe. The task runs in a later call of RunPending on the main thread.
    static void Post(std::function<void()> task);
    // Main thread only: runs the tasks posted before this call, in posting order.
    static void RunPending();
    static void Clear();
};

}  // namespace Platform
