#pragma once
// A button that puts an overturned car back on its wheels. The button
// (`_flipButton`, optional) shows only while the car lies far enough over for
// Flip() to act: on its side or on its roof.
#include "platform/engine/component.h"

namespace TorvikGame::Game {

class CarFlip : public Platform::Component {
public:
    float _flipMagnitude = 0;
    Platform::SceneObject* _car = nullptr;
    Platform::SceneObject* _flipButton = nullptr;

    void OnStart() override;
    void OnUpdate() override;
    void Flip();
    // The car's up vector against the world's down: above _flipMagnitude, Flip() rights it.
    bool Overturned() const;

private:
    Platform::Sequence FindCar();
    void ShowButton(bool on);
};

}  // namespace TorvikGame::Game
