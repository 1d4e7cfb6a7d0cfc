#pragma once
// The driving scene's input: records its designer-set control type under
// "ControlType" (1 shows the on-screen arrow buttons) before taking input.
#include <string>

#include "core/pref_keys.h"
#include "driving/input_system.h"

namespace TorvikGame::Game {

enum class CustomMobileInputType { MobileSteer = 0, MobileArrows = 1, Keyboard = 3 };

class CustomInputSystem : public InputSystem {
public:
    CustomMobileInputType _controllType = CustomMobileInputType::MobileSteer;

    void OnCreate() override;

private:
    const std::string _controllTypePrefName = PrefKeys::ControlType;
};

}  // namespace TorvikGame::Game
