#pragma once
// Turns the object it sits on: slowly by itself, or with a drag, which also
// raises and lowers a camera that circles it; the scroll wheel zooms.
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace Platform {
class Camera;
}

namespace TorvikGame::Menu {

class ObjectRotation : public Platform::Component {
public:
    float _rotationSpeed = 5;  // degrees per second when idle
    Platform::Camera* _camera = nullptr;
    float _angleY = 0;  // pitch
    float _angleX = 0;  // yaw
    float _radius = 5;
    float _maxY = 60;
    float _minY = 0;
    Platform::Vec3 _previousPos{0, 0, 0};

    void OnUpdate() override;

private:
    void OrbitCamera(Platform::Vec3 direction);
};

}  // namespace TorvikGame::Menu
