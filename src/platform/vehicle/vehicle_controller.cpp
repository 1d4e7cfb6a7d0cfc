#include "platform/vehicle/vehicle_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/wheel_collider.h"

namespace Platform {
namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kStandStill = 0.2f;      // m/s: below it a change of direction engages the other gear
constexpr float kHoldBelow = 0.08f;      // m/s: with no input the car holds itself still (a tap still rolls on)
constexpr float kShiftTime = 0.2f;       // s without drive while a gear changes
constexpr float kSteerRate = 130.0f;     // degrees per second the front wheels turn
// Launch: the engine's pull from rest follows power per mass (m/s^2 per W/kg), within these bounds;
// at speed the power itself is the limit.
constexpr float kLaunchPerPowerToWeight = 0.045f;
constexpr float kLaunchMin = 1.5f, kLaunchMax = 8.0f;
// Left alone in gear the car slows by rolling resistance and engine braking (m/s^2): the engine's
// part is strongest at town speeds, so a released car stops from 20 km/h in about ten metres.
constexpr float kRollingDecel = 0.15f;
constexpr float kEngineBrakeDecel = 1.6f;
constexpr float kEngineBrakeFullFrom = 2.0f;   // m/s: below this the engine's part fades out
constexpr float kEngineBrakeFadeAbove = 10.0f; // m/s: above this it falls off as 1/speed
// The anti-lock service brake keeps each tyre below this share of its grip: a firm stop, not a lock.
constexpr float kAntiLockShare = 0.72f;

SceneObject* FindByName(SceneObject& root, const std::string& name) {
    if (name.empty()) return nullptr;
    for (auto& c : root.Children()) {
        if (c->name == name) return c.get();
        if (auto* f = FindByName(*c, name)) return f;
    }
    return nullptr;
}
}  // namespace

RigidBody* VehicleController::Body() const { return _body ? _body : gameObject().GetComponent<RigidBody>(); }

void VehicleController::FindParts() {
    _body = gameObject().GetComponent<RigidBody>();
    if (wheels.empty()) gameObject().GetComponentsInChildren<WheelCollider>(wheels, true);
    wheels.erase(std::remove(wheels.begin(), wheels.end(), nullptr), wheels.end());
    _brakeLights = FindByName(gameObject(), brakeLightsName);
    _reverseLights = FindByName(gameObject(), reverseLightsName);
}

void VehicleController::OnCreate() { FindParts(); }
void VehicleController::OnEnable() {
    if (!_body) FindParts();
}

void VehicleController::OnStart() {
    FindParts();
    UpdateLights();
}

void VehicleController::SetInputs(float throttle, float steering, bool handbrake) {
    if (!std::isfinite(throttle)) throttle = 0;
    if (!std::isfinite(steering)) steering = 0;
    _throttle = std::clamp(throttle, -1.0f, 1.0f);
    _steering = std::clamp(steering, -1.0f, 1.0f);
    _handbrake = handbrake;
    if (_throttle != 0 && _body && _body->IsSleeping() && enginePower > 0) _body->WakeUp();
}

float VehicleController::SpeedKmh() const {
    RigidBody* body = Body();
    if (!body) return 0;
    return glm::dot(body->velocity(), transform().Forward()) * 3.6f;
}

float VehicleController::RevsShare() const {
    return std::clamp((_rpm - idleRpm) / std::max(maxRpm - idleRpm, 1.0f), 0.0f, 1.0f);
}

void VehicleController::UpdateGear(float v) {
    // Direction: -1 at rest (or crawling) engages reverse, +1 engages first.
    if (_throttle < 0 && _gear >= 0 && v < kStandStill) _gear = -1;
    else if (_throttle > 0 && _gear < 0 && v > -kStandStill) _gear = 1;
    if (_gear == 0) _gear = 1;
    if (_gear < 0 || gearRatios.empty()) return;
    // Automatic: by engine speed.
    const int n = int(gearRatios.size());
    _gear = std::clamp(_gear, 1, n);
    const float wheelR = wheels.empty() ? 0.33f : wheels.front()->radius;
    auto rpmIn = [&](int g) {
        return std::fabs(v) / wheelR * gearRatios[std::size_t(g - 1)] * finalDrive * 60.0f / (2 * kPi);
    };
    if (_shiftTimer > 0) return;
    if (_gear < n && rpmIn(_gear) > maxRpm * 0.82f) {
        ++_gear;
        _shiftTimer = kShiftTime;
    } else if (_gear > 1 && rpmIn(_gear - 1) < maxRpm * 0.6f && rpmIn(_gear) < maxRpm * 0.4f) {
        --_gear;
        _shiftTimer = kShiftTime * 0.5f;
    }
}

