#pragma once
// The UI's fonts: DejaVu Sans regular and bold baked at a few pixel sizes; text
// at any other size is drawn from the nearest larger bake, scaled. Measuring
// needs no graphics device, so layout code and tests can use it headless.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

struct ImFont;
struct ImFontAtlas;

namespace Platform {

struct UiFontOptions {
    std::string regularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string boldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    std::vector<float> sizes = {14, 18, 24, 32, 48, 64};
};

class UiFonts {
public:
    // Throws GraphicsError naming the font file that is missing or unreadable.
    explicit UiFonts(const UiFontOptions& options = {});
    ~UiFonts();
    UiFonts(const UiFonts&) = delete;
    UiFonts& operator=(const UiFonts&) = delete;

    // Size of the text's box at `size` pixels; lines break at '\n' and, when wrapWidth > 0, at word
    // boundaries to stay within wrapWidth.
    glm::vec2 MeasureText(std::string_view text, float size, bool bold = false, float wrapWidth = 0.0f) const;
    float LineHeight(float size) const { return size; }
    // The lines the text breaks into (same rules as MeasureText).
    std::vector<std::string_view> BreakLines(std::string_view text, float size, bool bold, float wrapWidth) const;
    const std::vector<float>& BakedSizes() const { return sizes_; }

    // Internal: the baked font to draw `size` pixels with, and the atlas for the painter.
    ImFont* Pick(float size, bool bold) const;
    ImFontAtlas* Atlas() const { return atlas_.get(); }

private:
    std::unique_ptr<ImFontAtlas> atlas_;
    std::vector<float> sizes_;
    std::vector<ImFont*> regular_, bold_;
};

}  // namespace Platform
