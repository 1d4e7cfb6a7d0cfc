#pragma once
// What the UI looks like this frame, as plain data for the painter: images
// and texts in drawing order (later on top). Rects are pixels with the origin
// at the top-left of the screen, y down. Colours are final: the graphic's
// colour, its control-state tint and its canvas groups' alpha multiplied in.
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/ui_rect.h"

namespace Platform {

class SceneObject;

enum class FillMethod { None, Horizontal, Radial360 };
enum class TextAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

struct UiImageItem {
    std::string sprite;  // empty: a plain rect in the colour
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;  // 0..1
    // Horizontal: 0 fills from the left, 1 from the right. Radial360: where the
    // fill starts, 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    float cornerRadius = 0;  // pixels; 0: plain boxes square, "rounded" its default
    float rotation = 0;      // degrees about the rect's centre, clockwise on screen
};

struct UiTextItem {
    std::vector<TextRun> runs;  // sizes in pixels, colours final
    float fontSize = 14;        // pixels
    TextAlignment alignment = TextAlignment::UpperLeft;
};

struct UiDrawItem {
    enum class Kind { Image, Text } kind = Kind::Image;
    UiRect rect;
    Color color;
    UiImageItem image;
    UiTextItem text;
    const SceneObject* source = nullptr;  // the object it came from; null for the overlay
};

struct UiDrawList {
    int screenWidth = 0;
    int screenHeight = 0;
    std::vector<UiDrawItem> items;
};

// A rect from layout space (origin bottom-left) to the painter's (origin top-left).
UiRect ToTopLeft(const UiRect& bottomLeft, int screenHeight);

}  // namespace Platform
