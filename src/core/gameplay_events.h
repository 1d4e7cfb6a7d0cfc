#pragma once
// Gameplay announcements from the driving scene.
#include "core/channel.h"
#include "platform/engine/component.h"

namespace TorvikGame::Game {

class GameplayEvents : public Platform::Component {
public:
    static Channel<> OnDeathZoneEnter;

    static void SendDeathZoneEnter();
};

}  // namespace TorvikGame::Game
