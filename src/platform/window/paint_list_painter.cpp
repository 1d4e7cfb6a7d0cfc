/*
 * Turns a paint list into UiPainter calls, either straight to the current target (Paint) or into a
 * kept layer texture (PaintLayer). Both go through PaintItems, which sends each item to PaintBox
 * or PaintText. The layer path remembers the items and bounds of the previous call and compares
 * them by index with the new ones, so that only the changed areas are redrawn. That memory must
 * always describe what the layer holds, which is why it is dropped when the layer is recreated and
 * replaced after each redraw.
 */
#include "platform/window/paint_list_painter.h"

#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/app/log.h"
#include "platform/render/graphics_device.h"
#include "platform/render/graphics_error.h"
#include "platform/render/texture_2d.h"
#include "platform/render/ui_painter.h"
#include "platform/window/paint_list.h"

namespace Platform {
namespace {

PixelRect ToUi(const PaintRect& r) { return {{r.x0, r.y0}, {r.x1, r.y1}}; }

// Whole pixels round each rect (and one more for smoothed edges) inside the screen, overlapping rects
// joined into one; many small ones become the box round them all.
// `out` is scratch kept from frame to frame; the merged rects end in `rects`.
void MergeRects(std::vector<PixelRect>& rects, std::vector<PixelRect>& out, int w, int h) {
    out.clear();
    for (const PixelRect& r : rects) {
        // Written as a negation so that bounds holding NaN are skipped as well as inverted ones.
        if (!(r.max.x >= r.min.x && r.max.y >= r.min.y)) continue;  // painted nothing
        // A rect from (10.2, 5) to (20.7, 9) becomes (9, 4) to (22, 10). One that lies wholly off
        // the screen collapses under the clamping and is dropped below.
        PixelRect p{glm::max(glm::floor(r.min) - 1.0f, glm::vec2(0.0f)),
                    glm::min(glm::ceil(r.max) + 1.0f, glm::vec2(static_cast<float>(w), static_cast<float>(h)))};
        if (p.max.x > p.min.x && p.max.y > p.min.y) out.push_back(p);
    }
    auto overlap = [](const PixelRect& a, const PixelRect& b) {
        // Rects that merely touch count as overlapping.
        return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
    };
    // A joined rect may now reach one it missed before, so the search starts over after each join.
    // Every join removes a rect, so the loop ends.
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < out.size() && !joined; ++i)
            for (size_t j = i + 1; j < out.size(); ++j)
                if (overlap(out[i], out[j])) {
                    out[i] = {glm::min(out[i].min, out[j].min), glm::max(out[i].max, out[j].max)};
                    out.erase(out.begin() + static_cast<long>(j));
                    joined = true;
                    break;
                }
    }
    constexpr size_t kMostRects = 12;
    if (out.size() > kMostRects) {
        for (size_t i = 1; i < out.size(); ++i) out[0] = {glm::min(out[0].min, out[i].min), glm::max(out[0].max, out[i].max)};
        out.resize(1);
    }
    // Swapping rather than copying lets both vectors keep their storage for the next frame.
    std::swap(rects, out);
}
glm::vec4 ToVec(const PaintColor& c) { return {c.r, c.g, c.b, c.a}; }

// Points into the item's runs and their text, so it must not outlive the item being painted.
struct Segment {
    const PaintTextRun* run;
    std::string_view text;
    glm::vec2 size;
};

}  // namespace

PaintListPainter::PaintListPainter(GraphicsDevice& device, std::string spritesDir)
    : device_(device), painter_(std::make_unique<UiPainter>(device)), spritesDir_(std::move(spritesDir)),
      white_(Texture2D::Solid(255, 255, 255, 255)) {}

PaintListPainter::~PaintListPainter() = default;

int PaintListPainter::LastCommandCount() const { return painter_->LastCommandCount(); }

