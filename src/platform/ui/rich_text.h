#pragma once
// Rich-text labels: <b>..</b>, <i>..</i>, <color=#rrggbb|#rrggbbaa|name>..</color>
// and <size=N>..</size>, nested. A tag that is not one of these, or a closing
// tag that does not match the innermost open one, is shown as written; a tag
// left open runs to the end of the text.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace Platform {

struct TextStyle {
    Color color;
    float size = 14;
    bool bold = false;
    bool italic = false;
    bool operator==(const TextStyle&) const = default;
};

// A stretch of text in one style. Line breaks stay inside the text.
struct TextRun {
    std::string text;
    TextStyle style;
    bool operator==(const TextRun&) const = default;
};

std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base);
// "#rrggbb", "#rrggbbaa" or a colour name (red, green, blue, white, black,
// yellow, cyan, magenta, orange, grey...). False when it is none of these.
bool ParseUiColor(std::string_view text, Color& out);

}  // namespace Platform
