#pragma once
// How a level tile stands: completed, playable next, or locked.
#include <utility>

#include "platform/data/field_traits.h"

namespace TorvikGame::Menu::LevelsWindow {

enum class LevelGUIState { Completed = 0, InProgress = 1, Locked = 2 };

}  // namespace TorvikGame::Menu::LevelsWindow

template <>
struct Platform::EnumNames<TorvikGame::Menu::LevelsWindow::LevelGUIState> {
    using E = TorvikGame::Menu::LevelsWindow::LevelGUIState;
    static constexpr std::pair<const char*, E> names[] = {
        {"Completed", E::Completed}, {"InProgress", E::InProgress}, {"Locked", E::Locked}};
};
