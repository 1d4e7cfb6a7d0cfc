/*
 * Bakes a regular and a bold font at several sizes into one ImGui atlas, then breaks and measures
 * text with them. The constructor cleans the size list first, because Pick relies on it being
 * sorted, non-empty and parallel to both font lists. MeasureText goes through BreakLines, and both
 * choose the font with Pick, so measured boxes agree with the lines a caller gets.
 */
#include "platform/render/ui_fonts.h"

#include <imgui.h>

#include <algorithm>
#include <fstream>

#include "platform/render/graphics_error.h"

namespace Platform {

namespace {

// Latin text plus the punctuation and symbols the game's labels use.
const ImWchar GlyphRanges[] = {
    0x0020, 0x00FF,  // Basic Latin, Latin-1
    0x0100, 0x017F,  // Latin Extended-A
    0x2010, 0x2027,  // dashes, quotes, bullet, ellipsis
    0x20AC, 0x20AC,  // euro
    0x2190, 0x2193,  // arrows
    0x2605, 0x2606,  // stars
    0,
};

// Runs before ImGui gets the path, so a missing file ends in an exception that names it. Whether
// the data parses as a font is decided when the atlas adds it.
void RequireFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) throw GraphicsError("cannot open font file '" + path + "'");
    char magic[4] = {};
    f.read(magic, 4);
    if (f.gcount() != 4) throw GraphicsError("font file '" + path + "' is too short to be a TrueType font");
}

}  // namespace

UiFonts::UiFonts(const UiFontOptions& options) : atlas_(std::make_unique<ImFontAtlas>()) {
    RequireFile(options.regularPath);
    RequireFile(options.boldPath);
    sizes_ = options.sizes;
    // Written as a negation so that NaN is dropped too; it would break the ordering that sort
    // needs.
    std::erase_if(sizes_, [](float s) { return !(s > 0.0f); });
    if (sizes_.empty()) sizes_ = {18.0f};
    std::sort(sizes_.begin(), sizes_.end());
    // A repeated size would bake the same glyphs twice.
    sizes_.erase(std::unique(sizes_.begin(), sizes_.end()), sizes_.end());
    atlas_->TexDesiredWidth = 4096;
    for (float size : sizes_) {
        for (bool bold : {false, true}) {
            ImFontConfig cfg;
            // Small text gains most from extra horizontal samples; large sizes go without to save
            // atlas space.
            cfg.OversampleH = size <= 24.0f ? 2 : 1;
            cfg.OversampleV = 1;
            cfg.PixelSnapH = true;
            const std::string& path = bold ? options.boldPath : options.regularPath;
            ImFont* font = atlas_->AddFontFromFileTTF(path.c_str(), size, &cfg, GlyphRanges);
            if (!font) throw GraphicsError("cannot load font '" + path + "' at size " + std::to_string(size));
            (bold ? bold_ : regular_).push_back(font);
        }
    }
    if (!atlas_->Build()) throw GraphicsError("cannot build the font atlas from '" + options.regularPath + "'");
}

UiFonts::~UiFonts() = default;

// With bakes at 14, 18 and 24, size 20 takes 24 and is scaled down. Sizes above the largest bake
// use that one, scaled up.
ImFont* UiFonts::Pick(float size, bool bold) const {
    const auto& fonts = bold ? bold_ : regular_;
    for (size_t i = 0; i < sizes_.size(); ++i)
        if (sizes_[i] >= size) return fonts[i];
    return fonts.back();
}

// The returned views point into text, so its storage must outlive them. An empty text gives one
// empty line, and "a\n" gives two lines.
std::vector<std::string_view> UiFonts::BreakLines(std::string_view text, float size, bool bold,
                                                  float wrapWidth) const {
    std::vector<std::string_view> lines;
    ImFont* font = Pick(size, bold);
    // Word wrapping takes a scale relative to the baked size: 20 from the 24 bake is about 0.83.
    const float scale = size / font->FontSize;
    size_t start = 0;
    while (true) {
        const size_t nl = text.find('\n', start);
        std::string_view line = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (wrapWidth > 0.0f) {
            const char* b = line.data();
            const char* e = line.data() + line.size();
            while (b < e) {
                const char* cut = font->CalcWordWrapPositionA(scale, b, e, wrapWidth);
                if (cut <= b) cut = b + 1;  // a single glyph wider than the box still advances
                // Spaces around a wrap belong to neither line, so they do not shift centred or
                // right-aligned text.
                std::string_view part(b, static_cast<size_t>(cut - b));
                while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
                lines.push_back(part);
                b = cut;
                while (b < e && *b == ' ') ++b;
            }
            // The loop above pushes nothing for an empty line, yet it must still take up height.
            if (line.empty()) lines.push_back(line);
        } else {
            lines.push_back(line);
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

glm::vec2 UiFonts::MeasureText(std::string_view text, float size, bool bold, float wrapWidth) const {
    ImFont* font = Pick(size, bold);
    float width = 0.0f;
    const auto lines = BreakLines(text, size, bold, wrapWidth);
    for (std::string_view line : lines) {
        // The lines are already broken, so wrapping is off here. Three lines at size 20 are 60
        // high.
        const ImVec2 s = font->CalcTextSizeA(size, FLT_MAX, 0.0f, line.data(), line.data() + line.size());
        width = std::max(width, s.x);
    }
    return {width, LineHeight(size) * static_cast<float>(lines.size())};
}

}  // namespace Platform
