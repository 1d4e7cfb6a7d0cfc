/*
 * Drives the simulated ad network frame by frame and compares the exact reports it sends, their
 * order and their times. A Rig ties one network to a frame clock and a report log; a test makes a
 * request through the log, runs frames, and then reads the entries that came after a remembered
 * index. The clock is static state, so runs that must start alike reset it before building a Rig.
 */
#include "platform/ads/simulated_ad_network.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "ad_frames.h"
#include "ad_report_log.h"
#include "platform/ads/ad_mediation.h"
#include "platform/app/log.h"

namespace {
using namespace Platform::Ads;
using AdsTest::AdFrames;
using AdsTest::AdReportLog;
using Texts = std::vector<std::string>;

// Rewarded video is not in the list, yet the tests below see it load: the network does that by
// itself once initialised.
const std::vector<AdUnit> GameUnits = {AdUnit::Interstitial, AdUnit::Banner};

// Zero latency does not mean an immediate answer: reports still wait for the next frame, which the
// first test relies on.
AdSimConfig Instant() {
    AdSimConfig c;
    c.loadLatency = 0;
    c.bannerLatency = 0;
    c.initLatency = 0;
    return c;
}

// One network with its report log, frames counted from a fresh clock.
struct Rig {
    explicit Rig(AdSimConfig config) : net(config), log(net, frames) { Platform::Log::SetEcho(false); }
    ~Rig() { Platform::Log::SetEcho(true); }

    void Initialised() {
        log.Call([&] { net.Initialize("7b0c94e3a", GameUnits); });
        frames.Run();
    }
    void InterstitialReady() {
        log.Call([&] { net.LoadInterstitial(); });
        // One frame more than the latency, so that a latency of zero still gets the frame that
        // delivers the answer.
        frames.RunFor(net.Config().loadLatency + AdFrames::Step);
    }
    // No request is made here: initialising already started the load, and running frames is enough
    // to finish it.
    void RewardedAvailable() { frames.RunFor(net.Config().loadLatency + AdFrames::Step); }

