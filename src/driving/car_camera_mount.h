#pragma once
// A camera that rides with the player's car: from straight above (for
// parking) or on the front bumper. Finds the car after the first frame.
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace Platform {
class VehicleController;
}

enum class CameraMountMode { TopDown = 0, Bumper = 1 };

class CarCameraMount : public Platform::Component {
public:
    CameraMountMode mode = CameraMountMode::TopDown;
    Platform::Vec3 offset{0, 14, -2};  // in the car's heading frame
    float pitch = 78;                  // degrees down from level
    float followDamping = 6;           // how fast the camera turns with the car (1/s)

    void OnStart() override;
    void OnUpdate() override;

private:
    Platform::Sequence FindCar();
    void Place(float dt);
    Platform::WeakRef<Platform::VehicleController> _car;
    float _yaw = 0;
    bool _placed = false;
};
