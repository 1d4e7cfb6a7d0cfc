#include "driving/smooth_follow.h"

#include <algorithm>
#include <cmath>

#include "driving/car_rays.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/physics/physics_world.h"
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

// The driving controls take the screen below this line (half the screen's height below its centre).
constexpr float HudLine = 0.42f;

}  // namespace

// How much farther back the camera stands, and how far behind the car it looks, so a trailer
// standing or towed behind the car stays above the speedometer.
void SmoothFollow::TrailerFraming(float& extraDistance, float& aimBack) const {
    extraDistance = 0;
    aimBack = 0;
    const Platform::Scene* scene = gameObject().GetScene();
    if (!scene || !_target) return;
    float behind = 0;
    for (const Platform::SceneObject* o : scene->FindWithTag("Trailer")) {
        if (!o->activeInHierarchy()) continue;
        const Platform::Vec3 d = o->GetTransform().Position() - _target->Position();
        if (glm::length(d) > 9.0f) continue;
        behind = std::max(behind, -glm::dot(d, _target->Forward()));
    }
    if (behind <= 0) return;
    const float tail = behind + 1.7f;   // the trailer's tail, metres behind the car
    aimBack = behind * 0.5f;
    const float tanPitch = _height / std::max(_distance, 0.1f);
    const float halfFov = glm::radians((_currentCamera ? _currentCamera->fieldOfView : 60.0f) * 0.5f);
    const float pitch = std::atan(tanPitch);
    const float tanLow = std::tan(pitch + std::atan(HudLine * std::tan(halfFov)));
    if (tanLow <= tanPitch + 0.01f) return;
    const float drop = _offset.y - 0.4f;  // from the point looked at down to the trailer's floor
    const float need = (drop + tanLow * (tail - aimBack)) / (tanLow - tanPitch);
    extraDistance = std::max(0.0f, need - _distance);
}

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
    TrailerFraming(_extraDistance, _aimBack);
    const float distance = _distance + _extraDistance;
    const Platform::Vec3 aim = _target->Position() + Yaw(yaw) * (_offset - Platform::Vec3(0, 0, _aimBack));
    const Platform::Vec3 back = Yaw(yaw) * Platform::Vec3(0, 0, distance);
    const Platform::Vec3 wanted(aim.x - back.x, aim.y + _height * distance / std::max(_distance, 0.1f), aim.z - back.z);
    _yaw = yaw;
    _cameraHeight = wanted.y;
    _transform->SetPosition(Unblocked(_target->Position() + Yaw(yaw) * _offset, wanted, 0, true));
    _transform->LookAt(aim);
    _initialRotationSet = true;
}

// The thick ray: its middle and four rays round it, _clearance apart, so the
// near plane's corners stay out of what the middle one only grazes.
float SmoothFollow::ClearDistance(const Platform::Vec3& from, const Platform::Vec3& dir, float length) const {
    if (!_carPhysics) return length;
    Platform::Vec3 side = glm::cross(dir, Platform::Vec3(0, 1, 0));
    side = glm::length(side) > 1e-4f ? glm::normalize(side) : Platform::Vec3(1, 0, 0);
    const Platform::Vec3 up = glm::normalize(glm::cross(side, dir));
    const Platform::Vec3 offsets[] = {Platform::Vec3(0), side * _clearance, -side * _clearance, up * _clearance,
                                      -up * _clearance};
    // The shapes along the thick ray are found once for all five.
    Platform::Vec3 lo(1e30f), hi(-1e30f);
    for (const Platform::Vec3& o : offsets) {
        const Platform::Vec3 start = from + o, stop = from + o + dir * (length + _clearance);
        lo = glm::min(lo, glm::min(start, stop));
        hi = glm::max(hi, glm::max(start, stop));
    }
    const Platform::PhysicsWorld::RayFocus focus(lo - Platform::Vec3(0.05f), hi + Platform::Vec3(0.05f));
    float clear = length;
    if (focus.Empty(_carPhysics)) return clear;  // nothing but the car near: the way is clear
    for (const Platform::Vec3& o : offsets) {
        Platform::RaycastHit hit;
        if (CastPastCar(*_carPhysics, from + o, dir, length + _clearance, hit))
            clear = std::min(clear, hit.distance - _clearance);
    }
    return clear;
}

Platform::Vec3 SmoothFollow::Unblocked(const Platform::Vec3& from, const Platform::Vec3& wanted, float dt, bool snap) {
    const Platform::Vec3 d = wanted - from;
    const float length = glm::length(d);
    _wanted = length;
    if (length < 1e-4f) {
        _kept = length;
        return wanted;
    }
    const Platform::Vec3 dir = d / length;
    const float target = std::clamp(ClearDistance(from, dir, length), std::min(_minDistance, length), length);
    // In at once, never through a wall for a frame; out again gently.
    if (snap || target < _kept) _kept = target;
    else _kept += (target - _kept) * Clamp01(_easeOut * dt);
    return from + dir * _kept;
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
    float extra = 0, aimBack = 0;
    TrailerFraming(extra, aimBack);
    const float ease = Clamp01(2 * dt);
    _extraDistance += (extra - _extraDistance) * ease;
    _aimBack += (aimBack - _aimBack) * ease;
    const float distance = _distance + _extraDistance;
    const Platform::Vec3 aim = _target->Position() + Yaw(wantedYaw) * (_offset - Platform::Vec3(0, 0, _aimBack));
    const float wantedHeight = aim.y + _height * distance / std::max(_distance, 0.1f);
    // Where it stood with nothing in the way (the pose drawn may be pulled in).
    const float currentYaw = _yaw;
    const float currentHeight = _cameraHeight;
    _rotationDamping = 3 * Clamp01(mps * 3 / 40);
    const float yaw = currentYaw + ShortestDelta(currentYaw, wantedYaw) * Clamp01(_rotationDamping * dt);
    const float height = currentHeight + (wantedHeight - currentHeight) * Clamp01(_heightDamping * dt);
    const Platform::Vec3 back = Yaw(yaw) * Platform::Vec3(0, 0, 1);
    _yaw = std::fmod(yaw + 360.0f, 360.0f);
    _cameraHeight = height;
    const Platform::Vec3 wanted(aim.x - back.x * distance, height, aim.z - back.z * distance);
    // Cast from the car itself (not from a point behind it that frames a trailer).
    _transform->SetPosition(Unblocked(_target->Position() + Yaw(wantedYaw) * _offset, wanted, dt, false));
    _transform->LookAt(aim);
}
