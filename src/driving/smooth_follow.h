#pragma once
// The chase camera: keeps behind and above the player's car, turns with the
// car the faster it goes, and widens its field of view with speed.
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace Platform {
class VehicleController;
class RigidBody;
class Camera;
}  // namespace Platform

class SmoothFollow : public Platform::Component {
public:
    float _distance = 10;
    float _height = 5;
    float _heightDamping = 2;
    float _rotationDamping = 3;  // recomputed from the car's speed every frame
    Platform::Vec3 _offset{0, 0, 0};
    float _minFov = 60;
    float _maxFov = 74;
    bool _isBraking = false;
    float _speedDamp = 30;

    bool InitialRotationSet() const { return _initialRotationSet; }
    float SpeedMph() const { return _speed; }

    void OnStart() override;
    void OnUpdate() override;

    // Yaw change along the shorter way, in degrees: (wanted - current) into [0, 360), less 360 above 180.
    static float ShortestDelta(float current, float wanted);

private:
    Platform::Sequence StartingSequence();
    void PlaceOnce();
    bool TargetAlive() const;
    void TrailerFraming(float& extraDistance, float& aimBack) const;

    bool _initialRotationSet = false;
    float _speed = 0;
    float _extraDistance = 0;  // eased: how much farther back a trailer behind the car puts the camera
    float _aimBack = 0;        // eased: how far behind the car the camera looks
    Platform::VehicleController* _vehicleController = nullptr;
    Platform::RigidBody* _carPhysics = nullptr;
    Platform::Camera* _currentCamera = nullptr;
    Platform::Transform* _target = nullptr;
    Platform::Transform* _transform = nullptr;
    Platform::WeakRef<Platform::RigidBody> _bodyRef;
    Platform::WeakRef<Platform::VehicleController> _carRef;
};
