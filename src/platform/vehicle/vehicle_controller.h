#pragma once
// The car: engine, automatic gearbox with reverse, brakes, steering and lights
// over the rigid body on its object and the four wheel colliders below it.
// The driver sets throttle, steering and handbrake together with SetInputs.
//
// Throttle +1 drives forward; -1 brakes while moving forward and, once the
// car stands, engages reverse and drives backwards (and the other way round).
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace Platform {

class RigidBody;
class WheelCollider;
class SceneObject;

class VehicleController : public Component {
public:
    // Designer-set.
    float enginePower = 90;      // kW at the wheels; 0 leaves the car without drive
    float maxSpeed = 160;        // km/h; above it the car is held back
    float brakePower = 3500;     // N·m per wheel at full brake
    float maxSteerAngle = 36;    // degrees at full lock (front wheels)
    float maxReverseSpeed = 18;  // km/h
    float handbrakeTorque = 6000;// N·m per rear wheel
    float downforce = 0.5f;      // N per (m/s)^2
    float idleRpm = 800, maxRpm = 6500;
    std::vector<float> gearRatios{3.4f, 2.1f, 1.45f, 1.1f, 0.87f};
    float finalDrive = 3.6f;
    float reverseRatio = 3.2f;
    bool frontWheelDrive = true;
    std::string brakeLightsName = "BrakeLights";
    std::string reverseLightsName = "ReverseLights";
    std::vector<WheelCollider*> wheels;  // empty: the wheel colliders below the car, found at start

    void SetInputs(float throttle, float steering, bool handbrake);

    float throttleInput() const { return _throttle; }
    float steeringInput() const { return _steering; }
    bool handbrakeInput() const { return _handbrake; }
    int Gear() const { return _gear; }            // -1 reverse, 0 neutral, 1..n
    float SpeedKmh() const;                       // signed along the car's forward axis
    float EngineRpm() const { return _rpm; }
    float RevsShare() const;                      // 0 at idle .. 1 at max rpm
    bool Reversing() const { return _gear < 0; }
    bool Braking() const { return _braking; }
    RigidBody* Body() const;
    const std::vector<WheelCollider*>& Wheels() const { return wheels; }

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnPhysicsStep(float step) override;

private:
    void FindParts();
    void UpdateGear(float forwardSpeed);
    void UpdateLights();
    RigidBody* _body = nullptr;
    SceneObject* _brakeLights = nullptr;
    SceneObject* _reverseLights = nullptr;
    float _throttle = 0, _steering = 0;
    bool _handbrake = false;
    bool _braking = false;
    int _gear = 1;
    float _rpm = 800;
    float _shiftTimer = 0;
    float _steerNow = 0;
    std::vector<Vec3> _wheelPlaces;  // the wheels in the car's frame, this step
};

}  // namespace Platform