void VehicleController::OnPhysicsStep(float dt) {
    RigidBody* body = Body();
    if (!body || wheels.empty()) return;
    if (dt <= 0) return;
    const Vec3 fwdAxis = transform().Forward();
    const float v = glm::dot(body->velocity(), fwdAxis);  // m/s, signed
    const float absV = std::fabs(v);
    _shiftTimer = std::max(0.0f, _shiftTimer - dt);
    UpdateGear(v);

    // What the pedal means now: drive in the gear's direction, or brake against the motion.
    float drive = 0, brake = 0;
    if (_throttle > 0) {
        if (_gear < 0 && v < -kStandStill) brake = _throttle;
        else drive = _throttle;
    } else if (_throttle < 0) {
        if (_gear >= 1 && v > kStandStill) brake = -_throttle;
        else drive = _throttle;  // reverse
    }
    const float dir = _gear < 0 ? -1.0f : 1.0f;
    if (drive * dir < 0) drive = 0;  // never drive against the engaged gear

    // Engine force at the wheels: limited by power at speed and, from rest, by a launch that
    // follows the car's power per mass (a sports car pulls clearly harder than a van).
    const float mass = std::max(body->mass, 1.0f);
    const float power = std::max(enginePower, 0.0f) * 1000.0f;
    float force = 0;
    if (drive != 0 && power > 0) {
        const float launch = std::clamp(kLaunchPerPowerToWeight * power / mass, kLaunchMin, kLaunchMax);
        force = std::min(mass * launch, power / std::max(absV, 1.0f)) * drive;
        const float limit = (_gear < 0 ? maxReverseSpeed : maxSpeed) / 3.6f;
        if (absV >= limit) force = 0;
        else if (absV > limit - 1.0f) force *= (limit - absV);
        if (_shiftTimer > 0) force *= 0.3f;
    }
    // Above the top speed the car is held back (raised drag).
    const float top = (_gear < 0 ? maxReverseSpeed : maxSpeed) / 3.6f;
    if (absV > top && top > 0) body->AddForce(-body->velocity() * (mass * 1.5f * (absV - top) / absV), ForceMode::Force);

    // Engine speed for the gearbox and the sound.
    const float wheelR = wheels.front()->radius;
    const float ratio = _gear < 0 ? reverseRatio
                                  : gearRatios.empty() ? 1.0f
                                                       : gearRatios[std::size_t(std::clamp(_gear, 1, int(gearRatios.size())) - 1)];
    const float wheelRpm = absV / wheelR * 60.0f / (2 * kPi);
    const float target = std::clamp(idleRpm + wheelRpm * ratio * finalDrive + std::fabs(drive) * 900.0f, idleRpm, maxRpm);
    _rpm += (target - _rpm) * std::min(1.0f, dt * 8.0f);

    // Brakes: the pedal, a light hold when left alone at a crawl, the handbrake on the rear.
    const bool idle = drive == 0 && brake == 0;
    const float hold = (idle && absV < kHoldBelow) ? brakePower * 0.5f : 0.0f;
    float coastDecel = 0;
    if (idle) {
        const float engine = absV < kEngineBrakeFullFrom ? absV / kEngineBrakeFullFrom
                             : absV > kEngineBrakeFadeAbove ? kEngineBrakeFadeAbove / absV
                                                            : 1.0f;
        coastDecel = kRollingDecel + kEngineBrakeDecel * engine;
    }
    const float coast = mass * coastDecel * wheelR / float(wheels.size());
    const float pedal = brake * brakePower;
    _braking = brake > 0 || _handbrake;

    // Steering: the front pair turns towards the target at a steady rate, less lock at speed,
    // each wheel on its own circle (inner wheel more).
    const float lockShare = 1.0f - 0.6f * std::clamp((absV - 8.0f) / 25.0f, 0.0f, 1.0f);
    const float steerTarget = _steering * maxSteerAngle * lockShare;
    const float step = kSteerRate * dt;
    _steerNow += std::clamp(steerTarget - _steerNow, -step, step);

    // Front and rear by position along the car; the widest pair apart gives the track.
    // Each wheel's place in the car's frame, worked out once a step.
    _wheelPlaces.resize(wheels.size());
    for (std::size_t i = 0; i < wheels.size(); ++i)
        _wheelPlaces[i] = transform().InverseTransformPoint(wheels[i]->transform().Position());
    float frontZ = -1e9f, rearZ = 1e9f;
    for (const Vec3& local : _wheelPlaces) {
        frontZ = std::max(frontZ, local.z);
        rearZ = std::min(rearZ, local.z);
    }
    const float wheelbase = std::max(frontZ - rearZ, 0.5f);
    int driven = 0;
    for (const Vec3& local : _wheelPlaces) {
        const bool front = local.z > (frontZ + rearZ) * 0.5f;
        if (front == frontWheelDrive) ++driven;
    }
    driven = std::max(driven, 1);

    for (std::size_t i = 0; i < wheels.size(); ++i) {
        WheelCollider* w = wheels[i];
        const Vec3 local = _wheelPlaces[i];
        const bool front = local.z > (frontZ + rearZ) * 0.5f;
        if (front) {
            float angle = _steerNow;
            if (std::fabs(angle) > 0.01f) {
                // Ackermann: the wheels share a turning centre on the rear axle's line.
                const float r = wheelbase / std::tan(glm::radians(std::fabs(angle)));
                const float side = angle > 0 ? local.x : -local.x;  // >0 on the inside
                angle = std::copysign(glm::degrees(std::atan(wheelbase / std::max(r - side, 0.1f))), angle);
            }
            w->steerAngle = angle;
        } else {
            w->steerAngle = 0;
        }
        w->motorTorque = (front == frontWheelDrive) ? force * w->radius / float(driven) : 0.0f;
        // The pedal brakes more at the front (the load moves there) and never locks a
        // wheel (anti-lock: at most what the tyre holds); the handbrake locks the rear.
        float torque = pedal * (front ? 1.3f : 0.7f) + hold + coast;
        WheelHit hit;
        if (w->GetGroundHit(hit) && pedal > 0)
            torque = std::min(torque, kAntiLockShare * hit.force * w->forwardGrip * w->radius);
        if (_handbrake && !front) torque += handbrakeTorque;
        w->brakeTorque = torque;
    }
    // Downforce keeps a fast car on the road.
    if (downforce > 0 && absV > 5) body->AddForce(-transform().Up() * (downforce * absV * absV), ForceMode::Force);
    UpdateLights();
}

void VehicleController::UpdateLights() {
    if (_brakeLights && _brakeLights->activeSelf() != _braking) _brakeLights->SetActive(_braking);
    const bool rev = Reversing();
    if (_reverseLights && _reverseLights->activeSelf() != rev) _reverseLights->SetActive(rev);
}

}  // namespace Platform
