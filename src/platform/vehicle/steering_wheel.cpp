#include "platform/vehicle/steering_wheel.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/ui/rect_transform.h"

namespace Platform {
namespace {
float PointerAngle(Vec2 centre, Vec2 p) { return glm::degrees(std::atan2(p.x - centre.x, p.y - centre.y)); }
float Wrap(float a) {
    while (a > 180) a -= 360;
    while (a < -180) a += 360;
    return a;
}
}  // namespace

void SteeringWheel::Reinit() {
    if (auto* rt = gameObject().GetComponent<RectTransform>()) {
        const UiRect r = rt->ScreenRect();
        _centre = Vec2(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    }
}

void SteeringWheel::OnStart() { Reinit(); }

void SteeringWheel::OnUpdate() {
    // Touches pick the wheel up near its centre and turn it as they move round it.
    bool seen = false;
    for (const Touch& t : Input::Touches()) {
        const bool near = glm::length(t.position - _centre) <= radius;
        if (!_held && t.phase == TouchPhase::Began && near) {
            _held = true;
            _finger = t.fingerId;
            _lastPointerAngle = PointerAngle(_centre, t.position);
            seen = true;
            continue;
        }
        if (!_held || t.fingerId != _finger) continue;
        seen = true;
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            _held = false;
            seen = false;
            break;
        }
        const float a = PointerAngle(_centre, t.position);
        _angle = std::clamp(_angle + Wrap(a - _lastPointerAngle), -maxAngle, maxAngle);
        _lastPointerAngle = a;
    }
    if (_held && !seen) _held = false;
    if (!_held && _angle != 0) {
        const float back = returnSpeed * Time::unscaledDeltaTime();
        _angle = std::fabs(_angle) <= back ? 0.0f : _angle - std::copysign(back, _angle);
    }
    // The widget turns on screen with the wheel.
    transform().localRotation = glm::angleAxis(glm::radians(-_angle), Vec3(0, 0, 1));
}

}  // namespace Platform
