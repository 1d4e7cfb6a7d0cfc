#pragma once
// The 2D layer of a frame as plain data between the UI (whose rect type has
// the origin bottom-left) and the painter (whose has it top-left): rects in
// painter pixels, colours final. Kept free of both headers on purpose.
#include <string>
#include <vector>

namespace Platform {

struct PaintRect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // top-left and bottom-right corners
    float Width() const { return x1 - x0; }
    float Height() const { return y1 - y0; }
    bool operator==(const PaintRect&) const = default;
};

struct PaintColor {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const PaintColor&) const = default;
};

struct PaintTextRun {
    std::string text;
    float size = 14;
    PaintColor color;
    bool bold = false;
    bool operator==(const PaintTextRun&) const = default;
};

enum class PaintFill { None, Horizontal, Radial360 };

struct PaintItem {
    enum class Kind { Box, Text } kind = Kind::Box;
    PaintRect rect;
    PaintColor color;
    // Box
    std::string sprite;  // a picture under assets/sprites/, "rounded", "circle", or empty
    float rounding = 0;  // corner radius in pixels for plain boxes
    PaintFill fill = PaintFill::None;
    float fillAmount = 1;
    int fillOrigin = 0;  // as in the UI: horizontal 0 left, 1 right; radial 0 bottom, 1 right, 2 top, 3 left
    bool fillClockwise = true;
    float outline = 0;   // > 0: only the outline, this thick
    float rotation = 0;  // degrees about the rect's centre, clockwise on screen (pictures only)
    // Text
    std::vector<PaintTextRun> runs;
    int alignment = 0;   // UpperLeft, UpperCenter, UpperRight, MiddleLeft, ... LowerRight
    bool wrap = false;
    bool operator==(const PaintItem&) const = default;  // the same item paints the same pixels
};

struct PaintList {
    std::vector<PaintItem> items;

    PaintItem& Box(const PaintRect& r, const PaintColor& c, float rounding = 0) {
        PaintItem& i = items.emplace_back();
        i.rect = r;
        i.color = c;
        i.rounding = rounding;
        return i;
    }
    PaintItem& Text(const PaintRect& r, std::string text, float size, const PaintColor& c, int alignment,
                    bool bold = false) {
        PaintItem& i = items.emplace_back();
        i.kind = PaintItem::Kind::Text;
        i.rect = r;
        i.color = c;
        i.runs.push_back({std::move(text), size, c, bold});
        i.alignment = alignment;
        return i;
    }
};

}  // namespace Platform
