/*
 * Turns a label's string into styled runs, then scales them to pixels and multiplies in tint and
 * group alpha for the draw item.
 */
#include "platform/ui/text.h"

namespace Platform {

std::vector<TextRun> Text::Runs() const {
    const TextStyle base{color, fontSize, bold, false};
    if (richText) return ParseRichText(text, base);
    if (text.empty()) return {};
    return {TextRun{text, base}};
}

void Text::Describe(const UiFrame& frame, float groupAlpha, UiDrawItem& item) const {
    item.kind = UiDrawItem::Kind::Text;
    item.text.fontSize = fontSize * frame.scale.y;
    item.text.alignment = alignment;
    item.text.runs = Runs();
    for (auto& run : item.text.runs) {
        // Each run scales its own size, which a tag may have changed: 14 units at scale 2 become
        // 28 pixels.
        run.style.size *= frame.scale.y;
        run.style.color = {run.style.color.r * tint.r, run.style.color.g * tint.g, run.style.color.b * tint.b,
                           run.style.color.a * tint.a * groupAlpha};
    }
}

}  // namespace Platform
