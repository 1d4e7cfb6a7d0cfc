#pragma once
// Tells the input recorder which scenes hold a career attempt and how one ended.
namespace TorvikGame::Game {
void InstallAttemptProbe();
// How a replay gets from the start-up scene into the level its store names.
inline constexpr const char* kReplayPrelude = "wait 3\nexpect scene Garage\nsend SceneEvents.SendLoadLevels\n";
}  // namespace TorvikGame::Game
