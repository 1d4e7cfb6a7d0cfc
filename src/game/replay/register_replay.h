#pragma once
// The components of replays and the ghost, for scene data and scripts.
namespace TorvikGame::Game {
void RegisterReplayComponents();
}  // namespace TorvikGame::Game
