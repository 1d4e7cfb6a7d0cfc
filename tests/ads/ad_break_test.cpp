// Ad breaks in real time: the warning pop-up's timeline, the interstitial
// request and the next cycle, whatever the time scale; and the level's 3-2-1
// pop-up, which runs in game time and can be closed before it asks for an ad.
#include <cmath>

#include "ads/ad_break.h"
#include "ads/ad_break_pop_up.h"
#include "ads/ads_events.h"
#include "ads_harness.h"
#include "core/game_ui_events.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

using namespace Platform;
using TorvikGame::Ads::AdBreak;
using TorvikGame::Game::AdBreakPopUp;
using TorvikGame::Game::GameUIEvents;

namespace {

constexpr double Frame = TestSupport::kFrame;

// Builds a transition with interstitials on, an ad break wired to it by name, and a warning pop-up
// that starts inactive, so whatever shows it is the ad break.
std::string AdBreakScene(int interval, int warn, const std::string& countdownTemplate = "Ad in {0}") {
    return AdsTest::TransitionObject(false, true) + R"(,
        {"name": "AdBreak", "components": [{"type": "TorvikGame.Ads.AdBreak", "fields": {
            "_ad": "Transition", "_secondsInterval": )" + std::to_string(interval) + R"(,
            "_adWarnInterval": )" + std::to_string(warn) + R"(, "_adCountdownText": "Warning/Label",
            "_adCountdownTemplate": ")" + countdownTemplate + R"(", "_countdownPopup": "Warning"}}]},
        {"name": "Warning", "active": false, "children": [
            {"name": "Label", "components": [{"type": "Platform.UI.Text"}]}]})";
}

// What the warning pop-up showed, and when (seconds of real time after the first frame).
struct Shown {
    double at;
    bool active;
    std::string label;
};

class AdBreakRun : public AdsTest::AdsHarness {
protected:
    void Start(const std::string& objects) {
        auto scene = Build(objects);
        ASSERT_TRUE(scene);
        // The listener goes on before Run so that no request is lost. It reads start when it
        // fires, so the later assignment counts.
        scene->Find("AdBreak")->GetComponent<AdBreak>()->_showAdvertisement.AddListener([this] {
            requests.push_back(Clock::Now() - start);
        });
        Run(std::move(scene));
        start = Clock::Now();
        Record();
    }
    // Runs frame by frame, noting every change of the pop-up.
    void RunFor(double seconds) {
        // Rounds to the nearest frame, because a quotient just below a whole number would lose a
        // frame if it were cut off.
        const int frames = static_cast<int>(std::lround(seconds / Frame));
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            Record();
        }
    }
    void Record() {
        SceneObject* popup = Find("Warning");
        Shown now{Clock::Now() - start, popup->activeSelf(), Find("Warning/Label")->GetComponent<Text>()->text};
        // The time is left out of the comparison, so only a change of visibility or text adds an
        // entry, stamped with the first frame that shows it.
        if (shown.empty() || shown.back().active != now.active || shown.back().label != now.label) shown.push_back(now);
    }

    double start = 0;
    std::vector<Shown> shown;
    std::vector<double> requests;  // when the designer-wired event fired
};

// One cycle lasts interval + 1 seconds: interval - warn of delay, then warn + 1 labels of one
// second each, down to 0. With 60 and 5 that is 55 + 6 = 61.
struct TimelineCase {
    const char* name;
    int interval, warn;
    float timeScale;
};

class AdBreakTimeline : public AdBreakRun, public ::testing::WithParamInterface<TimelineCase> {};

