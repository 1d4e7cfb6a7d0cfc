#pragma once
// Registers the level set-up components: ModeSetter, LevelsSetup,
// InstantiateCar, UpgradeLoader, LevelLoader.
namespace TorvikGame::Game {
void RegisterLevelSetup();
}
