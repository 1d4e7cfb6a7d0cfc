#pragma once
// Paints a PaintList over the frame with the UI painter: boxes (plain, rounded,
// sprites from assets/sprites/NAME.png, partly filled) and aligned text runs.
// A sprite that has no picture draws as a box in its colour.
#include <map>
#include <memory>
#include <string>

namespace Platform {

class GraphicsDevice;
class Texture2D;
class UiPainter;
struct PaintList;
struct PaintItem;

class PaintListPainter {
public:
    PaintListPainter(GraphicsDevice& device, std::string spritesDir);
    ~PaintListPainter();
    PaintListPainter(const PaintListPainter&) = delete;
    PaintListPainter& operator=(const PaintListPainter&) = delete;

    void Paint(const PaintList& list);
    int LastCommandCount() const;
    UiPainter& Painter() { return *painter_; }

private:
    void PaintBox(const PaintItem& item);
    void PaintText(const PaintItem& item);
    const Texture2D* Sprite(const std::string& name);

    std::unique_ptr<UiPainter> painter_;
    std::string spritesDir_;
    std::shared_ptr<Texture2D> white_;
    std::map<std::string, std::shared_ptr<Texture2D>> sprites_;  // null: no picture of that name
};

}  // namespace Platform
