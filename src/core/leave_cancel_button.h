#pragma once
// The leave-level window's cancel button: asks to hide it again.
#include "core/pop_up_button.h"
#include "platform/engine/component.h"

namespace TorvikGame::Game {

class LeaveCancelButton : public Platform::Component, public IHidePopUpButton {
public:
    void HidePopUp() override;
};

}  // namespace TorvikGame::Game
