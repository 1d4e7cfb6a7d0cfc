#pragma once
// Draws the UI layer over the 3D frame: rectangles, images (with fills) and
// text, recorded into an ImGui draw list between Begin and End and rendered by
// ImGui's OpenGL3 backend. Layout and hit tests belong to the UI code; this is
// only the brush. Coordinates: pixels, origin top-left, y down (see PixelRect).
// Texture uvs are given with (0, 0) at the image's top-left corner.
#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/ui_fonts.h"
#include "platform/render/ui_types.h"

struct ImGuiContext;
struct ImDrawList;
struct ImDrawData;

namespace Platform {

class GlFramebuffer;
class GraphicsDevice;
class RenderTexture;
class Texture;

class UiPainter {
public:
    // fonts may be shared with layout code; null: the default DejaVu fonts are loaded.
    explicit UiPainter(GraphicsDevice& device, std::shared_ptr<UiFonts> fonts = nullptr);
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    // Starts recording for the screen (or a render texture). Calls outside Begin/End are ignored.
    void Begin(RenderTexture* target = nullptr);
    // Draws what was recorded over the target.
    void End();
    // Ends a recording for the screen into `layer` (a framebuffer of the screen's size that holds the
    // UI in premultiplied colour) instead: only the rects in `redraw` are cleared and drawn again.
    void EndIntoLayer(const GlFramebuffer& layer, const std::vector<PixelRect>& redraw);
    // Vertices recorded so far, and the box round those recorded since `first` (empty when none).
    int VertexCount() const;
    PixelRect VertexBounds(int first) const;
    glm::vec2 TargetSize() const { return size_; }

    void Rect(const PixelRect& rect, const glm::vec4& color, float rounding = 0.0f);
    void RectOutline(const PixelRect& rect, const glm::vec4& color, float thickness = 1.0f, float rounding = 0.0f);
    void Image(const PixelRect& rect, const Texture& texture, const glm::vec4& tint = glm::vec4(1.0f),
               const PixelRect& uv = {{0, 0}, {1, 1}}, float rounding = 0.0f);
    // A partly filled image: a bar (horizontal/vertical) or a clock sweep (radial).
    void ImageFilled(const PixelRect& rect, const Texture& texture, const ImageFill& fill,
                     const glm::vec4& tint = glm::vec4(1.0f), const PixelRect& uv = {{0, 0}, {1, 1}});
    // Text with its top-left corner at pos.
    // A picture turned about the rect's centre by `degrees`, clockwise on screen.
    void ImageRotated(const PixelRect& rect, const Texture& texture, const glm::vec4& tint, float degrees);
    void Text(glm::vec2 pos, std::string_view text, float size, const glm::vec4& color, bool bold = false);
    // Text aligned inside rect, optionally word-wrapped to its width.
    void Text(const PixelRect& rect, std::string_view text, float size, const glm::vec4& color, bool bold,
              TextAlign align, bool wrap = false);
    glm::vec2 MeasureText(std::string_view text, float size, bool bold = false, float wrapWidth = 0.0f) const {
        return fonts_->MeasureText(text, size, bold, wrapWidth);
    }

    void PushClip(const PixelRect& rect);
    void PopClip();

    UiFonts& Fonts() { return *fonts_; }
    // Draw commands in the last rendered list (for stats).
    int LastCommandCount() const { return lastCommands_; }

private:
    // Closes the open clips and the frame's list; counts its commands.
    ImDrawData* FinishFrame();

    GraphicsDevice& device_;
    std::shared_ptr<UiFonts> fonts_;
    ImGuiContext* context_ = nullptr;
    ImDrawList* list_ = nullptr;
    RenderTexture* target_ = nullptr;
    glm::vec2 size_{0.0f};
    int lastCommands_ = 0;
    int clipDepth_ = 0;
    std::vector<glm::vec4> clips_;  // EndIntoLayer's clip rects as recorded, kept from frame to frame
};

}  // namespace Platform
