/*
 * Turns SIGTERM and SIGINT into a stored number that ordinary code polls through StopSignal, so
 * the handler itself does no work.
 */
#include "platform/app/stop_signals.h"

#include <csignal>

namespace Platform {
namespace {

// A volatile sig_atomic_t is what a handler may write while it interrupts other code.
volatile std::sig_atomic_t g_signal = 0;

void OnStopSignal(int signal) { g_signal = signal; }

}  // namespace

void InstallStopSignals() {
    struct sigaction action{};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;  // the next one takes the default: the process ends
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

int StopSignal() { return g_signal; }

const char* StopSignalName(int signal) {
    switch (signal) {
        case SIGTERM: return "SIGTERM";
        case SIGINT: return "SIGINT";
        default: return "a signal";
    }
}

void ResetStopSignal() { g_signal = 0; }

}  // namespace Platform
