#pragma once
// The level's pause button: asks for the leave-level window.
#include "core/pop_up_button.h"
#include "platform/engine/component.h"

namespace TorvikGame::Game {

class PauseButton : public Platform::Component, public IShowPopUpButton {
public:
    void ShowPopUp() override;
};

}  // namespace TorvikGame::Game
