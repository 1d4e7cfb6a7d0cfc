#pragma once
// The pictures of a level tile: its face when playable and when locked, and an
// earned and a missing star (sprite names under assets/sprites).
#include <string>

namespace TorvikGame::Menu::LevelsWindow {

struct LevelGUIData {
    std::string defaultForeground;
    std::string lockedForeground;
    std::string activeStar;
    std::string disabledStar;
};

}  // namespace TorvikGame::Menu::LevelsWindow
