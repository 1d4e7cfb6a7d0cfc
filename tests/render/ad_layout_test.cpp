// Where the ad screens sit and what a press on them hits.
#include <gtest/gtest.h>

#include "platform/window/ad_layout.h"

using namespace Platform;

TEST(AdLayout, BannerIsA320By50StripAtTheTopCentreScaledWithTheScreen) {
    Ads::AdScreenState s;
    s.bannerVisible = true;
    for (int h : {720, 1080}) {
        // The width is worked out in integers, which gives exactly 1280 by 720 and 1920 by 1080.
        const AdLayout l = LayoutAds(s, h * 16 / 9, h);
        ASSERT_TRUE(l.banner);
        EXPECT_FLOAT_EQ(l.bannerRect.Width() / l.bannerRect.Height(), 320.0f / 50.0f);
        EXPECT_FLOAT_EQ(l.bannerRect.min.y, 0.0f);
        // Equal margins make the left and right edges add up to the screen width: at 1280 the
        // 512-pixel strip runs from 384 to 896.
        EXPECT_FLOAT_EQ(l.bannerRect.min.x + l.bannerRect.max.x, h * 16 / 9);  // centred
        // The height is a fixed share of the screen: 80 pixels at 720 and 120 at 1080.
        EXPECT_NEAR(l.bannerRect.Height() / h, 80.0f / 720.0f, 1e-4);
    }
}

TEST(AdLayout, PressesGoToTheCloseButtonOnlyOnceItIsUp) {
    struct Case {
        bool interstitial, canClose, rewarded;
        glm::vec2 point;
        AdHit hit;
    };
    const Case cases[] = {
        {false, false, false, {640, 20}, AdHit::None},             // no banner shown
        {true, false, false, {1230, 50}, AdHit::FullScreenAd},     // close button not up yet
        {true, true, false, {1230, 50}, AdHit::CloseButton},
        {true, true, false, {640, 360}, AdHit::FullScreenAd},
        {false, false, true, {1230, 50}, AdHit::CloseButton},      // a rewarded video can always be left
    };
    for (const Case& c : cases) {
        // A fresh state for each case keeps flags from an earlier row out of this one.
        Ads::AdScreenState s;
        s.interstitialShowing = c.interstitial;
        s.interstitialCanClose = c.canClose;
        s.rewardedShowing = c.rewarded;
        EXPECT_EQ(HitTestAds(LayoutAds(s, 1280, 720), c.point), c.hit) << c.point.x << "," << c.point.y;
    }
    Ads::AdScreenState banner;
    banner.bannerVisible = true;
    EXPECT_EQ(HitTestAds(LayoutAds(banner, 1280, 720), {640, 20}), AdHit::Banner);
    // Row 400 lies below the 80-pixel strip, so a visible banner claims presses inside its own
    // rectangle and nothing else.
    EXPECT_EQ(HitTestAds(LayoutAds(banner, 1280, 720), {640, 400}), AdHit::None);
}
