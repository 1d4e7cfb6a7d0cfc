#pragma once
// The leave-level confirmation window, shown by the pause button's channel and
// hidden by the cancel button's.
#include "core/pop_up.h"

namespace TorvikGame::Game {

class LeaveLevelPopup : public PopUp {
public:
    void OnStart() override;
    void OnDestroy() override;
};

}  // namespace TorvikGame::Game