TEST_P(AdBreakTimeline, CountsDownInRealTimeThenRequestsAndStartsTheNextDelay) {
    const auto [name, interval, warn, timeScale] = GetParam();
    Time::setTimeScale(timeScale);
    Start(AdBreakScene(interval, warn));
    const double delay = interval - warn;
    // For 60 and 5 this is 55 + 61 + 1.5 = 117.5 seconds; for 3 and 0 it is 3 + 4 + 1.5 = 8.5.
    const double runEnd = delay + (interval + 1.0) + 1.5;  // into the second countdown
    RunFor(runEnd);

    // Two frames of slack: each wait ends in the first frame at or after its time.
    constexpr double Slack = 2 * Frame + 1e-9;
    std::vector<Shown> expected{{0, false, ""}};
    // The countdowns start one full cycle apart, at 55 and 116 seconds for 60 and 5. The 0.1
    // margin drops changes too near the end of the run to be sure of: 5 at 116 and 4 at 117 are
    // expected, 3 at 118 is not.
    for (double cycleStart : {delay, delay + interval + 1.0}) {
        for (int k = warn; k >= 0; --k)
            if (cycleStart + (warn - k) < runEnd - 0.1)
                expected.push_back({cycleStart + (warn - k), true, "Ad in " + std::to_string(k)});
        // Hiding leaves the last label in place, so the entry still reads "Ad in 0".
        if (cycleStart + warn + 1 < runEnd - 0.1) expected.push_back({cycleStart + warn + 1, false, "Ad in 0"});
    }
    ASSERT_EQ(shown.size(), expected.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].active, expected[i].active) << "change " << i;
        EXPECT_EQ(shown[i].label, expected[i].label) << "change " << i;
        EXPECT_NEAR(shown[i].at, expected[i].at, Slack) << "change " << i << " (" << shown[i].label << ")";
    }
    // One request at the end of each countdown, in the step that starts the next delay.
    const std::size_t cyclesEnded = 2 * (interval + 1.0) < runEnd ? 2u : 1u;
    // With 3 and 0 the requests are due at 4 and 8 seconds, both within 8.5. With 60 and 5 the
    // second would come at 122, after the run has ended at 117.5.
    ASSERT_EQ(requests.size(), cyclesEnded);
    for (std::size_t i = 0; i < requests.size(); ++i) EXPECT_NEAR(requests[i], (interval + 1.0) * (i + 1), Slack);
    EXPECT_EQ(AdsTest::JournalCount("ShowInterstitial"), static_cast<int>(cyclesEnded))
        << "each request reaches the ad service, which shows the ready interstitial";
}

// TimeScaleZero repeats the numbers of the first case, since stopped game time must change
// nothing.
INSTANTIATE_TEST_SUITE_P(Cases, AdBreakTimeline,
                         ::testing::Values(TimelineCase{"Interval60Warn5", 60, 5, 1.0f},
                                           TimelineCase{"TimeScaleZero", 60, 5, 0.0f},
                                           TimelineCase{"Warn0", 3, 0, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdBreakRun, DeactivatedDuringTheCountdownItStopsWhereItStandsForGood) {
    Start(AdBreakScene(3, 2));
    // With 3 and 2 the label reads "Ad in 1" from 2 to 3 seconds, so 2.5 falls inside it. The
    // request would be due at 4.
    RunFor(2.5);
    ASSERT_TRUE(Find("Warning")->activeSelf());
    Find("AdBreak")->SetActive(false);
    RunFor(5);
    Find("AdBreak")->SetActive(true);
    // Long enough for two full four-second cycles, so an ad break that resumed or started over
    // would show itself.
    RunFor(10);
    EXPECT_TRUE(Find("Warning")->activeSelf()) << "the pop-up keeps its state";
    EXPECT_EQ(shown.back().label, "Ad in 1");
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(AdsTest::JournalCount("IsInterstitialReady"), 0);
}

TEST_F(AdBreakRun, ADelayEndingAfterItsSceneIsGoneDoesNothing) {
    Start(AdBreakScene(2, 0));
    Engine::SetActiveScene(nullptr);
    // RunFor would look up the pop-up, which went with the scene, so plain Seconds is used. Five
    // seconds pass both the end of the delay at 2 and the request due at 3.
    Seconds(5);  // the timer's continuation finds its component gone
    EXPECT_TRUE(requests.empty());
}

struct BadDataCase {
    const char* name;
    int interval, warn;
    const char* countdownTemplate;
    const char* error;  // part of the logged error
    bool requests;      // the cycle still runs
};

class AdBreakBadData : public AdBreakRun, public ::testing::WithParamInterface<BadDataCase> {};

TEST_P(AdBreakBadData, IsALoggedErrorNotACrash) {
    Start(AdBreakScene(GetParam().interval, GetParam().warn, GetParam().countdownTemplate));
    RunFor(5);
    int errors = 0;
    // Only lines at Error level count. The template cases change their number at 1, 2 and 4
    // seconds, so a total of 1 also demands that the error is not repeated for each number.
    for (const auto& l : Log::Lines())
        errors += l.level == LogLevel::Error && l.text.find(GetParam().error) != std::string::npos;
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(!requests.empty(), GetParam().requests);
}

// An unusable interval or warning stops the cycle before any request; a template that cannot be
// formatted affects the label, and the request still comes at 3 seconds.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdBreakBadData,
    ::testing::Values(BadDataCase{"IntervalBelowWarning", 2, 5, "{0}", "is less than _adWarnInterval 5", false},
                      BadDataCase{"NegativeWarning", 2, -1, "{0}", "_adWarnInterval -1 is negative", false},
                      BadDataCase{"TemplateWithAMissingArgument", 2, 1, "Ad in {1}", "cannot format", true},
                      BadDataCase{"UnclosedTemplate", 2, 1, "Ad in {0", "cannot format", true}),
    [](const auto& info) { return std::string(info.param.name); });

// The level's 3-2-1 pop-up.
class PopUp : public AdsTest::AdsHarness {
protected:
    void SetUp() override {
        AdsHarness::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so it has to be
        // checked here before going on.
        if (HasFatalFailure()) return;
        TorvikGame::Ads::AdsEvents::OnShowInterstitial.Subscribe(TorvikGame::Channel<>::Callback::Of(&CountSend));
        sends = 0;
        Run(Build(R"({"name": "PopUp", "components": [{"type": "TorvikGame.Game.AdBreakPopUp",
            "fields": {"_countdown": "PopUp/Number", "_circle": "PopUp/Circle"}}], "children": [
            {"name": "Number", "components": [{"type": "Platform.UI.Text"}]},
            {"name": "Circle", "components": [{"type": "Platform.UI.Image", "fields": {"fillMethod": "radial360"}}]}]})"));
    }
    void TearDown() override {
        // The channel outlives the fixture, so the counter must be taken off it after each test.
        TorvikGame::Ads::AdsEvents::OnShowInterstitial.Unsubscribe(TorvikGame::Channel<>::Callback::Of(&CountSend));
        AdsHarness::TearDown();
    }
    static void CountSend() { ++sends; }
    static bool Active() { return Find("PopUp")->activeSelf(); }
    static std::string Number() { return Find("PopUp/Number")->GetComponent<Text>()->text; }
    static float Fill() { return Find("PopUp/Circle")->GetComponent<UiImage>()->fillAmount; }

    // Static because the channel calls a plain function that has no fixture at hand; SetUp
    // therefore resets it.
    static inline int sends = 0;
};

