#pragma once
// The finish line: the player's car arriving shows the finish window and loses its drive.
#include "platform/engine/component.h"

namespace TorvikGame::Game {

class Finish : public Platform::Component {
public:
    Platform::SceneObject* _finishWindow = nullptr;
    void OnTriggerBegin(Platform::Collider& other) override;
};

}  // namespace TorvikGame::Game
