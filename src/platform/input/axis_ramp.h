#pragma once
// A named axis driven by two sets of keys: it moves towards the pressed
// direction at `sensitivity` per second, falls back to 0 at `gravity` per
// second, and snaps to 0 first when the direction reverses.
namespace Platform {

struct AxisRamp {
    float sensitivity = 3.0f;
    float gravity = 3.0f;
    bool snap = true;
    float value = 0.0f;

    // target is -1, 0 or +1 (the raw reading of the keys).
    void Step(float target, float dt);
};

}  // namespace Platform
