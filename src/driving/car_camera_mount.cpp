#include "driving/car_camera_mount.h"

#include <algorithm>
#include <cmath>

#include "driving/smooth_follow.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/vehicle/vehicle_controller.h"

namespace {
float Heading(const Platform::Transform& t) {
    const Platform::Vec3 f = t.Forward();
    return glm::degrees(std::atan2(f.x, f.z));
}
Platform::Quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), Platform::Vec3(0, 1, 0)); }
}  // namespace

void CarCameraMount::OnStart() {
    if (!_car.get()) StartSequence(FindCar());
}

Platform::Sequence CarCameraMount::FindCar() {
    co_await Platform::WaitEndOfFrame();
    Platform::Scene* scene = gameObject().GetScene();
    _car = Platform::WeakRef<Platform::VehicleController>(scene ? scene->FindObjectOfType<Platform::VehicleController>() : nullptr);
    _placed = false;
}

void CarCameraMount::OnUpdate() { Place(Platform::Time::deltaTime()); }

void CarCameraMount::Place(float dt) {
    Platform::VehicleController* car = _car.get();
    if (!car) return;
    const Platform::Transform& t = car->transform();
    if (mode == CameraMountMode::Bumper) {
        transform().SetPosition(t.TransformPoint(offset));
        transform().SetRotation(t.Rotation());
        return;
    }
    const float wanted = Heading(t);
    if (!_placed) _yaw = wanted;
    _yaw += SmoothFollow::ShortestDelta(_yaw, wanted) * std::clamp(followDamping * dt, 0.0f, 1.0f);
    _placed = true;
    transform().SetPosition(t.Position() + Yaw(_yaw) * offset);
    transform().SetRotation(Yaw(_yaw) * glm::angleAxis(glm::radians(pitch), Platform::Vec3(1, 0, 0)));
}
