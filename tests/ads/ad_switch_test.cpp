// Scene switches and ad breaks in the real scenes: a scripted session offers an
// interstitial at every switch and never waits for it, under good and bad ad
// network settings; full-screen adverts hold game time; the driving scene's ad
// break counts down in real time while the game is paused.
#include <fstream>
#include <sstream>

#include "platform/input/input.h"
#include "ads_harness.h"
#include "platform/runtime/script.h"
#include "platform/ui/text.h"

using namespace Platform;

namespace {

struct SessionCase {
    const char* name;
    const char* settings;
    bool filled;          // interstitials are shown
    const char* warning;  // logged for each failed load, when not filled
};

// One switch as seen frame by frame.
struct Switch {
    long long offerFrame = -1;      // the closing animation ended and the interstitial was offered
    long long activatedFrame = -1;  // the new scene began
    bool adOnScreen = false;        // when the new scene began
};

class AdSession : public AdsTest::AdsHarness, public ::testing::WithParamInterface<SessionCase> {
protected:
    std::string AdSettings() const override { return GetParam().settings; }

    void RunFrame() {
        const std::string before = SceneManager::ActiveSceneName();
        Frames(1);
        if (CountLog("ANIMATION IS OVER") > static_cast<int>(switches.size()))
            switches.push_back({Time::frameCount()});
        if (SceneManager::ActiveSceneName() != before && !switches.empty() && switches.back().activatedFrame < 0) {
            switches.back().activatedFrame = Time::frameCount();
            switches.back().adOnScreen = Network().FullScreenAdShowing();
        }
    }

    static bool InJournal(long long frame, const std::string& what) {
        for (const auto& e : AdsTest::Journal())
            if (e.frame == frame && e.what == what) return true;
        return false;
    }

    std::vector<Switch> switches;
};

TEST_P(AdSession, EverySwitchOffersAnInterstitialAndNeverWaitsForIt) {
    const std::string file = std::string(TORVIK_SOURCE_DIR) + "/tests/scripts/ads_switch.txt";
    std::ifstream in(file);
    ASSERT_TRUE(in) << file;
    std::stringstream text;
    text << in.rdbuf();
    const ScriptParseResult script = ParseScript(text.str(), file);
    ASSERT_EQ(script.error, "");

    PlayerPrefs::SetInt("0f8e4c1a-3b2d-4e5f-9a6b-7c8d9e0f1a2b", 1);
    PlayerPrefs::SetInt("CarIndex", 2);
    ASSERT_TRUE(SceneManager::LoadScene("Startup"));
    const ScriptOutcome outcome = RunScript(
        script.commands, file, TestSupport::kFrame,
        [this](int n) {
            for (int i = 0; i < n; ++i) RunFrame();
        },
        nullptr);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.message;

    ASSERT_EQ(switches.size(), 4u);  // launch, level, garage, free drive
    for (std::size_t i = 0; i < switches.size(); ++i) {
        const Switch& s = switches[i];
        EXPECT_EQ(s.activatedFrame, s.offerFrame + 1) << "switch " << i << " shows its scene at once";
        // The start-up scene has interstitials off: its offer asks the network nothing.
        const bool interstitialsOn = i > 0;
        EXPECT_EQ(InJournal(s.offerFrame, "IsInterstitialReady"), interstitialsOn) << "switch " << i;
        EXPECT_EQ(InJournal(s.offerFrame, "ShowInterstitial"), interstitialsOn && GetParam().filled) << "switch " << i;
        EXPECT_EQ(s.adOnScreen, interstitialsOn && GetParam().filled) << "switch " << i;
    }
    if (!GetParam().filled) {
        int warnings = 0;
        for (const auto& l : Log::Lines()) warnings += l.level == LogLevel::Warning && l.text == GetParam().warning;
        EXPECT_GT(warnings, 10) << "every failed load is retried at once and logged";
        EXPECT_EQ(AdsTest::JournalCount("ShowInterstitial"), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Networks, AdSession,
    ::testing::Values(SessionCase{"Filled", "seed=7,fill=1,latency=0.2,interstitial=2", true, ""},
                      SessionCase{"NoFill", "seed=7,fill=0,latency=0.2", false, "Interstitial is failed to load 509 no fill"},
                      SessionCase{"LoadFailure", "seed=7,fill=1,loadFailure=1,latency=0.2", false,
                                  "Interstitial is failed to load 510 load failed (simulated network error)"}),
    [](const auto& info) { return std::string(info.param.name); });

class AdHold : public AdsTest::AdsHarness {};

TEST_F(AdHold, AFullScreenAdvertHoldsGameTimeButNotRealTime) {
    Run(Build(AdsTest::TransitionObject(false, true)));
    Seconds(0.5);
    bool timerRan = false;
    RealtimeTimer::After(1.0, [&] { timerRan = true; });
    Ad().ShowInterstitial(nullptr);
    Frames(1);
    ASSERT_TRUE(Network().FullScreenAdShowing());
    EXPECT_TRUE(Time::HeldByHost());
    const double gameTime = Time::time(), realTime = Clock::Now();
    Seconds(1.5);
    EXPECT_EQ(Time::time(), gameTime);
    EXPECT_NEAR(Clock::Now() - realTime, 1.5, 1e-6);
    EXPECT_TRUE(timerRan) << "real-time timers go on under the advert";
    // The advert takes the game's input: keys read released, axes 0, a scripted click is refused.
    Input::InjectKey("up", true);
    Input::InjectAxis("Horizontal", 1);
    Frames(1);
    EXPECT_FALSE(Input::GetKey("up"));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    Seconds(1);  // closed after two seconds
    EXPECT_FALSE(Network().FullScreenAdShowing());
    EXPECT_FALSE(Time::HeldByHost());
    EXPECT_GT(Time::time(), gameTime);
    EXPECT_TRUE(Input::GetKey("up"));  // held through the advert, read again after it
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    Input::InjectKey("up", false);
    Input::ResetInjectedAxes();
}

class DrivingSceneAdBreak : public AdsTest::AdsHarness {};

TEST_F(DrivingSceneAdBreak, CountsFiveToZeroInRealTimeWhileThePauseHoldsGameTime) {
    Open("City");
    Time::setTimeScale(0);
    const double gameTime = Time::time();
    SceneObject* warning = Find("AdBreakCanvas/AdBreakWarning");
    ASSERT_NE(warning, nullptr);
    Text* label = Find("AdBreakCanvas/AdBreakWarning/Label")->GetComponent<Text>();
    Seconds(114.9);
    EXPECT_FALSE(warning->activeSelf());
    for (int n = 5; n >= 0; --n) {
        Seconds(n == 5 ? 0.5 : 1.0);  // the middle of each second
        EXPECT_TRUE(warning->activeSelf()) << n;
        EXPECT_EQ(label->text, "Advertisement in <color=#f2b705>" + std::to_string(n) + "</color>");
    }
    EXPECT_EQ(AdsTest::JournalCount("ShowInterstitial"), 0);
    Seconds(1.0);
    EXPECT_FALSE(warning->activeSelf());
    EXPECT_EQ(AdsTest::JournalCount("ShowInterstitial"), 1);
    EXPECT_TRUE(Network().FullScreenAdShowing());
    EXPECT_EQ(Time::time(), gameTime);
}

}  // namespace
