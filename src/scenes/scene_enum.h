#pragma once
// The scenes the game switches between, and the driving modes saved under
// "CurrentScene". The value names are the scene names and the mode texts.
#include <cstdint>
#include <string>
#include <string_view>

namespace TorvikGame::Scenes {

enum class SceneEnum : std::int32_t { Garage = 0, Levels = 1, City = 2 };

std::string SceneName(SceneEnum scene);
// A value name (case-sensitive) or its decimal number; anything else gives Garage.
SceneEnum ParseSceneEnum(std::string_view text);

}  // namespace TorvikGame::Scenes
