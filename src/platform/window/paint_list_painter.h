#pragma once
// Paints a PaintList over the frame with the UI painter: boxes (plain, rounded,
// sprites from assets/sprites/NAME.png, partly filled) and aligned text runs.
// A sprite that has no picture draws as a box in its colour.
//
// PaintLayer paints into a layer of its own instead, which the renderer lays over the 3D picture as
// it stretches that over the screen: only the items that changed since the layer's last list (and
// whatever overlaps them) are drawn again, so a HUD that stands still costs next to nothing.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/gl_framebuffer.h"
#include "platform/render/ui_types.h"
#include "platform/window/paint_list.h"

namespace Platform {

class GraphicsDevice;
class Texture2D;
class UiPainter;

class PaintListPainter {
public:
    PaintListPainter(GraphicsDevice& device, std::string spritesDir);
    ~PaintListPainter();
    PaintListPainter(const PaintListPainter&) = delete;
    PaintListPainter& operator=(const PaintListPainter&) = delete;

    void Paint(const PaintList& list);
    // Brings the layer up to `list` and returns its colour texture (premultiplied, the screen's size).
    unsigned PaintLayer(const PaintList& list);
    // Pixels drawn again into the layer by the last PaintLayer (for tests and benchmarks).
    double LastLayerPixels() const { return layerPixels_; }
    int LastCommandCount() const;
    UiPainter& Painter() { return *painter_; }

private:
    void PaintBox(const PaintItem& item);
    void PaintText(const PaintItem& item);
    void PaintItems(const PaintList& list, std::vector<PixelRect>* bounds);
    const Texture2D* Sprite(const std::string& name);

    GraphicsDevice& device_;
    std::unique_ptr<UiPainter> painter_;
    GlFramebuffer layer_;
    std::vector<PaintItem> layerItems_;   // what the layer shows
    std::vector<PixelRect> layerBounds_;  // the box each of them painted
    // Kept from frame to frame so that PaintLayer allocates nothing once they have grown.
    std::vector<PixelRect> bounds_, redraw_, mergeScratch_;
    double layerPixels_ = 0;
    std::string spritesDir_;
    std::shared_ptr<Texture2D> white_;
    std::map<std::string, std::shared_ptr<Texture2D>> sprites_;  // null: no picture of that name
};

}  // namespace Platform
