#pragma once
// The level-play components, and the data checks of career levels.
#include <string>
#include <vector>

namespace Platform {
class Scene;
}

namespace TorvikGame::Game {

void RegisterLevelComponents();
// Levels without a start marker, bay corners outside 1..4, negative countdowns.
void CheckLevelData(const Platform::Scene& scene, const std::string& file, std::vector<std::string>& errors);

}  // namespace TorvikGame::Game
