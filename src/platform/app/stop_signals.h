#pragma once
// SIGTERM and SIGINT (Ctrl-C) end a run the way a quit does: the frame loop
// stops at the next frame, the store is closed and the log flushed. A second
// one while that is under way ends the process at once.
namespace Platform {

// Installs the handlers; call before the window library starts, which then
// keeps its own off them.
void InstallStopSignals();
// The signal that asked the run to stop, or 0.
int StopSignal();
// "SIGTERM", "SIGINT".
const char* StopSignalName(int signal);
// Forgets a received signal (tests).
void ResetStopSignal();

}  // namespace Platform
