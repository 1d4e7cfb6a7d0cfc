/*
 * Blends a graphic's colour with its tint, and flips rects for the y-down draw list.
 */
#include "platform/ui/graphic.h"

namespace Platform {

Color Graphic::DrawColor(float groupAlpha) const {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * groupAlpha};
}

// At screen height 600, a rect at y 100 with height 50 moves to y 450.
UiRect ToTopLeft(const UiRect& r, int screenHeight) {
    return {r.x, static_cast<float>(screenHeight) - (r.y + r.height), r.width, r.height};
}

}  // namespace Platform
