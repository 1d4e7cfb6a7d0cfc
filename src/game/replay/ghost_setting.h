#pragma once
// The settings window's switch for the ghost of the kept best attempt.
#include "platform/engine/component.h"

namespace Platform {
class Toggle;
}

namespace TorvikGame::Game {

class GhostSetting : public Platform::Component {
public:
    Platform::WeakRef<Platform::Toggle> toggle;
    void OnStart() override;
    // Saves the switch: 3 on, 0 off.
    void Set_Ghost();
};

}  // namespace TorvikGame::Game
