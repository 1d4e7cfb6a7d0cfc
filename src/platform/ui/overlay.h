#pragma once
// The immediate-mode overlay pass: components draw into it from their
// OnOverlay hook every frame, on top of every canvas. Rects are pixels with the
// origin at the top-left of the screen, y down, as in the draw list.
#include <string>

#include "platform/engine/math.h"
#include "platform/ui/ui_draw_list.h"

namespace Platform {

class Overlay {
public:
    explicit Overlay(UiDrawList& list) : _list(list) {}

    void Label(const UiRect& rect, const std::string& text, float fontSize, const Color& color,
               TextAlignment alignment = TextAlignment::UpperLeft);
    void Box(const UiRect& rect, const Color& color, const std::string& sprite = {});
    // A straight stroke from a to b, `width` pixels across.
    void Line(Vec2 a, Vec2 b, float width, const Color& color);

    int ScreenWidth() const { return _list.screenWidth; }
    int ScreenHeight() const { return _list.screenHeight; }

private:
    UiDrawList& _list;
};

}  // namespace Platform
