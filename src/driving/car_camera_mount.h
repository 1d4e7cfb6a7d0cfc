#pragma once
// A camera that rides with the player's car: from straight above (for
// parking) or on the front bumper. Finds the car after the first frame.
// From above it frames the car, the trailer it tows and a bay near it in the
// part of the screen the driving controls leave free.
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
    float frameBayWithin = 40;         // metres: a bay this near is framed with the car (0: the car alone)

    void OnStart() override;
    void OnUpdate() override;

private:
    Platform::Sequence FindCar();
    void Place(float dt);
    Platform::WeakRef<Platform::VehicleController> _car;
    Platform::Vec3 FrameTarget(const Platform::Transform& car, float& height) const;
    float _yaw = 0;
    float _height = 0;
    Platform::Vec3 _focus{0.0f};  // where the camera looks, from the car
    bool _placed = false;
};
