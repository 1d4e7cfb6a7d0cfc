/*
 * StartUp takes the angles from the scene, waits, and outside the garage looks up the target.
 * OnUpdate does nothing until there is a target, a camera on this object and permission to drag.
 * It then gathers wheel, touch and mouse-axis input into distance, yaw (x) and pitch (y), and
 * places the camera that distance behind its rotation, around the raised target point.
 */
#include "menu/camera_move.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/input/input.h"
#include "platform/render/components/camera.h"

using Platform::Input;
using Platform::Vec3;

float CameraMove::ClampAngle(float angle, float min, float max) {
    // At most one turn is taken off before clamping: 370 becomes 10, which limits of 10 and 80
    // leave as it is.
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return std::clamp(angle, min, max);
}

void CameraMove::OnStart() { StartSequence(StartUp()); }

Platform::Sequence CameraMove::StartUp() {
    const Vec3 e = transform().EulerAngles();
    x = e.y;
    y = e.x;
    co_await Platform::WaitSeconds(0.3);
    // In the garage no lookup is made, so the target must be set from elsewhere.
    if (!isGarage) {
        Platform::Scene* scene = gameObject().GetScene();
        const auto players = scene ? scene->FindWithTag("Player") : std::vector<Platform::SceneObject*>{};
        target = players.empty() ? nullptr : &players.front()->GetTransform();
    }
    // The yaw read from the scene holds only during the wait; the orbit starts from this value.
    x = newXValue;
}

void CameraMove::OnUpdate() {
    if (!canDrag || !target || !GetComponent<Platform::Camera>()) return;
    // The step grows with the distance: an axis value of 0.1 takes 1.0 to 1.1, but 0.5 only to
    // 0.55.
    distance = std::clamp(distance + Input::GetAxis("Mouse ScrollWheel") * distance, minDistance, maxDistance);
    const int touches = Input::TouchCount();
    if (touches == 1 && Input::GetTouch(0).phase == Platform::TouchPhase::Moved) {
        touch = Input::GetTouch(0);
        x += touch.deltaPosition.x * xSpeed * 0.02f;
        y -= touch.deltaPosition.y * ySpeed * 0.02f;
    }
    if (touches >= 2) {
        const Platform::Touch t0 = Input::GetTouch(0), t1 = Input::GetTouch(1);
        if (t0.phase == Platform::TouchPhase::Moved || t1.phase == Platform::TouchPhase::Moved) {
            curDist = glm::length(t0.position - t1.position);
            const float s = glm::length(t0.deltaPosition - t1.deltaPosition) * pinchSpeed / 10;
            // The finger gap compared with the last pinch frame picks the direction, while the
            // difference between the two finger movements sets the step.
            distance = curDist > lastDist ? distance + s : distance - s;
            lastDist = curDist;
        }
    }
    if (touches == 2) {
        x += Input::GetAxis("Mouse X") * xSpeed * 0.02f;
        y -= Input::GetAxis("Mouse Y") * ySpeed * 0.02f;
    }
    y = ClampAngle(y, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
    const Platform::Quat rotation = Platform::QuatFromEuler(Vec3(y, x, 0));
    const Vec3 desired = rotation * Vec3(0, 0, -distance) + (target->Position() + Vec3(0, yOffset, 0));
    const Vec3 current = transform().Position();
    // The speed is a whole number, so this fraction is either 0 or 1; the default of 5 gives 1 and
    // puts the camera at the desired point at once.
    const float t = std::clamp(static_cast<float>(cameraSpeed), 0.0f, 1.0f);
    transform().SetPosition(current + (desired - current) * t);
    transform().SetRotation(rotation);
}
