#pragma once
// The garage's "quit the game?" window: Quit ends the application, Cancel
// closes the window. Starts hidden.
#include "core/pop_up.h"

namespace TorvikGame {

class QuitWindow : public PopUp {
public:
    void Ask() { EnablePopUp(); }
    void Cancel() { DisablePopUp(); }
    void Quit();

    void OnCreate() override { DisablePopUp(); }
};

}  // namespace TorvikGame
