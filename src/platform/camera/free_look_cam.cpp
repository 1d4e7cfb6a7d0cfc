/*
 * Keeps the camera on an orbit by storing its place as two axis values, not as a position.
 * OnUpdate moves those values by input and frame time, then LateApply rebuilds position and
 * rotation from them. ForceCameraPosition works the other way, from pose to axis values.
 */
#include "platform/camera/free_look_cam.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/input/input.h"

namespace Platform {

Vec3 FreeLookCam::Target() const {
    const Vec3 base = lookAt ? lookAt->Position() : Vec3(0, 0, 0);
    return base + Vec3(0, heightOffset, 0);
}

void FreeLookCam::OnUpdate() {
    if (!xAxis.inputAxisName.empty()) xAxis.inputValue = Input::GetAxis(xAxis.inputAxisName);
    if (!yAxis.inputAxisName.empty()) yAxis.inputValue = Input::GetAxis(yAxis.inputAxisName);
    const float dt = Time::deltaTime();
    xAxis.value = std::fmod(xAxis.value + xAxis.inputValue * xAxis.maxSpeed * dt, 360.0f);
    // fmod keeps the sign, so a yaw of -10 comes back as 350.
    if (xAxis.value < 0) xAxis.value += 360.0f;
    yAxis.value = std::clamp(yAxis.value - yAxis.inputValue * yAxis.maxSpeed * dt, 0.0f, 1.0f);
    LateApply();
}

void FreeLookCam::LateApply() {
    const float pitch = yAxis.value * topPitch;
    const Vec3 offset = QuatFromEuler(Vec3(pitch, xAxis.value, 0)) * Vec3(0, 0, -radius);
    const Vec3 target = Target();
    transform().SetPosition(target + offset);
    transform().LookAt(target);
}

void FreeLookCam::ForceCameraPosition(const Vec3& position, const Quat& rotation) {
    transform().SetPosition(position);
    transform().SetRotation(rotation);
    const Vec3 d = position - Target();
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    // A camera right on the target has no direction, so the axes keep their values.
    if (flat > 1e-4f || std::abs(d.y) > 1e-4f) {
        // The camera sits at -forward of the orbit rotation: its yaw is the direction to the target.
        float yaw = std::atan2(-d.x, -d.z) * 57.29578f;
        if (yaw < 0) yaw += 360.0f;
        xAxis.value = yaw;
        const float pitch = std::atan2(d.y, flat) * 57.29578f;
        // With topPitch 60, a pitch of 30 gives 0.5. Poses below the target or above topPitch are
        // clamped, and distance is not stored, so the next LateApply moves such a camera onto the
        // orbit.
        yAxis.value = topPitch > 0 ? std::clamp(pitch / topPitch, 0.0f, 1.0f) : 0.0f;
    }
}

}  // namespace Platform
