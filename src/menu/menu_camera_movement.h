#pragma once
// Moves its object around a target while the pointer drags, at a fixed distance.
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace Platform {
class Camera;
class Transform;
}

namespace TorvikGame::Menu {

class MenuCameraMovement : public Platform::Component {
public:
    Platform::Transform* _target = nullptr;
    float _distance = 5;
    float _sensitivity = 0;
    Platform::Vec3 _targetPosition{0, 0, 0};
    Platform::Vec3 _previousPosition{0, 0, 0};
    Platform::Camera* _camera = nullptr;
    const int _maxAngle = 180;

    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace TorvikGame::Menu
