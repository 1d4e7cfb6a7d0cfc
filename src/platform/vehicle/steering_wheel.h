#pragma once
// An on-screen steering wheel: a finger (or the mouse) that presses it turns it
// as it moves round the wheel's centre, and the wheel springs back to the
// centre once that pointer lets go. Each wheel follows the one pointer that
// picked it up, so another finger can hold a pedal meanwhile. Angle() is
// -maxAngle..+maxAngle degrees (positive turns right); Value() is the same as
// a share of full lock, -1..+1. The picture on the same object turns with it.
#include "platform/engine/math.h"
#include "platform/ui/pointer_target.h"

namespace Platform {

class SteeringWheel : public PointerTarget {
public:
    float maxAngle = 270;     // degrees of wheel turn from the centre to full lock: 1.5 turns lock to lock
    float returnSpeed = 360;  // degrees per second back to the centre once let go

    void Reinit();  // recomputes the centre on screen (after a resolution change)
    float Angle() const { return _angle; }
    float Value() const { return maxAngle > 0 ? _angle / maxAngle : 0; }
    bool Held() const { return _finger != kNone; }
    Vec2 Centre() const { return _centre; }  // screen pixels, origin bottom-left

    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerDrag(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

private:
    static constexpr int kNone = -1000;
    void Follow(Vec2 position);
    void ShowAngle();

    Vec2 _centre{0, 0};
    float _angle = 0;
    float _lastPointerAngle = 0;
    bool _hasPointerAngle = false;
    int _finger = kNone;
};

}  // namespace Platform
