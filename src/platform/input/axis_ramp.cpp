/*
 * Steps a value towards its target without overshooting: 0.9 at sensitivity 3 with dt 0.1 stops at
 * 1, not 1.2.
 */
#include "platform/input/axis_ramp.h"

#include <algorithm>

namespace Platform {
namespace {
float MoveTowards(float from, float to, float maxStep) {
    if (from < to) return std::min(from + maxStep, to);
    return std::max(from - maxStep, to);
}
}  // namespace

void AxisRamp::Step(float target, float dt) {
    // A negative dt would push the value away from its target.
    dt = std::max(dt, 0.0f);
    if (target != 0.0f) {
        if (snap && value != 0.0f && (value > 0.0f) != (target > 0.0f)) value = 0.0f;
        value = MoveTowards(value, target, sensitivity * dt);
    } else {
        value = MoveTowards(value, 0.0f, gravity * dt);
    }
}

}  // namespace Platform
