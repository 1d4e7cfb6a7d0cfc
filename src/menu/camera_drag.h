#pragma once
// A camera that orbits the car while the pointer drags (not over the
// interface); the scroll wheel brings it nearer or further.
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace Platform {
class Camera;
class Transform;
}

namespace TorvikGame::Menu {

class CameraDrag : public Platform::Component {
public:
    Platform::Transform* _carTransform = nullptr;
    float _rotationSpeed = 180;  // degrees per viewport width
    float _xAngle = 0;           // yaw
    float _yAngle = 0;           // pitch (negative: above the car)
    float _radius = 5;
    float _maxY = 60;
    float _minY = 0;
    Platform::Camera* _camera = nullptr;
    Platform::Vec3 _previousPos{0, 0, 0};

    void OnStart() override;
    void OnUpdate() override;

    void SetAngles();
    void Rotate(Platform::Vec3 direction);
};

}  // namespace TorvikGame::Menu
