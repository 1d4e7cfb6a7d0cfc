#pragma once
// Registers the level set-up components: ModeSetter, LevelsSetup,
// InstantiateCar, UpgradeLoader.
namespace TorvikGame::Game {
void RegisterLevelSetup();
}
