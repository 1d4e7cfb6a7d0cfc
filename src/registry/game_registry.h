#pragma once
#include <string>
#include <vector>

namespace Platform {
class Scene;
struct AppSettings;
}  // namespace Platform

namespace TorvikGame {
// Every game component, once at start-up.
void RegisterGameComponents();
// What the game takes from the application settings.
void ApplyGameSettings(const Platform::AppSettings& settings);
// The game's own checks of scene data, beyond what the loader checks.
void CheckGameScene(const Platform::Scene& scene, const std::string& file, std::vector<std::string>& errors);
}  // namespace TorvikGame
