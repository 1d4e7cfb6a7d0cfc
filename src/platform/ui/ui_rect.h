#pragma once
// An axis-aligned rectangle in screen pixels. Layout and hit tests use the
// input's convention (origin bottom-left, y up); the draw list converts to the
// painter's (origin top-left, y down).
#include "platform/engine/math.h"

namespace Platform {

struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;

    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Size() const { return {width, height}; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Half-open, so two rects that share an edge never both contain a point.
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool operator==(const UiRect&) const = default;
};

}  // namespace Platform
