#pragma once
// An attempt is its input log: what reached the car in each physics step, with
// everything else that shapes the run (the store it started from, the seed, the
// frame rate, the build of the simulation). Recording and playback pass the
// same bytes to the car: a recorded step is the encoded value read straight back.
//
// A log is a small binary file: a header, the steps run-length coded (a run of
// equal steps is one entry), and a checksum over all of it, so a damaged or
// foreign log is refused with its reason, never replayed wrong.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Platform {

class Scene;

// What the car takes in one physics step.
struct StepInput {
    float throttle = 0;   // -1..1
    float steering = 0;   // -1..1
    bool handbrake = false;
    bool reversing = false;  // the gear the driver chose
    std::uint8_t camera = 0;
    bool operator==(const StepInput&) const = default;
};

// How an attempt ended.
struct AttemptOutcome {
    bool won = false;
    int stars = 0;
    int touches = 0;
    float secondsLeft = 0;
};

struct InputLog {
    std::string build;          // the simulation's build identity
    std::uint64_t seed = 1;
    int frameRate = 60;
    std::vector<std::pair<std::string, std::string>> prefs;  // the store at the start ("i:3", "f:0.5", "s:x")
    std::vector<StepInput> steps;
};

// The player's car's simulated pose (position, then rotation x y z w), taken every
// kTrackEvery steps of an attempt: what a ghost of the attempt is drawn from.
struct CarPose {
    float position[3] = {};
    float rotation[4] = {0, 0, 0, 1};
};
inline constexpr int kTrackEvery = 4;

// This build's identity: a log made by another is refused.
std::string SimulationBuild();

std::vector<std::uint8_t> EncodeInputLog(const InputLog& log);
// Empty error: `out` holds the log.
std::string DecodeInputLog(const std::vector<std::uint8_t>& bytes, InputLog& out);
// Reads and checks a log file; the error names the file and the fault.
std::string ReadInputLog(const std::string& path, InputLog& out);

// A hash of the scene's simulated bodies (pose and motion, exact bits) and the outcome.
std::uint64_t AttemptHash(const Scene* scene, const AttemptOutcome& outcome);

// The running attempt: records to a file, plays a log, or does nothing.
namespace InputRecorder {
// The game says whether a scene holds a career attempt and, once it is over, how it ended.
struct Probe {
    std::function<bool(const Scene*)> isAttempt;
    std::function<std::optional<AttemptOutcome>(const Scene*)> outcome;
    // Every ended attempt, with its log (the game keeps the best one of each level).
    std::function<void(const InputLog&, const AttemptOutcome&, const std::vector<CarPose>& track)> keep;
};
// Saved values whose names start so are left out of a log's starting store (the kept logs themselves).
inline constexpr const char* kUnloggedPrefix = "BestAttempt";
void SetProbe(Probe probe);
// An empty path records for the game's keeping only: nothing is written or printed.
void StartRecording(const std::string& path, std::uint64_t seed, int frameRate);
void StartPlayback(InputLog log);
void Stop();
bool Playing();
bool Recording();
// Called by the car's input each step: records `in`, or replaces it with the logged step.
void Step(const Scene* scene, StepInput& in);
// Called after each frame: ends the attempt when the game says it is over.
void AfterFrame(const Scene* scene);
// Playback: the log's attempt has ended (or its steps ran out long ago).
bool PlaybackDone();
// The steps the running attempt has taken so far (-1: none is running, or it has ended).
long long AttemptStep();
std::optional<AttemptOutcome> LastOutcome();
std::string LastHashText();
}  // namespace InputRecorder

}  // namespace Platform
