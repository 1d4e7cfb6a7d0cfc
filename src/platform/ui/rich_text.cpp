/*
 * Splits marked-up text into runs of one style each. ParseRichText scans for tags, ApplyTag
 * changes the current style and keeps a stack of the styles to return to, and Append collects the
 * text between tags. ParseUiColor serves the colour tags and can also be called on its own.
 */
#include "platform/ui/rich_text.h"

#include <cctype>
#include <cstdlib>

namespace Platform {
namespace {

struct NamedColor {
    const char* name;
    unsigned rgb;
};
constexpr NamedColor kNamedColors[] = {
    {"aqua", 0x00ffff},    {"black", 0x000000},    {"blue", 0x0000ff},   {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},    {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff}, {"green", 0x008000},
    {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
    {"magenta", 0xff00ff}, {"maroon", 0x800000},   {"navy", 0x000080},   {"olive", 0x808000},
    {"orange", 0xffa500},  {"purple", 0x800080},   {"red", 0xff0000},    {"silver", 0xc0c0c0},
    {"teal", 0x008080},    {"white", 0xffffff},    {"yellow", 0xffff00},
};

// Reads base 16, so "ff" is 15 * 16 + 15 = 255. An empty string passes as 0 and a long one
// overflows, so the caller checks the length first.
bool Hex(std::string_view s, unsigned& out) {
    out = 0;
    for (char c : s) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
        out = out * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                                                                                          : std::tolower(c) - 'a' + 10);
    }
    return true;
}

Color FromRgb(unsigned rgb, float a = 1.0f) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, a};
}

enum class TagKind { Bold, Italic, Color, Size };

// Holds the whole style from before the tag, so closing it needs no knowledge of what the outer
// tags set.
struct OpenTag {
    TagKind kind;
    TextStyle before;
};

// Quotes go only when both ends match; a lone quote stays part of the value.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Applies one tag's body ("b", "/color", "size=20"); false when it is not a tag we know.
bool ApplyTag(std::string_view body, TextStyle& style, std::vector<OpenTag>& open) {
    if (!body.empty() && body.front() == '/') {
        const std::string_view name = body.substr(1);
        TagKind kind;
        if (name == "b") kind = TagKind::Bold;
        else if (name == "i") kind = TagKind::Italic;
        else if (name == "color") kind = TagKind::Color;
        else if (name == "size") kind = TagKind::Size;
        else return false;
        // With bold and then italic open, a closing bold is refused and stays in the text.
        if (open.empty() || open.back().kind != kind) return false;
        style = open.back().before;
        open.pop_back();
        return true;
    }
    // Works on a copy, so a refused tag leaves both the style and the stack untouched.
    TextStyle next = style;
    TagKind kind;
    if (body == "b") {
        kind = TagKind::Bold;
        next.bold = true;
    } else if (body == "i") {
        kind = TagKind::Italic;
        next.italic = true;
    } else if (body.substr(0, 6) == "color=") {
        kind = TagKind::Color;
        if (!ParseUiColor(Unquote(body.substr(6)), next.color)) return false;
    } else if (body.substr(0, 5) == "size=") {
        kind = TagKind::Size;
        const std::string v(Unquote(body.substr(5)));
        char* end = nullptr;
        const float size = std::strtof(v.c_str(), &end);
        // end must reach the terminator, so "20px" fails; the negated comparison also turns away
        // NaN.
        if (v.empty() || *end || !(size > 0) || size > 1000) return false;
        next.size = size;
    } else {
        return false;
    }
    open.push_back({kind, style});
    style = next;
    return true;
}

void Append(std::vector<TextRun>& runs, std::string_view text, const TextStyle& style) {
    if (text.empty()) return;
    // Joins text of equal style, so an empty tag pair in the middle of a word does not split it
    // into two runs.
    if (!runs.empty() && runs.back().style == style) runs.back().text.append(text);
    else runs.push_back({std::string(text), style});
}

}  // namespace

bool ParseUiColor(std::string_view text, Color& out) {
    if (!text.empty() && text.front() == '#') {
        unsigned v = 0;
        const std::string_view digits = text.substr(1);
        // Eight digits just fill a 32-bit value. out is written only on success.
        if ((digits.size() != 6 && digits.size() != 8) || !Hex(digits, v)) return false;
        // "#ff000080" splits into colour ff0000 and alpha 128 / 255, about 0.5.
        if (digits.size() == 6) out = FromRgb(v);
        else out = FromRgb(v >> 8, static_cast<float>(v & 0xff) / 255.0f);
        return true;
    }
    // Names must match exactly, in lower case.
    for (const auto& c : kNamedColors)
        if (text == c.name) {
            out = FromRgb(c.rgb);
            return true;
        }
    return false;
}

std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base) {
    std::vector<TextRun> runs;
    std::vector<OpenTag> open;
    TextStyle style = base;
    std::size_t plainFrom = 0, i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        const std::size_t close = text.find('>', i + 1);
        // With no closing bracket ahead, no later tag can be complete either, so the rest is plain
        // text.
        if (close == std::string_view::npos) break;
        // ApplyTag changes style, but the text in front of the tag still belongs to the old one.
        const TextStyle before = style;
        if (ApplyTag(text.substr(i + 1, close - i - 1), style, open)) {
            Append(runs, text.substr(plainFrom, i - plainFrom), before);
            i = plainFrom = close + 1;
        } else {
            // Steps one character rather than past the bracket, so a valid tag that starts inside
            // the refused one is still found.
            ++i;  // shown as written
        }
    }
    Append(runs, text.substr(plainFrom), style);
    return runs;
}

}  // namespace Platform
