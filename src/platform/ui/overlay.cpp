#include "platform/ui/overlay.h"

namespace Platform {

void Overlay::Label(const UiRect& rect, const std::string& text, float fontSize, const Color& color,
                    TextAlignment alignment) {
    UiDrawItem item;
    item.kind = UiDrawItem::Kind::Text;
    item.rect = rect;
    item.color = color;
    item.text.fontSize = fontSize;
    item.text.alignment = alignment;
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

}  // namespace Platform
