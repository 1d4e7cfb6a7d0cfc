#include "driving/smooth_follow.h"

#include <algorithm>
#include <cmath>

#include "driving/car_rays.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/components/camera.h"
#include "platform/vehicle/vehicle_controller.h"

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

Platform::Quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), Platform::Vec3(0, 1, 0)); }

// The heading of a transform, degrees about the vertical axis in [0, 360).
float Heading(const Platform::Transform& t) {
    const Platform::Vec3 f = t.Forward();
    float yaw = glm::degrees(std::atan2(f.x, f.z));
    if (yaw < 0) yaw += 360;
    return yaw;
}

}  // namespace

float SmoothFollow::ShortestDelta(float current, float wanted) {
    float delta = std::fmod(wanted - current, 360.0f);
    if (delta < 0) delta += 360;
    if (delta > 180) delta -= 360;
    return delta;
}

void SmoothFollow::OnStart() { StartSequence(StartingSequence()); }

Platform::Sequence SmoothFollow::StartingSequence() {
    _currentCamera = GetComponent<Platform::Camera>();
    co_await Platform::WaitEndOfFrame();
    Platform::Scene* scene = gameObject().GetScene();
    _vehicleController = scene ? scene->FindObjectOfType<Platform::VehicleController>() : nullptr;
    _transform = &transform();
    if (!_vehicleController) co_return;  // nothing to follow: the camera stays where the scene put it
    _carRef = Platform::WeakRef<Platform::VehicleController>(_vehicleController);
    _target = &_vehicleController->transform();
    _carPhysics = _vehicleController->GetComponent<Platform::RigidBody>();
    _bodyRef = Platform::WeakRef<Platform::RigidBody>(_carPhysics);
    PlaceOnce();
}

void SmoothFollow::PlaceOnce() {
    const float yaw = Heading(*_target);
    const Platform::Vec3 aim = _target->Position() + Yaw(yaw) * _offset;
    const Platform::Vec3 back = Yaw(yaw) * Platform::Vec3(0, 0, _distance);
    const Platform::Vec3 wanted(aim.x - back.x, aim.y + _height, aim.z - back.z);
    _yaw = yaw;
    _cameraHeight = wanted.y;
    _transform->SetPosition(Unblocked(aim, wanted, 0, true));
    _transform->LookAt(aim);
    _initialRotationSet = true;
}

// The thick ray: its middle and four rays round it, _clearance apart, so the
// near plane's corners stay out of what the middle one only grazes.
float SmoothFollow::ClearDistance(const Platform::Vec3& aim, const Platform::Vec3& dir, float length) const {
    if (!_carPhysics) return length;
    Platform::Vec3 side = glm::cross(dir, Platform::Vec3(0, 1, 0));
    side = glm::length(side) > 1e-4f ? glm::normalize(side) : Platform::Vec3(1, 0, 0);
    const Platform::Vec3 up = glm::normalize(glm::cross(side, dir));
    const Platform::Vec3 offsets[] = {Platform::Vec3(0), side * _clearance, -side * _clearance, up * _clearance,
                                      -up * _clearance};
    float clear = length;
    for (const Platform::Vec3& o : offsets) {
        Platform::RaycastHit hit;
        if (CastPastCar(*_carPhysics, aim + o, dir, length + _clearance, hit))
            clear = std::min(clear, hit.distance - _clearance);
    }
    return clear;
}

Platform::Vec3 SmoothFollow::Unblocked(const Platform::Vec3& aim, const Platform::Vec3& wanted, float dt, bool snap) {
    const Platform::Vec3 d = wanted - aim;
    const float length = glm::length(d);
    _wanted = length;
    if (length < 1e-4f) {
        _kept = length;
        return wanted;
    }
    const Platform::Vec3 dir = d / length;
    const float target = std::clamp(ClearDistance(aim, dir, length), std::min(_minDistance, length), length);
    // In at once, never through a wall for a frame; out again gently.
    if (snap || target < _kept) _kept = target;
    else _kept += (target - _kept) * Clamp01(_easeOut * dt);
    return aim + dir * _kept;
}

bool SmoothFollow::TargetAlive() const {
    return _target && _carPhysics && _carRef.get() == _vehicleController && _bodyRef.get() == _carPhysics &&
           !_vehicleController->gameObject().IsMarkedForDestruction();
}

void SmoothFollow::OnUpdate() {
    if (!_initialRotationSet || !TargetAlive()) return;
    const float dt = Platform::Time::deltaTime();
    const Platform::Vec3 v = _carPhysics->velocity();
    const float mps = glm::length(v);
    _speed = mps * 2.2369363f;
    if (_currentCamera) {
        float fov = _currentCamera->fieldOfView;
        fov = fov + (_minFov + std::fabs(_speed / 5) - fov) * Clamp01(dt * _speedDamp);
        _currentCamera->fieldOfView = std::clamp(fov, _minFov, _maxFov);
    }
    const float wantedYaw = Heading(*_target);
    const Platform::Vec3 aim = _target->Position() + Yaw(wantedYaw) * _offset;
    const float wantedHeight = aim.y + _height;
    // Where it stood with nothing in the way (the pose drawn may be pulled in).
    const float currentYaw = _yaw;
    const float currentHeight = _cameraHeight;
    _rotationDamping = 3 * Clamp01(mps * 3 / 40);
    const float yaw = currentYaw + ShortestDelta(currentYaw, wantedYaw) * Clamp01(_rotationDamping * dt);
    const float height = currentHeight + (wantedHeight - currentHeight) * Clamp01(_heightDamping * dt);
    const Platform::Vec3 back = Yaw(yaw) * Platform::Vec3(0, 0, 1);
    _yaw = std::fmod(yaw + 360.0f, 360.0f);
    _cameraHeight = height;
    const Platform::Vec3 wanted(aim.x - back.x * _distance, height, aim.z - back.z * _distance);
    _transform->SetPosition(Unblocked(aim, wanted, dt, false));
    _transform->LookAt(aim);
}
