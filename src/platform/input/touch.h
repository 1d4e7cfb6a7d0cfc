#pragma once
// One finger on the screen as the game sees it in a frame.
#include "platform/engine/math.h"

namespace Platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0, 0};       // pixels from the bottom-left corner, y up
    Vec2 deltaPosition{0, 0};  // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
    bool simulated = false;    // made from the left mouse button, not a real finger
};

const char* TouchPhaseName(TouchPhase phase);

}  // namespace Platform
