#include "driving/smooth_follow.h"

#include <algorithm>
#include <cmath>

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
    _transform->SetPosition(Platform::Vec3(aim.x - back.x, aim.y + _height, aim.z - back.z));
    _transform->LookAt(aim);
    _initialRotationSet = true;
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
    const float currentYaw = Heading(*_transform);
    const float currentHeight = _transform->Position().y;
    _rotationDamping = 3 * Clamp01(mps * 3 / 40);
    const float yaw = currentYaw + ShortestDelta(currentYaw, wantedYaw) * Clamp01(_rotationDamping * dt);
    const float height = currentHeight + (wantedHeight - currentHeight) * Clamp01(_heightDamping * dt);
    const Platform::Vec3 back = Yaw(yaw) * Platform::Vec3(0, 0, 1);
    _transform->SetPosition(Platform::Vec3(aim.x - back.x * _distance, height, aim.z - back.z * _distance));
    _transform->LookAt(aim);
}
