/*
 * Works out from the ad state and the screen size alone which rectangles the ads occupy, then
 * tells which of them a point falls on. The hit test sees only the layout it is given, so a press
 * matches what was drawn as long as both were laid out from the same state and size.
 */
#include "platform/window/ad_layout.h"

#include <algorithm>

namespace Platform {

AdLayout LayoutAds(const Ads::AdScreenState& state, int screenWidth, int screenHeight) {
    AdLayout l;
    const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    // A phone shows a 320x50 banner at about a seventh of a landscape screen's height.
    const float scale = std::max(h / 720.0f * 1.6f, 0.1f);
    if (state.bannerVisible && !state.FullScreenAdShowing()) {
        // At 720 high the scale is 1.6, so a 320x50 banner becomes 512x80. Only the width is
        // capped by the screen.
        const float bw = std::min(state.bannerWidth * scale, w), bh = state.bannerHeight * scale;
        const float x = (w - bw) * 0.5f;
        const float y = state.bannerPosition == Ads::BannerPosition::Top ? 0.0f : h - bh;
        l.banner = true;
        l.bannerRect = PixelRect::FromPosSize({x, y}, {bw, bh});
    }
    if (state.FullScreenAdShowing()) {
        l.fullScreen = true;
        l.panel = PixelRect::FromPosSize({0, 0}, {w, h});
        const float side = std::max(h * 0.085f, 24.0f), margin = side * 0.4f;
        l.closeButton = PixelRect::FromPosSize({w - side - margin, margin}, {side, side});
        l.closeVisible = state.rewardedShowing || state.interstitialCanClose || state.bannerScreenShowing;
        if (state.rewardedShowing) {
            l.progressVisible = true;
            const float bh = std::max(h * 0.012f, 4.0f);
            l.progressBar = PixelRect::FromPosSize({w * 0.1f, h * 0.86f}, {w * 0.8f, bh});
        }
    }
    return l;
}

AdHit HitTestAds(const AdLayout& layout, glm::vec2 point) {
    if (layout.fullScreen) {
        // The button lies inside the ad, so it must be tested first.
        if (layout.closeVisible && layout.closeButton.Contains(point)) return AdHit::CloseButton;
        return AdHit::FullScreenAd;
    }
    if (layout.banner && layout.bannerRect.Contains(point)) return AdHit::Banner;
    return AdHit::None;
}

}  // namespace Platform
