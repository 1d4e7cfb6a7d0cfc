/*
 * Copies an image's settings into a draw item, replacing non-finite numbers with 0.
 */
#include "platform/ui/ui_image.h"

#include <algorithm>
#include <cmath>

namespace Platform {

void UiImage::SetFillAmount(float amount) { fillAmount = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f; }

void UiImage::Describe(const UiFrame& frame, float, UiDrawItem& item) const {
    item.kind = UiDrawItem::Kind::Image;
    item.image.sprite = sprite;
    item.image.fillMethod = fillMethod;
    // Cleaned again here because fillAmount is public and can be set without SetFillAmount.
    item.image.fillAmount = std::isfinite(fillAmount) ? std::clamp(fillAmount, 0.0f, 1.0f) : 0.0f;
    item.image.fillOrigin = fillOrigin;
    item.image.fillClockwise = fillClockwise;
    item.image.rotation = std::isfinite(rotation) ? rotation : 0.0f;
    // The smaller scale is used: radius 10 at scale 2 by 1.5 gives 15 pixels.
    item.image.cornerRadius = std::isfinite(cornerRadius) ? std::max(0.0f, cornerRadius) * std::min(frame.scale.x, frame.scale.y) : 0.0f;
}

}  // namespace Platform