// Failures are cached as null too, so a missing or broken picture is looked up, and warned about,
// just once per painter; a file added later is not noticed.
const Texture2D* PaintListPainter::Sprite(const std::string& name) {
    auto it = sprites_.find(name);
    if (it == sprites_.end()) {
        std::shared_ptr<Texture2D> tex;
        const std::string path = spritesDir_ + "/" + name + ".png";
        std::error_code ec;
        if (!spritesDir_.empty() && std::filesystem::exists(path, ec)) {
            try {
                TextureOptions o;
                o.wrap = TextureWrap::Clamp;
                tex = Texture2D::Load(path, o);
            } catch (const GraphicsError& e) {
                Log::Warning(std::string("Sprite '") + name + "': " + e.what());
            }
        }
        it = sprites_.emplace(name, tex).first;
    }
    return it->second.get();
}

void PaintListPainter::PaintItems(const PaintList& list, std::vector<PixelRect>* bounds) {
    for (const PaintItem& item : list.items) {
        const int first = painter_->VertexCount();
        if (item.kind == PaintItem::Kind::Box) PaintBox(item);
        else PaintText(item);
        // An entry is added even for an item that painted nothing, so that bounds and items keep
        // the same indices.
        if (bounds) bounds->push_back(painter_->VertexBounds(first));
    }
}

void PaintListPainter::Paint(const PaintList& list) {
    painter_->Begin();
    PaintItems(list, nullptr);
    painter_->End();
}

unsigned PaintListPainter::PaintLayer(const PaintList& list) {
    const int w = device_.Width(), h = device_.Height();
    FramebufferSpec spec;
    spec.width = w;
    spec.height = h;
    spec.depth = false;
    // A new or resized layer holds nothing usable, so the memory is cleared and the whole screen
    // is redrawn.
    const bool fresh = !layer_.Matches(spec);
    if (fresh) {
        layer_.Create(spec);
        layerItems_.clear();
        layerBounds_.clear();
    }
    painter_->Begin();
    bounds_.clear();
    redraw_.clear();
    // Every item is submitted, changed or not, because an unchanged one may lie partly inside a
    // redrawn area.
    PaintItems(list, &bounds_);
    if (fresh) {
        redraw_.push_back({{0.0f, 0.0f}, {static_cast<float>(w), static_cast<float>(h)}});
    } else {
        // Runs to the longer list so that removed items are seen: going from five items to three,
        // indices 3 and 4 add only their old bounds. An item inserted at the front shifts the
        // others, and those that differ from their new neighbour's old place count as changed.
        const size_t n = std::max(list.items.size(), layerItems_.size());
        for (size_t i = 0; i < n; ++i) {
            const bool was = i < layerItems_.size(), is = i < list.items.size();
            if (was && is && layerItems_[i] == list.items[i] && layerBounds_[i].min == bounds_[i].min &&
                layerBounds_[i].max == bounds_[i].max)
                continue;
            // The old area is needed to wipe what was there, the new one to show what is there
            // now.
            if (was) redraw_.push_back(layerBounds_[i]);
            if (is) redraw_.push_back(bounds_[i]);
        }
        MergeRects(redraw_, mergeScratch_, w, h);
    }
    layerPixels_ = 0;
    // The merged rects do not overlap, so no pixel is counted twice.
    for (const PixelRect& r : redraw_) layerPixels_ += static_cast<double>(r.Width()) * r.Height();
    painter_->EndIntoLayer(layer_, redraw_);
    layerItems_ = list.items;
    std::swap(layerBounds_, bounds_);
    return layer_.ColorTexture();
}

