#pragma once
// An on-screen steering wheel: dragged around its centre by mouse or touch,
// springing back when let go. Angle() is -maxAngle..+maxAngle degrees
// (positive turns right); Value() is the same as a share, -1..+1.
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace Platform {

class SteeringWheel : public Component {
public:
    float maxAngle = 200;       // degrees of wheel turn at full lock
    float returnSpeed = 400;    // degrees per second back to centre when released
    float radius = 90;          // pixels around the centre that pick the wheel up

    void Reinit();  // recomputes the centre on screen
    float Angle() const { return _angle; }
    float Value() const { return maxAngle > 0 ? _angle / maxAngle : 0; }
    bool Held() const { return _held; }
    Vec2 Centre() const { return _centre; }

    void OnStart() override;
    void OnUpdate() override;

private:
    Vec2 _centre{0, 0};
    float _angle = 0;
    float _lastPointerAngle = 0;
    bool _held = false;
    int _finger = -1;
};

}  // namespace Platform