    // Order matters: frames and net are built before the log that refers to them, and the log is
    // destroyed first, while both still exist.
    AdFrames frames;
    SimulatedAdNetwork net;
    AdReportLog log;
};

TEST(SimulatedAdNetwork, EveryAnswerComesInTheNextFrameNeverInsideTheCall) {
    using Step = std::function<void(Rig&)>;
    const auto init = [](Rig& r) { r.Initialised(); };
    const auto ready = [](Rig& r) { r.Initialised(); r.InterstitialReady(); };
    const auto rewarded = [](Rig& r) { r.Initialised(); r.RewardedAvailable(); };
    // Leaves the video open with its first reports already delivered, so that a close or a click
    // has an ad to act on.
    const auto watching = [](Rig& r) { r.Initialised(); r.RewardedAvailable(); r.net.ShowRewardedVideo(); r.frames.Run(); };
    const auto banner = [](Rig& r) { r.Initialised(); r.net.LoadBanner(BannerSize::Standard, BannerPosition::Top); r.net.DisplayBanner(); r.frames.Run(); };
    const struct {
        const char* name;
        Step prepare;
        Step request;
        const char* firstAnswer;
    } cases[] = {
        {"initialise", [](Rig&) {}, [](Rig& r) { r.net.Initialize("7b0c94e3a", GameUnits); }, "InitializationCompleted"},
        {"load interstitial", init, [](Rig& r) { r.net.LoadInterstitial(); }, "InterstitialReady"},
        {"load before initialising", [](Rig&) {}, [](Rig& r) { r.net.LoadInterstitial(); },
         "InterstitialLoadFailed(508 ad network is not initialised)"},
        {"show with none ready", init, [](Rig& r) { r.net.ShowInterstitial(); },
         "InterstitialShowFailed(521 no interstitial is ready)"},
        {"show interstitial", ready, [](Rig& r) { r.net.ShowInterstitial(); }, "InterstitialOpened"},
        {"load banner", init, [](Rig& r) { r.net.LoadBanner(BannerSize::Standard, BannerPosition::Top); },
         "BannerLoaded(banner 320x50 top)"},
        {"click banner", banner, [](Rig& r) { r.net.ClickBanner(); }, "BannerClicked(banner 320x50 top)"},
        {"show rewarded", rewarded, [](Rig& r) { r.net.ShowRewardedVideo(); }, "RewardedOpened"},
        {"close rewarded", watching, [](Rig& r) { r.net.CloseFullScreenAd(); }, "RewardedClosed"},
        {"click rewarded", watching, [](Rig& r) { r.net.ClickFullScreenAd(); }, "RewardedClicked(DefaultRewardedVideo)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdFrames::Reset();
        Rig rig(Instant());
        c.prepare(rig);
        const std::size_t before = rig.log.Entries().size();
        const int callFrame = rig.frames.frame;
        rig.log.Call([&] { c.request(rig); });
        EXPECT_EQ(rig.log.Entries().size(), before) << "answered inside the call";
        rig.frames.Run();
        // Other answers may share the frame (a zero-latency rewarded reload).
        const auto& entries = rig.log.Entries();
        // The search starts after the reports of the preparation, so that an equal text from there
        // cannot pass for the answer.
        const auto answer = std::find_if(entries.begin() + static_cast<std::ptrdiff_t>(before), entries.end(),
                                         [&](const auto& e) { return e.text == c.firstAnswer; });
        ASSERT_NE(answer, entries.end());
        // Run advanced one frame, so the answer must carry the very next frame number: a request
        // made in frame 5 is answered in frame 6.
        EXPECT_EQ(answer->frame, callFrame + 1);
        EXPECT_EQ(rig.log.ReportsInsideCalls(), 0);
    }
}

TEST(SimulatedAdNetwork, FillRateZeroFailsEveryLoadWithNoFill) {
    AdSimConfig config;
    config.fillRate = 0;
    Rig rig(config);
    rig.Initialised();
    constexpr int Tries = 12;
    for (int i = 0; i < Tries; ++i) {
        rig.log.Call([&] {
            rig.net.LoadInterstitial();
            rig.net.LoadBanner(BannerSize::Standard, BannerPosition::Top);
        });
        rig.frames.RunFor(1.0);
        EXPECT_FALSE(rig.net.IsInterstitialReady());
    }
    rig.frames.RunFor(30);  // the rewarded video keeps retrying, and keeps failing
    // Exactly one failure per request: the 30 extra seconds add none, so interstitials and banners
    // do not retry by themselves as the rewarded video does.
    EXPECT_EQ(rig.log.Count("InterstitialLoadFailed(509 no fill)"), Tries);
    EXPECT_EQ(rig.log.Count("BannerLoadFailed(509 no fill)"), Tries);
    EXPECT_EQ(rig.log.CountStartingWith("InterstitialReady"), 0);
    EXPECT_EQ(rig.log.CountStartingWith("BannerLoaded"), 0);
    // Availability was never true, so there is no change to report, not even a false.
    EXPECT_EQ(rig.log.CountStartingWith("RewardedAvailabilityChanged"), 0);
    EXPECT_FALSE(rig.net.IsRewardedVideoAvailable());
    EXPECT_FALSE(rig.net.ScreenState().bannerVisible);
}

// A game-like driver: reloads after every end, offers ads at a steady beat.
Texts PlayForAMinute(std::uint64_t seed) {
    // Both the end of the loop and the times of the answers come from this shared clock, so two
    // runs can match only if they start it from the same point.
    AdFrames::Reset();
    AdSimConfig config;
    config.seed = seed;
    // Rates strictly between 0 and 1 make the outcomes depend on random draws; at 0 or 1 each
    // outcome would be fixed whatever the seed.
    config.fillRate = 0.6;
    config.loadFailureRate = 0.2;
    config.showFailureRate = 0.2;
    config.rewardCompletionRate = 0.5;
    Rig rig(config);
    auto& net = rig.net;
    // The log subscribed first, when the Rig was built, so it writes down each report before the
    // reload it triggers here.
    net.InterstitialClosed.Subscribe([&] { net.LoadInterstitial(); });
    net.InterstitialShowFailed.Subscribe([&](const AdError&) { net.LoadInterstitial(); });
    net.InterstitialLoadFailed.Subscribe([&](const AdError&) { net.LoadInterstitial(); });
    net.Initialize("7b0c94e3a", GameUnits);
    net.LoadBanner(BannerSize::Standard, BannerPosition::Top);
    // Subscribing after Initialize is early enough, since completion is reported in a later frame
    // and not inside the call.
    net.InitializationCompleted.Subscribe([&] { net.LoadInterstitial(); });
    while (AdFrames::Now() < 60.0) {
        rig.frames.Run();
        // Both beats meet every 320 frames; the interstitial then goes first, and rewarded
        // availability is asked only after that request.
        if (rig.frames.frame % 40 == 0 && net.IsInterstitialReady()) net.ShowInterstitial();
        if (rig.frames.frame % 64 == 0 && net.IsRewardedVideoAvailable()) net.ShowRewardedVideo();
    }
    Texts texts;
    for (const auto& e : rig.log.Entries()) texts.push_back(std::to_string(e.frame) + " " + e.text);
    return texts;
}

TEST(SimulatedAdNetwork, SameSeedGivesTheSameReports) {
    const Texts first = PlayForAMinute(7);
    // Two empty runs would compare equal too, so the run must first prove to have produced
    // reports.
    EXPECT_GT(first.size(), 40u);
    EXPECT_EQ(PlayForAMinute(7), first);
    EXPECT_NE(PlayForAMinute(8), first);
}

TEST(SimulatedAdNetwork, InterstitialShowsThenCloses) {
    // With the default times an ad runs 3 seconds and can be closed after 1. A close at 1.5 is
    // accepted and reported one frame later; a close at 0.5 is refused, so the ad still ends at 3.
    const struct {
        const char* name;
        double showFailureRate;
        double playerClosesAt;  // seconds after the show; < 0: never
        Texts reports;          // after the show request
        double endsAfter;       // seconds from the show to the last report
    } cases[] = {
        {"closes itself after its time", 0, -1, {"InterstitialOpened", "InterstitialShown", "InterstitialClosed"}, 3.0},
        {"closed by the player", 0, 1.5, {"InterstitialOpened", "InterstitialShown", "InterstitialClosed"}, 1.5 + AdFrames::Step},
        {"close ignored before the button", 0, 0.5, {"InterstitialOpened", "InterstitialShown", "InterstitialClosed"}, 3.0},
        {"fails to show", 1, -1, {"InterstitialShowFailed(520 show failed (simulated))"}, AdFrames::Step},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdFrames::Reset();
        AdSimConfig config;
        config.showFailureRate = c.showFailureRate;
        Rig rig(config);
        rig.Initialised();
        // This wait also lets the rewarded video finish loading, so its availability report falls
        // before the remembered index and not among the expected ones.
        rig.InterstitialReady();
        ASSERT_TRUE(rig.net.IsInterstitialReady());
        const std::size_t before = rig.log.Entries().size();
        const double shownAt = AdFrames::Now();
        rig.log.Call([&] { rig.net.ShowInterstitial(); });
        // The ad is used up inside the call, although the reports about it come only with the next
        // frame, and a failed show uses it up as well.
        EXPECT_FALSE(rig.net.IsInterstitialReady());
        EXPECT_EQ(rig.net.FullScreenAdShowing(), c.showFailureRate == 0);

        rig.frames.RunFor(0.25);
        if (c.showFailureRate == 0) {
            const AdScreenState s = rig.net.ScreenState();
            EXPECT_TRUE(s.interstitialShowing);
            // A quarter second in, 3 - 0.25 leaves 2.75 to the end, and 1 - 0.25 leaves 0.75 until
            // it can be closed.
            EXPECT_DOUBLE_EQ(s.interstitialSecondsLeft, 2.75);
            EXPECT_DOUBLE_EQ(s.interstitialSecondsToClose, 0.75);  // the close button comes after one second
            EXPECT_FALSE(s.interstitialCanClose);
        }
        if (c.playerClosesAt >= 0) {
            rig.frames.RunFor(c.playerClosesAt - 0.25);
            const bool canClose = c.playerClosesAt >= rig.net.Config().interstitialCloseAfter;
            EXPECT_EQ(rig.net.ScreenState().interstitialCanClose, canClose);
            rig.log.Call([&] { EXPECT_EQ(rig.net.CloseFullScreenAd(), canClose); });
        }
        // Long enough to run past the natural end after 3 seconds, so a second InterstitialClosed
        // would show up in the comparison.
        rig.frames.RunFor(5);
        EXPECT_EQ(rig.log.TextsSince(before), c.reports);
        EXPECT_DOUBLE_EQ(rig.log.Entries().back().time - shownAt, c.endsAfter);
        EXPECT_FALSE(rig.net.FullScreenAdShowing());
        EXPECT_EQ(rig.log.ReportsInsideCalls(), 0);
    }
}

TEST(SimulatedAdNetwork, RewardedIsEarnedOnlyWhenWatchedToTheEnd) {
    // Availability turns false between opening and start, since the one loaded video is now in
    // use.
    const Texts opening = {"RewardedOpened", "RewardedAvailabilityChanged(false)", "RewardedStarted"};
    const struct {
        const char* name;
        double completionRate;
        double showFailureRate;
        double playerClosesAt;  // < 0: never
        Texts ending;           // after the opening reports
        // Both negative values take the same branch below; it only matters for the abandoned case,
        // as a failed show has no RewardedClosed to check.
        double endsAfter;       // seconds from the show to RewardedClosed (< 0: none)
    } cases[] = {
        {"watched to the end", 1, 0, -1, {"RewardedEnded", "Rewarded(DefaultRewardedVideo)", "RewardedClosed"}, 5.0},
        {"abandoned", 0, 0, -1, {"RewardedClosed"}, -2},  // some time before the end
        {"closed by the player", 1, 0, 2.0, {"RewardedClosed"}, 2.0 + AdFrames::Step},
        {"fails to show", 1, 1, -1, {}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdFrames::Reset();
        AdSimConfig config;
        config.rewardCompletionRate = c.completionRate;
        config.showFailureRate = c.showFailureRate;
        Rig rig(config);
        rig.Initialised();
        rig.RewardedAvailable();
        ASSERT_TRUE(rig.net.IsRewardedVideoAvailable());
        const std::size_t before = rig.log.Entries().size();
        const double shownAt = AdFrames::Now();
        rig.log.Call([&] { rig.net.ShowRewardedVideo(); });
        EXPECT_FALSE(rig.net.IsRewardedVideoAvailable());
        if (c.playerClosesAt >= 0) {
            rig.frames.RunFor(c.playerClosesAt);
            EXPECT_DOUBLE_EQ(rig.net.ScreenState().rewardedProgress, c.playerClosesAt / 5.0);
            rig.log.Call([&] { EXPECT_TRUE(rig.net.CloseFullScreenAd()); });
            // The ad is gone at once, while RewardedClosed follows in the next frame, hence the
            // 2.0 + Step in the table.
            EXPECT_FALSE(rig.net.FullScreenAdShowing());
        }
        // Covers what is left of the 5 second video and the loading of the next one, whose report
        // ends the expected list.
        rig.frames.RunFor(6);

        Texts expected = c.showFailureRate > 0
            ? Texts{"RewardedAvailabilityChanged(false)", "RewardedShowFailed(520 show failed (simulated))"}
            : opening;
        expected.insert(expected.end(), c.ending.begin(), c.ending.end());
        expected.push_back("RewardedAvailabilityChanged(true)");  // the next one is loaded
        EXPECT_EQ(rig.log.TextsSince(before), expected);
        EXPECT_EQ(rig.net.IsRewardedVideoAvailable(), true);
        for (const auto& e : rig.log.Entries()) {
            if (e.text != "RewardedClosed") continue;
            if (c.endsAfter >= 0) EXPECT_DOUBLE_EQ(e.time - shownAt, c.endsAfter);
            else EXPECT_LT(e.time - shownAt, 5.0);
        }
        EXPECT_EQ(rig.log.ReportsInsideCalls(), 0);
    }
}

TEST(SimulatedAdNetwork, InitialisingAgainReportsCompletionAgainAndKeepsTheAds) {
    Rig rig(Instant());
    rig.Initialised();
    rig.InterstitialReady();
    Platform::Log::Clear();
    // A new scene: initialise, load the banner, and on completion load an interstitial.
    rig.log.Call([&] {
        rig.net.Initialize("7b0c94e3a", GameUnits);
        rig.net.Initialize("other-key", GameUnits);
    });
    rig.frames.Run();
    // One completion from Initialised and two from the calls above; the second counts although its
    // key differs and is not taken over.
    EXPECT_EQ(rig.log.Count("InitializationCompleted"), 3);
    EXPECT_TRUE(rig.net.IsInterstitialReady());
    EXPECT_TRUE(Platform::Log::Contains("ad network: initialised again with key 'other-key'; keeping '7b0c94e3a'"));
    rig.log.Call([&] { rig.net.LoadInterstitial(); });  // already ready: says so again
    rig.frames.Run();
    EXPECT_EQ(rig.log.Count("InterstitialReady"), 2);
    EXPECT_TRUE(rig.net.IsInterstitialReady());

    // An empty key is refused: no completion, and loads say "not initialised".
    AdFrames::Reset();
    Rig refused(Instant());
    refused.log.Call([&] { refused.net.Initialize("", GameUnits); refused.net.LoadBanner(BannerSize::Standard, BannerPosition::Top); });
    refused.frames.Run(4);
    EXPECT_FALSE(refused.net.IsInitialized());
    // Comparing the whole list shows that no InitializationCompleted came in the four frames
    // either.
    EXPECT_EQ(refused.log.Texts(), Texts{"BannerLoadFailed(508 ad network is not initialised)"});
    EXPECT_TRUE(Platform::Log::Contains("ad network: initialisation refused: the application key is empty"));
}

TEST(SimulatedAdNetwork, BannerShowsOnlyWhileLoadedAndDisplayed) {
    Rig rig(AdSimConfig{});
    rig.Initialised();
    rig.log.Call([&] { rig.net.LoadBanner(BannerSize::Standard, BannerPosition::Top); });
    // Displaying before the load is done is remembered: the banner becomes visible by itself once
    // loaded.
    rig.net.DisplayBanner();
    EXPECT_FALSE(rig.net.ScreenState().bannerVisible);  // not loaded yet
    rig.frames.RunFor(0.5);
    EXPECT_EQ(rig.log.Texts().back(), "BannerLoaded(banner 320x50 top)");
    AdScreenState s = rig.net.ScreenState();
    EXPECT_TRUE(s.bannerVisible);
    EXPECT_EQ(s.bannerWidth, 320);
    EXPECT_EQ(s.bannerHeight, 50);
    EXPECT_EQ(s.bannerPosition, BannerPosition::Top);

    rig.net.HideBanner();
    EXPECT_FALSE(rig.net.ScreenState().bannerVisible);
    EXPECT_FALSE(rig.net.ClickBanner());
    rig.net.DisplayBanner();
    const std::size_t before = rig.log.Entries().size();
    rig.log.Call([&] { EXPECT_TRUE(rig.net.ClickBanner()); });
    rig.frames.Run();
    EXPECT_EQ(rig.log.TextsSince(before),
              (Texts{"BannerClicked(banner 320x50 top)", "BannerScreenPresented(banner 320x50 top)"}));
    // The advertiser's page covers the game until its close button; the banner cannot be clicked under it.
    EXPECT_TRUE(rig.net.ScreenState().bannerScreenShowing);
    EXPECT_TRUE(rig.net.FullScreenAdShowing());
    EXPECT_FALSE(rig.net.ClickBanner());
    EXPECT_TRUE(rig.net.ClickFullScreenAd());
    // Unlike an interstitial, the page has no time of its own and stays until it is closed.
    rig.frames.RunFor(30);
    EXPECT_TRUE(rig.net.FullScreenAdShowing());
    const std::size_t open = rig.log.Entries().size();
    rig.log.Call([&] { EXPECT_TRUE(rig.net.CloseFullScreenAd()); });
    EXPECT_FALSE(rig.net.FullScreenAdShowing());
    rig.frames.Run();
    EXPECT_EQ(rig.log.TextsSince(open), (Texts{"BannerScreenDismissed(banner 320x50 top)"}));
    EXPECT_FALSE(rig.net.CloseFullScreenAd());

    // Destroying drops the banner and the answer of a load still under way.
    rig.log.Call([&] { rig.net.LoadBanner(BannerSize::Standard, BannerPosition::Top); });
    rig.net.DestroyBanner();
    EXPECT_FALSE(rig.net.ScreenState().bannerVisible);
    rig.frames.RunFor(2);
    // Clicked, presented, dismissed: nothing from the destroyed load.
    EXPECT_EQ(rig.log.Entries().size(), before + 3);
    EXPECT_EQ(rig.log.ReportsInsideCalls(), 0);
}

TEST(AdMediation, SharedInstanceCanBeReplacedBySimulation) {
    AdFrames frames;
    AdSimConfig config;
    // Also serves as a mark: the default rate is 1, so the last check can tell a fresh network
    // from this one.
    config.fillRate = 0;
    auto net = std::make_unique<SimulatedAdNetwork>(config);
    // Taken before the move, which leaves net empty; used only to compare addresses.
    IAdMediation* installed = net.get();
    AdMediation::Install(std::move(net));
    EXPECT_EQ(&AdMediation::Instance(), installed);
    int completed = 0;
    AdMediation::Instance().InitializationCompleted.Subscribe([&] { ++completed; });
    AdMediation::Instance().Initialize("7b0c94e3a", GameUnits);
    // Installing null puts a new simulated network with default settings in place; the counter's
    // subscription goes with the old one.
    AdMediation::Install(nullptr);  // the answer of the old one is never delivered
    frames.Run(4);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(dynamic_cast<SimulatedAdNetwork&>(AdMediation::Instance()).Config().fillRate, 1.0);
}

}  // namespace
