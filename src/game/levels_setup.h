#pragma once
// Activates the career level saved under "LevelID" among the children of its
// own object and hands that level's start marker (its first child) to the
// car spawn. A saved level past the last of its children starts the career
// again at level 1.
#include "core/pop_up.h"

namespace TorvikGame::Game {

class InstantiateCar;

class LevelsSetup : public PopUp {
public:
    InstantiateCar* _instantiateCarScript = nullptr;

    void OnCreate() override;
};

}  // namespace TorvikGame::Game
