#pragma once
// Tells the input recorder which scenes hold a career attempt and how one ended.
namespace TorvikGame::Game {
void InstallAttemptProbe();
// How a replay gets from the start-up scene into the level its store names.
inline constexpr const char* kReplayPrelude = "wait 3\nexpect scene Garage\nsend SceneEvents.SendLoadLevels\n";
}  // namespace TorvikGame::Game

#include <string>
#include <vector>
#include <cstdint>
#include "platform/runtime/input_log.h"
namespace TorvikGame::Game {
// The kept best attempt of a level (saved value "BestAttempt<L>"): its ranking and its log, or empty.
struct KeptAttempt {
    int stars = 0;
    long long hundredthsLeft = 0;
    std::size_t steps = 0;
    std::vector<std::uint8_t> log;
    std::vector<Platform::CarPose> track;  // the car every few steps (empty in one kept before tracks)
};
bool LoadKeptAttempt(int level, KeptAttempt& out);
// Keeps a won attempt of a level when it beats the kept one, in one transaction of the
// store: a kill at any moment leaves the old best or the new one.
void KeepAttemptIfBest(int level, const Platform::InputLog& log, const Platform::AttemptOutcome& outcome,
                       const std::vector<Platform::CarPose>& track = {});
// Better: more stars, then more time left, then fewer steps.
bool Better(const KeptAttempt& a, const KeptAttempt& b);
}  // namespace TorvikGame::Game
