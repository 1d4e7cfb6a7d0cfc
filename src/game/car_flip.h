#pragma once
// A button that puts an overturned car back on its wheels.
#include "platform/engine/component.h"

namespace TorvikGame::Game {

class CarFlip : public Platform::Component {
public:
    float _flipMagnitude = 0;
    Platform::SceneObject* _car = nullptr;

    void OnStart() override;
    void Flip();

private:
    Platform::Sequence FindCar();
};

}  // namespace TorvikGame::Game
