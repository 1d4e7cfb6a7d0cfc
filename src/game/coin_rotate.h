#pragma once
// A spinning pick-up that only spawns an effect when the car touches it.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

class CoinRotate : public Platform::Component {
public:
    bool rotate = false;
    float rotationSpeed = 0;
    Platform::Vec3 rotationDirection{0, 0, 0};
    std::string collectEffect;  // template path, empty for none
    Platform::Transform* _transform = nullptr;

    void OnStart() override;
    void OnUpdate() override;
    void OnTriggerBegin(Platform::Collider& other) override;
    void Collect();

private:
    float _stepTime = -1;                   // the frame time and direction _step is worked out for
    Platform::Vec3 _stepDirection{0, 0, 0};
    Platform::Quat _step{1, 0, 0, 0};       // the turn of one such frame
};
