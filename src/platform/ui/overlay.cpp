/*
 * Turns each drawing call into at most one item appended to the borrowed draw list, so items stay
 * in call order.
 */
#include "platform/ui/overlay.h"

#include <cmath>

namespace Platform {

void Overlay::Label(const UiRect& rect, const std::string& text, float fontSize, const Color& color,
                    TextAlignment alignment) {
    UiDrawItem item;
    item.kind = UiDrawItem::Kind::Text;
    item.rect = rect;
    item.color = color;
    item.text.fontSize = fontSize;
    item.text.alignment = alignment;
    // Empty text still adds an item, just one without runs.
    if (!text.empty()) item.text.runs = {TextRun{text, TextStyle{color, fontSize, false, false}}};
    _list.items.push_back(std::move(item));
}

void Overlay::Box(const UiRect& rect, const Color& color, const std::string& sprite) {
    UiDrawItem item;
    item.kind = UiDrawItem::Kind::Image;
    item.rect = rect;
    item.color = color;
    item.image.sprite = sprite;
    _list.items.push_back(std::move(item));
}

void Overlay::Line(Vec2 a, Vec2 b, float width, const Color& color) {
    const Vec2 d = b - a;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // A stroke of zero length has no direction to turn to, so nothing is added.
    if (length <= 0 || width <= 0) return;
    // A plain rect along the stroke, turned about its centre (clockwise on screen, y down).
    const Vec2 c = (a + b) * 0.5f;
    UiDrawItem item;
    item.kind = UiDrawItem::Kind::Image;
    // From (0, 0) to (0, 10) with width 2, the centre is (0, 5), the rect {-5, 4, 10, 2} and the
    // rotation 90.
    item.rect = {c.x - length * 0.5f, c.y - width * 0.5f, length, width};
    item.color = color;
    // atan2 gives radians; the factor turns them into degrees.
    item.image.rotation = std::atan2(d.y, d.x) * 57.29578f;
    _list.items.push_back(std::move(item));
}

}  // namespace Platform
