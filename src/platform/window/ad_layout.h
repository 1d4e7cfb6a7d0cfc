#pragma once
// Where the simulated ad network's screens sit on a screen of a given size, in
// painter pixels (origin top-left, y down): the banner strip (320x50 in
// proportion, scaled with the screen), and a full-screen ad's close button and
// progress bar. The painter draws these rects and the event pump hit-tests them.
#include "platform/ads/ad_screen_state.h"
#include "platform/render/ui_types.h"

namespace Platform {

struct AdLayout {
    bool banner = false;
    PixelRect bannerRect;
    bool fullScreen = false;
    PixelRect panel;            // the ad's picture area
    bool closeVisible = false;
    PixelRect closeButton;
    bool progressVisible = false;
    PixelRect progressBar;      // the whole bar; the filled part is progress x its width
};

AdLayout LayoutAds(const Ads::AdScreenState& state, int screenWidth, int screenHeight);

// What a press at a painter pixel does to the ads.
enum class AdHit { None, Banner, CloseButton, FullScreenAd };
AdHit HitTestAds(const AdLayout& layout, glm::vec2 point);

}  // namespace Platform
