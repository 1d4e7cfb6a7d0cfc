/*
 * Collects tasks from other threads in a locked list, which RunPending takes whole and runs in
 * order.
 */
#include "platform/app/main_thread.h"

#include <mutex>
#include <vector>

namespace Platform {
namespace {
std::mutex g_mutex;
std::vector<std::function<void()>> g_tasks;
}  // namespace

void MainThread::Post(std::function<void()> task) {
    std::lock_guard lock(g_mutex);
    g_tasks.push_back(std::move(task));
}

void MainThread::RunPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(g_mutex);
        // Tasks run outside the lock, so one may call Post without a deadlock; what it posts waits
        // for the next RunPending.
        batch.swap(g_tasks);
    }
    for (auto& task : batch)
        if (task) task();
}

void MainThread::Clear() {
    std::lock_guard lock(g_mutex);
    g_tasks.clear();
}

}  // namespace Platform
