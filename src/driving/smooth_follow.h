#pragma once
// The chase camera: keeps behind and above the player's car, turns with the
// car the faster it goes, and widens its field of view with speed. It never
// passes into a building, wall or tree: a thick ray from the car to where it
// wants to be pulls it in at once in front of what the ray meets, and it eases
// back out once the way is clear.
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
    float _clearance = 0.35f;   // m kept between the camera and what stands in its way
    float _minDistance = 1.2f;  // m: nearer than this to the car it never comes
    float _easeOut = 2.0f;      // 1/s: how fast it backs out again

    bool InitialRotationSet() const { return _initialRotationSet; }
    float SpeedMph() const { return _speed; }
    // From the car (its point above the roof) to the camera, metres: what it keeps now, and
    // what it would keep with nothing in the way.
    float Distance() const { return _kept; }
    float WantedDistance() const { return _wanted; }

    void OnStart() override;
    void OnUpdate() override;

    // Yaw change along the shorter way, in degrees: (wanted - current) into [0, 360), less 360 above 180.
    static float ShortestDelta(float current, float wanted);

private:
    Platform::Sequence StartingSequence();
    void PlaceOnce();
    // Where the camera stands for a wanted position: pulled in along the line from the car.
    Platform::Vec3 Unblocked(const Platform::Vec3& from, const Platform::Vec3& wanted, float dt, bool snap);
    float ClearDistance(const Platform::Vec3& from, const Platform::Vec3& dir, float length) const;
    void TrailerFraming(float& extraDistance, float& aimBack) const;
    bool TargetAlive() const;

    bool _initialRotationSet = false;
    float _speed = 0;
    float _yaw = 0;           // where the camera would stand with nothing in the way:
    float _cameraHeight = 0;  // its heading and height, kept apart from the pulled-in pose
    float _kept = 0, _wanted = 0;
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
