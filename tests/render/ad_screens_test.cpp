// What the simulated ad network's screens put on the frame: the interstitial's
// countdown to its close button, and the advertiser's page a banner click opens.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ads/ad_screen_state.h"
#include "platform/window/ad_layout.h"
#include "platform/window/frame_overlays.h"
#include "platform/window/paint_list.h"

using namespace Platform;

namespace {

// Flattens the text runs of all items in list order, so a test can look for words without knowing
// which item carries them.
std::vector<std::string> Texts(const PaintList& list) {
    std::vector<std::string> out;
    for (const auto& item : list.items)
        for (const auto& run : item.runs) out.push_back(run.text);
    return out;
}

// Compares whole runs, so looking for "X" is not satisfied by a longer text that contains the
// letter.
bool Has(const PaintList& list, const std::string& text) {
    for (const auto& t : Texts(list))
        if (t == text) return true;
    return false;
}

}  // namespace

TEST(AdScreens, TheInterstitialCountsDownToItsCloseButton) {
    struct Case {
        double secondsToClose;
        bool canClose;
        const char* shown;  // "" when the close button is up instead
    };
    // The seconds are rounded up: 2.4 reads 3, exactly 2.0 reads 2, and 0.3 still reads 1 rather
    // than 0.
    const Case cases[] = {{3.0, false, "Close in 3"}, {2.4, false, "Close in 3"}, {2.0, false, "Close in 2"},
                          {1.2, false, "Close in 2"}, {0.3, false, "Close in 1"}, {0.0, true, ""}};
    for (const auto& c : cases) {
        Ads::AdScreenState s;
        s.interstitialShowing = true;
        s.interstitialSecondsToClose = c.secondsToClose;
        s.interstitialSecondsLeft = c.secondsToClose + 2;  // it closes by itself later
        s.interstitialCanClose = c.canClose;
        PaintList list;
        AppendAdScreens(s, 1280, 720, list);
        // Tests the first character, which is the terminator for the empty string of the last
        // case.
        if (*c.shown) {
            EXPECT_TRUE(Has(list, c.shown)) << c.secondsToClose;
        } else {
            // Searching backwards from position 0 can match at the start alone, so this is a
            // prefix test. It rejects a leftover countdown whatever number it shows.
            for (const auto& t : Texts(list)) EXPECT_EQ(t.rfind("Close in", 0), std::string::npos) << t;
            EXPECT_TRUE(Has(list, "X"));
        }
    }
}

TEST(AdScreens, ABannerClickShowsTheAdvertisersPageWithACloseButton) {
    Ads::AdScreenState s;
    s.bannerVisible = true;
    s.bannerScreenShowing = true;
    const AdLayout l = LayoutAds(s, 1280, 720);
    EXPECT_TRUE(l.fullScreen);
    EXPECT_FALSE(l.banner);  // the page covers the banner too
    ASSERT_TRUE(l.closeVisible);
    // The midpoint comes from the layout itself, so the test does not depend on where the button
    // is placed.
    EXPECT_EQ(HitTestAds(l, (l.closeButton.min + l.closeButton.max) * 0.5f), AdHit::CloseButton);
    EXPECT_EQ(HitTestAds(l, {640, 400}), AdHit::FullScreenAd);
    PaintList list;
    AppendAdScreens(s, 1280, 720, list);
    EXPECT_TRUE(Has(list, "Torvik Motors"));
    EXPECT_TRUE(Has(list, "torvik-motors.example/test-drive"));
    EXPECT_TRUE(Has(list, "X"));
}