void PaintListPainter::PaintBox(const PaintItem& item) {
    const PixelRect rect = ToUi(item.rect);
    const glm::vec4 color = ToVec(item.color);
    if (color.a <= 0.0f || rect.Width() <= 0 || rect.Height() <= 0) return;
    float rounding = item.rounding;
    const Texture2D* tex = nullptr;
    if (!item.sprite.empty()) {
        tex = Sprite(item.sprite);
        // Without a picture the two built-in names become rounded boxes: at 100x40 "circle" gets a
        // radius of 20 and "rounded" 8.8, unless the item brings its own. Any other name falls
        // back to a plain box.
        if (!tex) {
            const float shortSide = std::min(rect.Width(), rect.Height());
            if (item.sprite == "circle") rounding = shortSide * 0.5f;
            else if (item.sprite == "rounded" && rounding <= 0) rounding = shortSide * 0.22f;
        }
    }
    // An outline wins over fill, rotation and picture.
    if (item.outline > 0) {
        painter_->RectOutline(rect, color, item.outline, rounding);
        return;
    }
    // A full fill hides nothing, so it takes the ordinary path below.
    if (item.fill != PaintFill::None && item.fillAmount < 1.0f) {
        ImageFill fill;
        fill.amount = std::clamp(item.fillAmount, 0.0f, 1.0f);
        fill.clockwise = item.fillClockwise;
        if (item.fill == PaintFill::Horizontal) {
            fill.method = ImageFillMethod::Horizontal;
            fill.origin = item.fillOrigin == 1 ? FillOrigin::Right : FillOrigin::Left;
        } else {
            fill.method = ImageFillMethod::Radial360;
            static const FillOrigin origins[] = {FillOrigin::Bottom, FillOrigin::Right, FillOrigin::Top, FillOrigin::Left};
            fill.origin = origins[std::clamp(item.fillOrigin, 0, 3)];
        }
        painter_->ImageFilled(rect, tex ? *tex : *white_, fill, color);
        return;
    }
    // A textured call is needed to rotate, so a box without a picture uses the white texture,
    // tinted by its colour.
    if (item.rotation != 0.0f) painter_->ImageRotated(rect, tex ? *tex : *white_, color, item.rotation);
    else if (tex) painter_->Image(rect, *tex, color);
    else painter_->Rect(rect, color, rounding);
}

void PaintListPainter::PaintText(const PaintItem& item) {
    if (item.runs.empty()) return;
    const PixelRect rect = ToUi(item.rect);
    const auto align = static_cast<TextAlign>(std::clamp(item.alignment, 0, 8));
    // One run: the painter aligns and wraps it itself.
    if (item.runs.size() == 1) {
        const PaintTextRun& r = item.runs.front();
        if (r.color.a > 0 && !r.text.empty())
            painter_->Text(rect, r.text, r.size, ToVec(r.color), r.bold, align, item.wrap);
        return;
    }
    // Rich text: lay the runs out line by line, each line aligned as a whole.
    std::vector<std::vector<Segment>> lines(1);
    for (const PaintTextRun& r : item.runs) {
        std::string_view rest = r.text;
        while (true) {
            const auto nl = rest.find('\n');
            const std::string_view part = rest.substr(0, nl);
            // Empty parts add no segment, but each newline still opens a line, so "a\n\nb" gives
            // three lines with the middle one empty.
            if (!part.empty()) lines.back().push_back({&r, part, painter_->MeasureText(part, r.size, r.bold)});
            if (nl == std::string_view::npos) break;
            lines.emplace_back();
            rest = rest.substr(nl + 1);
        }
    }
    std::vector<glm::vec2> lineSizes;
    float total = 0;
    for (const auto& line : lines) {
        glm::vec2 s(0, 0);
        for (const auto& seg : line) {
            s.x += seg.size.x;
            s.y = std::max(s.y, seg.size.y);
        }
        // A blank line has no segment to measure, so it takes the first run's size as its height.
        if (line.empty()) s.y = item.runs.front().size;
        lineSizes.push_back(s);
        total += s.y;
    }
    // Alignment 5 gives column 2 and row 1: right-aligned, with the block of lines centred
    // vertically.
    const int col = item.alignment % 3, row = item.alignment / 3;
    float y = row == 0 ? rect.min.y : row == 1 ? rect.min.y + (rect.Height() - total) * 0.5f : rect.max.y - total;
    for (size_t i = 0; i < lines.size(); ++i) {
        const float w = lineSizes[i].x;
        float x = col == 0 ? rect.min.x : col == 1 ? rect.min.x + (rect.Width() - w) * 0.5f : rect.max.x - w;
        for (const auto& seg : lines[i]) {
            // Smaller runs sit on the line's baseline rather than its top.
            const float dy = lineSizes[i].y - seg.size.y;
            painter_->Text({x, y + dy * 0.8f}, seg.text, seg.run->size, ToVec(seg.run->color), seg.run->bold);
            x += seg.size.x;
        }
        y += lineSizes[i].y;
    }
}

}  // namespace Platform
