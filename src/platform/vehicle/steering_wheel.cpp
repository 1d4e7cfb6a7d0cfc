#include "platform/vehicle/steering_wheel.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"

namespace Platform {
namespace {
// Close to the centre the direction of a finger says nothing about a turn.
constexpr float kDeadRadius = 6;

// Degrees clockwise from straight up, in screen pixels with y up.
float PointerAngle(Vec2 centre, Vec2 p) { return glm::degrees(std::atan2(p.x - centre.x, p.y - centre.y)); }
float Wrap(float a) {
    while (a > 180) a -= 360;
    while (a < -180) a += 360;
    return a;
}
}  // namespace

void SteeringWheel::Reinit() {
    const UiRect r = RectTransform::FrameOf(gameObject()).rect;
    _centre = Vec2(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
}

void SteeringWheel::OnStart() {
    Reinit();
    ShowAngle();
}

void SteeringWheel::OnPointerDown(const PointerEventData& e) {
    if (Held()) return;  // a second finger on the wheel does not take it over
    Reinit();
    _finger = e.pointerId;
    _hasPointerAngle = false;
    Follow(e.position);
}

void SteeringWheel::OnPointerDrag(const PointerEventData& e) {
    if (e.pointerId == _finger) Follow(e.position);
}

void SteeringWheel::OnPointerUp(const PointerEventData& e) {
    if (e.pointerId != _finger) return;
    Follow(e.position);
    _finger = kNone;
}

void SteeringWheel::OnDisable() {
    _finger = kNone;
    _angle = 0;
    ShowAngle();
}

void SteeringWheel::Follow(Vec2 position) {
    if (glm::length(position - _centre) < kDeadRadius) {
        _hasPointerAngle = false;
        return;
    }
    const float a = PointerAngle(_centre, position);
    if (_hasPointerAngle) _angle = std::clamp(_angle + Wrap(a - _lastPointerAngle), -maxAngle, maxAngle);
    _lastPointerAngle = a;
    _hasPointerAngle = true;
}

void SteeringWheel::OnUpdate() {
    Reinit();  // the layout may have moved with the screen size
    if (!Held() && _angle != 0) {
        const float back = returnSpeed * Time::unscaledDeltaTime();
        _angle = std::fabs(_angle) <= back ? 0.0f : _angle - std::copysign(back, _angle);
    }
    ShowAngle();
}

void SteeringWheel::ShowAngle() {
    if (auto* image = GetComponent<UiImage>()) image->rotation = _angle;
}

}  // namespace Platform
