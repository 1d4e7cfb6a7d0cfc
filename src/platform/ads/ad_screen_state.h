#pragma once
// What the host draws for the ad network this frame, as plain data.
#include "platform/ads/ad_records.h"

namespace Platform::Ads {

struct AdScreenState {
    bool bannerVisible = false;
    int bannerWidth = 320;
    int bannerHeight = 50;
    BannerPosition bannerPosition = BannerPosition::Top;

    bool interstitialShowing = false;
    double interstitialSecondsLeft = 0.0;
    bool interstitialCanClose = false;  // the close button may be shown and pressed
    // Until the player may close it (or it closes by itself, if that is sooner).
    double interstitialSecondsToClose = 0.0;

    bool rewardedShowing = false;
    double rewardedProgress = 0.0;  // 0..1 of the video watched
    double rewardedSecondsLeft = 0.0;

    // The advertiser's page, opened by a click on the banner, until its close button.
    bool bannerScreenShowing = false;

    bool FullScreenAdShowing() const { return interstitialShowing || rewardedShowing || bannerScreenShowing; }
};

}  // namespace Platform::Ads
