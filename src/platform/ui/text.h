#pragma once
// A label. With rich text on, the text may carry <b>, <i>, <color=..> and
// <size=..> tags (rich_text.h); game code sets `text` directly.
#include <string>
#include <vector>

#include "platform/ui/graphic.h"
#include "platform/ui/rich_text.h"

namespace Platform {

class Text : public Graphic {
public:
    std::string text;
    float fontSize = 14;  // canvas units
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool bold = false;
    bool richText = true;

    void SetText(std::string t) { text = std::move(t); }
    // The text in styled runs, in canvas units, colour before tint and group alpha.
    std::vector<TextRun> Runs() const;

    void Describe(const UiFrame& frame, float groupAlpha, UiDrawItem& item) const override;
};

}  // namespace Platform
