#pragma once
// The level list: shown by the career button, hidden by its close button.
#include <vector>

#include "core/pop_up.h"

namespace TorvikGame::Menu::LevelsWindow {

class LevelGUI;

class LevelsWindow : public PopUp {
public:
    std::vector<LevelGUI*> _levels;

    void OnStart() override;
    void OnDestroy() override;

private:
    bool _subscribed = false;
};

}  // namespace TorvikGame::Menu::LevelsWindow
