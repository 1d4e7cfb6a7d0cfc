// The ad service in a running scene, over the simulated network: the order of
// its steps at the end of an interstitial, replaced callbacks, failures handled
// like closes, rewarded grants, and the banner switch.
#include <algorithm>

#include "ads_harness.h"
#include "platform/ads/ad_records.h"
#include "platform/data/registry.h"
#include "scenes/scene_transition.h"

using namespace Platform;
using AdsTest::JournalCount;
using AdsTest::JournalTexts;
using AdsTest::Note;

namespace {

// Writes the event into the journal that also holds the network calls, so one list shows their
// order.
void NoteEnded() { Note("InterstitialEnded"); }

// The position of the first entry `what` at or after `from`, or -1.
long IndexOf(const std::vector<std::string>& v, const std::string& what, std::size_t from = 0) {
    // Clamping from to the size keeps the start iterator within the vector; a from past the end
    // gives -1.
    auto it = std::find(v.begin() + static_cast<long>(std::min(from, v.size())), v.end(), what);
    return it == v.end() ? -1 : static_cast<long>(it - v.begin());
}

struct EndCase {
    const char* name;
    const char* settings;
    const char* logLine;   // written after the callback
    LogLevel level;
};

class InterstitialEnd : public AdsTest::AdsHarness, public ::testing::WithParamInterface<EndCase> {
protected:
    std::string AdSettings() const override { return GetParam().settings; }
    void SetUp() override {
        AdsHarness::SetUp();
        Run(Build(AdsTest::TransitionObject(false, true)));
        Seconds(0.5);  // initialised, an interstitial loaded
        // With nothing ready, ShowInterstitial would call back at once and the order at an
        // advert's end could not be seen.
        ASSERT_TRUE(Network().IsInterstitialReady());
    }
};

TEST_P(InterstitialEnd, RaisesTheEventThenLoadsThenCallsBackThenLogs) {
    auto& ad = Ad();
    ad.InterstitialEnded.Subscribe(TorvikGame::Channel<>::Callback::Of(&NoteEnded));
    // A switch held back under the advert: this transition has no animator, so
    // only the ad service's release at the end lets it go.
    using TorvikGame::Scenes::SceneTransition;
    SceneTransition::SwitchScene(TorvikGame::Scenes::SceneEnum::Garage);
    // This copy of the shared pointer keeps the operation readable after the switch has destroyed
    // the transition that held it.
    const auto load = SceneTransition::s_instance->_loadingSceneOperation;
    ASSERT_TRUE(load);
    int calls = 0;
    // The callback itself checks that the later steps have not happened yet, neither the log line
    // nor the release of the held load; the checks after the wait show that both then did.
    ad.ShowInterstitial([&] {
        ++calls;
        Note("callback");
        EXPECT_FALSE(Log::Contains(GetParam().logLine)) << "the report's line comes after the callback";
        EXPECT_FALSE(load->allowSceneActivation) << "activation is allowed after the callback";
    });
    EXPECT_EQ(calls, 0) << "an interstitial on its way calls back only at its end";
    // The journal already holds the load made at start-up, so the search begins after the show
    // request.
    const std::size_t mark = AdsTest::Journal().size();
    Seconds(3);
    const auto j = JournalTexts();
    const long ended = IndexOf(j, "InterstitialEnded", mark);
    ASSERT_GE(ended, 0);
    // The next two entries must follow directly, with no other network call between the event, the
    // new load and the callback.
    EXPECT_EQ(j[ended + 1], "LoadInterstitial");
    EXPECT_EQ(j[ended + 2], "callback");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(JournalCount("InterstitialEnded"), 1);
    ASSERT_TRUE(Log::Contains(GetParam().logLine));
    EXPECT_TRUE(load->allowSceneActivation);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Garage");
    // The level is read from the line itself: a close is reported as Info, a failed show as
    // Warning.
    for (const auto& l : Log::Lines())
        if (l.text == GetParam().logLine) {
            EXPECT_EQ(l.level, GetParam().level);
        }
}

// A failed show must run through the same steps as a close, so both share one test and differ only
// in settings, final line and level.
INSTANTIATE_TEST_SUITE_P(
    CloseAndShowFailure, InterstitialEnd,
    ::testing::Values(EndCase{"Closed", "seed=7,fill=1,latency=0.2,interstitial=2", "Interstitial is Closed", LogLevel::Info},
                      EndCase{"ShowFailed", "seed=7,fill=1,latency=0.2,showFailure=1",
                              "Interstitial is failed to show 520 show failed (simulated)", LogLevel::Warning}),
    [](const auto& info) { return std::string(info.param.name); });

class AdService : public AdsTest::AdsHarness {};

// Two requests before the end of the first interstitial. A network whose
// readiness drops at the show request makes the second one fall back at once;
// one that still reports ready has the second replace the first callback.
struct TwoRequestsCase {
    const char* name;
    bool readyUntilOpened;
    int firstCalls, secondCallsAtOnce, secondCalls;
};

class TwoRequests : public AdsTest::AdsHarness, public ::testing::WithParamInterface<TwoRequestsCase> {};

TEST_P(TwoRequests, OnlyTheLatestPendingCallbackIsCalledOnce) {
    // readyUntilOpened belongs to the harness's own network type, so the cast must succeed before
    // it can be set.
    auto* network = dynamic_cast<AdsTest::JournalNetwork*>(&Network());
    ASSERT_NE(network, nullptr);
    network->readyUntilOpened = GetParam().readyUntilOpened;
    Run(Build(AdsTest::TransitionObject(false, true)));
    Seconds(0.5);
    int first = 0, second = 0;
    Ad().ShowInterstitial([&] { ++first; });
    Ad().ShowInterstitial([&] { ++second; });
    // Checked before any time passes, which tells a fallback at the request from a callback at the
    // advert's end.
    EXPECT_EQ(second, GetParam().secondCallsAtOnce);
    Seconds(6);
    EXPECT_EQ(first, GetParam().firstCalls);
    EXPECT_EQ(second, GetParam().secondCalls);
}

// The numbers are calls of the first callback, calls of the second at once, and calls of the
// second in all. With 1, 1, 1 the second is answered at once and the advert's end belongs to the
// first; with 0, 0, 1 the second has replaced the first, which gets no call.
INSTANTIATE_TEST_SUITE_P(Networks, TwoRequests,
                         ::testing::Values(TwoRequestsCase{"ReadinessDropsAtTheShow", false, 1, 1, 1},
                                           TwoRequestsCase{"ReadyUntilOpened", true, 0, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdService, WithInterstitialsOffCallsBackAtOnceWithoutAskingTheNetwork) {
    Run(Build(AdsTest::TransitionObject(false, false)));
    Seconds(0.5);
    // Start-up writes entries of its own, so the size is taken just before the request and must
    // not grow.
    const std::size_t mark = AdsTest::Journal().size();
    int calls = 0;
    Ad().ShowInterstitial([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(AdsTest::Journal().size(), mark) << "readiness is asked only when interstitials are on";
}

// Reports of a rewarded video, delivered to the ad service in a row right after
// its request (the network's own reports for the video come seconds later).
struct RewardCase {
    const char* name;
    std::vector<const char*> reports;
    int expectedCalls;
};

class RewardedGrant : public AdsTest::AdsHarness, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardedGrant, CallsBackAtMostOnceAndOnlyForAReward) {
    Run(Build(AdsTest::TransitionObject(false, false)));
    Seconds(0.5);
    ASSERT_TRUE(Network().IsRewardedVideoAvailable());
    int calls = 0;
    Ad().ShowRewarded([&] { ++calls; });
    // Taking each report as std::string makes == compare the text; on const char* it would compare
    // addresses. Invoking the network's signals directly gives each case its exact order.
    for (const std::string r : GetParam().reports) {
        if (r == "rewarded") Network().Rewarded.Invoke(Ads::Placement{});
        if (r == "closed") Network().RewardedClosed.Invoke();
        if (r == "showFailed") Network().RewardedShowFailed.Invoke(Ads::AdError{520, "show failed"});
    }
    // Checked without running another frame, so the network's own reports for the video cannot add
    // to the count.
    EXPECT_EQ(calls, GetParam().expectedCalls);
}

// A close keeps the callback waiting, since the reward may follow it; a show failure drops it. The
// first reward uses it up, so a second changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Reports, RewardedGrant,
    ::testing::Values(RewardCase{"RewardThenClose", {"rewarded", "closed"}, 1},
                      RewardCase{"CloseThenReward", {"closed", "rewarded"}, 1},
                      RewardCase{"SecondReward", {"rewarded", "rewarded"}, 1},
                      RewardCase{"ShowFailureThenReward", {"showFailed", "rewarded"}, 0},
                      RewardCase{"CloseWithoutReward", {"closed"}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdService, RewardedWithoutAVideoDoesNothing) {
    Run(Build(AdsTest::TransitionObject(false, false)));  // the network has not loaded a video yet
    ASSERT_FALSE(Network().IsRewardedVideoAvailable());
    // Clears the start-up lines so that the last check sees only what follows the request.
    Log::Clear();
    int calls = 0;
    Ad().ShowRewarded([&] { ++calls; });
    // Time enough for a video to load, so a request kept back until then would show as a call or a
    // ShowRewardedVideo entry.
    Seconds(6);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(JournalCount("ShowRewardedVideo"), 0);
    EXPECT_FALSE(Log::Contains("Rewarded"));
}

struct BannerCase {
    bool showBanner;
    const char* fieldLine;
    int loads;  // before the first frame and at the initialisation report
};

class Banner : public AdsTest::AdsHarness, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(Banner, FollowsTheFieldAndIsDestroyedWithTheScene) {
    Run(Build(AdsTest::TransitionObject(GetParam().showBanner, false)));
    Seconds(1);
    EXPECT_EQ(CountLog(GetParam().fieldLine), 1);
    // Each load must leave both a network entry and a log line, so the two counts share one
    // expected value.
    EXPECT_EQ(JournalCount("LoadBanner"), GetParam().loads);
    EXPECT_EQ(CountLog("initializing banner"), GetParam().loads);
    EXPECT_EQ(Network().ScreenState().bannerVisible, GetParam().showBanner);
    EXPECT_EQ(JournalCount("DestroyBanner"), 0);
    Engine::SetActiveScene(nullptr);
    // The destroy call is expected even with the banner off and nothing loaded; the 0 before it
    // shows that the end of the scene brings it.
    EXPECT_EQ(JournalCount("DestroyBanner"), 1);
    EXPECT_FALSE(Network().ScreenState().bannerVisible);
}

INSTANTIATE_TEST_SUITE_P(OnAndOff, Banner,
                         ::testing::Values(BannerCase{true, "show banner field: True", 2},
                                           BannerCase{false, "show banner field: False", 0}),
                         [](const auto& info) { return std::string(info.param.showBanner ? "On" : "Off"); });

// The reports no subscription reaches stay wired by name: each takes what a
// wired event passes and writes its line.
struct OutsideReport {
    const char* operation;
    const char* arg;  // as a scene file writes it; "" for none
    const char* line;
};

class OutsideWiring : public AdsTest::AdsHarness, public ::testing::WithParamInterface<OutsideReport> {};

TEST_P(OutsideWiring, TakesItsArgumentAndLogsItsLine) {
    Run(Build(AdsTest::TransitionObject(false, false)));
    auto* ad = Find("Transition")->GetComponent<TorvikGame::Ads::AdInitializator>();
    ASSERT_NE(ad, nullptr);
    const TypeInfo* type = Registry::Find("TorvikGame.Ads.AdInitializator");
    ASSERT_NE(type, nullptr);
    const OperationInfo* op = type->FindOperation(GetParam().operation);
    ASSERT_NE(op, nullptr) << GetParam().operation;
    auto arg = Registry::ParseArgText(*op, GetParam().arg);
    ASSERT_TRUE(arg) << GetParam().operation << " refuses '" << GetParam().arg << "'";
    // Tries the opposite form: an operation with an argument must refuse empty text, and one
    // without must refuse "true". The dereference tests whether arg is empty.
    EXPECT_FALSE(Registry::ParseArgText(*op, *GetParam().arg ? "" : "true")) << GetParam().operation;
    // A count of 0 beforehand shows that the line counted after the call was written by this
    // operation.
    EXPECT_EQ(CountLog(GetParam().line), 0);
    op->invoke(ad, *arg);
    EXPECT_EQ(CountLog(GetParam().line), 1) << GetParam().operation;
}

// Three of the reports take a true or false, the other eight nothing. The operation also serves as
// the test's name, so each may appear only once.
INSTANTIATE_TEST_SUITE_P(
    Reports, OutsideWiring,
    ::testing::Values(OutsideReport{"onInterstitialLoaded", "true", "Interstitial is loaded"},
                      OutsideReport{"onInterstitialExpired", "", "Interstitial is being expired"},
                      OutsideReport{"onRewardedVideoLoaded", "false", "Rewarded loaded"},
                      OutsideReport{"onRewardedVideoFailedToLoad", "", "Rewarded failed"},
                      OutsideReport{"onRewardedVideoShowFailed", "", "Rewarded show failed"},
                      OutsideReport{"onRewardedVideoShown", "", "Rewarded shown"},
                      OutsideReport{"onRewardedVideoClicked", "", "Rewarded clicked"},
                      OutsideReport{"onRewardedVideoClosed", "true", "Rewarded closed"},
                      OutsideReport{"onRewardedVideoExpired", "", "Rewarded expired"},
                      OutsideReport{"onBannerShown", "", "Banner is shown"},
                      OutsideReport{"onBannerExpired", "", "Banner is being expired"}),
    [](const auto& info) { return std::string(info.param.operation); });

}  // namespace