TEST_F(PopUp, CountsThreeTwoOneWithAnEmptyingCircleThenAsksForAnAd) {
    EXPECT_FALSE(Active()) << "closed until asked";
    for (int run = 0; run < 2; ++run) {  // and again: each run starts afresh
        GameUIEvents::SendShowAdBrake();
        EXPECT_TRUE(Active());
        EXPECT_EQ(Number(), "3");
        EXPECT_EQ(Fill(), 1.0f);
        for (const char* number : {"3", "2", "1"}) {
            // Samples each one-second step at 0.25 and 0.75 seconds, where the circle should be
            // 0.75 and 0.25 full; the 0.03 allows for frame steps.
            Seconds(0.25);
            EXPECT_EQ(Number(), number);
            EXPECT_NEAR(Fill(), 0.75f, 0.03f);
            Seconds(0.5);
            EXPECT_NEAR(Fill(), 0.25f, 0.03f);
            Seconds(0.25);
        }
        Frames(1);
        EXPECT_FALSE(Active());
        EXPECT_EQ(sends, run + 1);
    }
}

TEST_F(PopUp, TimeScaleZeroFreezesAStep) {
    GameUIEvents::SendShowAdBrake();
    Seconds(0.5);
    Time::setTimeScale(0);
    const float fill = Fill();
    Seconds(5);
    EXPECT_TRUE(Active());
    EXPECT_EQ(Number(), "3");
    EXPECT_EQ(Fill(), fill);
    EXPECT_EQ(sends, 0);
    Time::setTimeScale(1);
    // Half of the first step was spent before the freeze, so 2.5 seconds remain and 2.6 just
    // passes the end.
    Seconds(2.6);
    EXPECT_FALSE(Active());
    EXPECT_EQ(sends, 1);
}

TEST_F(PopUp, HiddenDuringTheSecondStepItAsksForNoAd) {
    GameUIEvents::SendShowAdBrake();
    Seconds(1.5);
    ASSERT_EQ(Number(), "2");
    GameUIEvents::SendHideAdBrake();
    EXPECT_FALSE(Active());
    // The countdown had 1.5 seconds left, so four seconds show that it does not finish while
    // hidden.
    Seconds(4);
    EXPECT_FALSE(Active());
    EXPECT_EQ(sends, 0);
    GameUIEvents::SendShowAdBrake();  // opened again: "3" with a full circle at once
    EXPECT_EQ(Number(), "3");
    EXPECT_EQ(Fill(), 1.0f);
}

TEST_F(PopUp, LeavesTheChannelsWithItsScene) {
    Engine::SetActiveScene(nullptr);
    GameUIEvents::SendShowAdBrake();  // would reach a destroyed pop-up if it stayed subscribed
    Seconds(4);
    EXPECT_EQ(sends, 0);
}

}  // namespace
