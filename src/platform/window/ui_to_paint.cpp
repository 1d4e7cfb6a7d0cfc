/*
 * Appends one paint item to the output for each item of the UI draw list, in the same order, and
 * leaves the items already there alone. Images become Box items and everything else becomes Text,
 * with colours converted on the way.
 */
#include "platform/window/ui_to_paint.h"

#include "platform/ui/ui_draw_list.h"
#include "platform/window/paint_list.h"

namespace Platform {
namespace {
PaintColor ToPaint(const Color& c) { return {c.r, c.g, c.b, c.a}; }
}  // namespace

void AppendUiDrawList(const UiDrawList& list, PaintList& out) {
    for (const UiDrawItem& d : list.items) {
        // The reference stays good for the whole pass because nothing else is added to out.items
        // before the next item.
        PaintItem& p = out.items.emplace_back();
        // Draw-list rects already have the origin top-left.
        p.rect = {d.rect.x, d.rect.y, d.rect.x + d.rect.width, d.rect.y + d.rect.height};
        p.color = ToPaint(d.color);
        if (d.kind == UiDrawItem::Kind::Image) {
            p.kind = PaintItem::Kind::Box;
            p.sprite = d.image.sprite;
            // A fill method other than these two becomes None, though the fill amount and origin
            // are still copied below.
            p.fill = d.image.fillMethod == FillMethod::Horizontal ? PaintFill::Horizontal
                     : d.image.fillMethod == FillMethod::Radial360 ? PaintFill::Radial360
                                                                   : PaintFill::None;
            p.fillAmount = d.image.fillAmount;
            p.fillOrigin = d.image.fillOrigin;
            p.fillClockwise = d.image.fillClockwise;
            p.rounding = d.image.cornerRadius;
            p.rotation = d.image.rotation;
        } else {
            p.kind = PaintItem::Kind::Text;
            p.alignment = static_cast<int>(d.text.alignment);
            for (const TextRun& r : d.text.runs)
                p.runs.push_back({r.text, r.style.size, ToPaint(r.style.color), r.style.bold});
            p.wrap = true;
        }
    }
}

}  // namespace Platform
