// The statistics window reads the totals the career writes, and the frame-rate
// display's smoothing and texts.
#include "platform/app/clock.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "presentation/fps.h"
#include "presentation/statistics.h"
#include "presentation_harness.h"

using namespace Platform;

namespace {

// Ends in a slash so that a label's path can be appended as it stands.
const std::string Stats = "StatisticsWindow/Window/Panel/";

class StatisticsWindow : public PresentationTest::Harness {
protected:
    std::string TextAt(const std::string& path) { return Find(Stats + path)->GetComponent<Text>()->text; }
    Slider& Bar() { return *Find(Stats + "XpBar")->GetComponent<Slider>(); }
    // Activating the window and calling LoadState directly lets a test read the texts at once,
    // with no frame in between. Saved values must be written before this call. Calling it again
    // while the window is open reloads the totals.
    void OpenWindow() {
        Find("StatisticsWindow/Window")->SetActive(true);
        Find("StatisticsWindow/Window")->GetComponent<::Statistics>()->LoadState();
    }
};

TEST_F(StatisticsWindow, NoSavedTotalsShowZeros) {
    Open("Garage");
    OpenWindow();
    Frames(1);
    for (const char* label : {"Passed/Value", "Failed/Value", "FirstPasses/Value", "Collisions/Value"})
        EXPECT_EQ(TextAt(label), "0") << label;
    EXPECT_EQ(TextAt("Money/Value"), "0 $");
    EXPECT_EQ(Bar().Value(), 0.0f);
    EXPECT_EQ(TextAt("Xp"), "0");
}

TEST_F(StatisticsWindow, ShowsTheCareerKeysAndClampsTheExperience) {
    struct Case {
        int xp;
        const char* shown;
        float bar;
    };
    // One value inside the range and one beyond each end: 37 stays 37, 250 is cut to 100 and -5 is
    // raised to 0, in the text and the bar alike.
    const Case cases[] = {{37, "37", 37}, {250, "100", 100}, {-5, "0", 0}};
    Open("Garage");
    for (const auto& c : cases) {
        PlayerPrefs::SetInt("TotalPassed", 12);
        PlayerPrefs::SetInt("TotalFailed", 4);
        PlayerPrefs::SetInt("PassedLevels", 7);
        PlayerPrefs::SetInt("TotalCollisions", 19);
        PlayerPrefs::SetInt("Coins", 23);
        PlayerPrefs::SetInt("LevelXP", c.xp);
        OpenWindow();
        EXPECT_EQ(TextAt("Passed/Value"), "12");
        EXPECT_EQ(TextAt("Failed/Value"), "4");
        EXPECT_EQ(TextAt("FirstPasses/Value"), "7");
        EXPECT_EQ(TextAt("Collisions/Value"), "19");
        EXPECT_EQ(TextAt("Money/Value"), "23 $");
        EXPECT_EQ(TextAt("Xp"), c.shown) << c.xp;
        EXPECT_EQ(Bar().Value(), c.bar) << c.xp;
    }
}

TEST_F(StatisticsWindow, TheGaragesButtonOpensAFreshWindow) {
    Open("Garage");
    // Two seconds outlast the garage's 0.8 s opening curtain before the button is tried.
    Seconds(2);
    EXPECT_FALSE(Find("StatisticsWindow/Window")->activeSelf());
    // Saved after the garage has opened and before the click, so a 3 in the window shows that the
    // button's own path reads the store; OpenWindow is not used here.
    PlayerPrefs::SetInt("TotalPassed", 3);
    auto* button = Find("GarageCanvas/StatisticsButton")->GetComponent<Button>();
    ASSERT_TRUE(button->interactable);
    button->onClick.Invoke();
    Frames(1);
    EXPECT_TRUE(Find("StatisticsWindow/Window")->activeInHierarchy());
    EXPECT_EQ(TextAt("Passed/Value"), "3");
}

TEST(FrameRateDisplay, TextsFollowTheSmoothedFrameTime) {
    EXPECT_EQ(FPS::Format(1.0f / 60.0f), "16.7 ms (60 fps)");
    EXPECT_EQ(FPS::Format(0.05f), "50.0 ms (20 fps)");
    // A frame time of zero has no finite rate, and the text spells that out as Infinity.
    EXPECT_EQ(FPS::Format(0.0f), "0.0 ms (Infinity fps)");
}

class FrameRate : public PresentationTest::Harness {};

TEST_F(FrameRate, ConvergesToTheFrameRateAndFallsWhenTimeStops) {
    Open("Garage");
    FPS& fps = Find("Main Camera")->AddComponent<FPS>();
    Frames(10);
    EXPECT_LT(fps.deltaTime, 1.0f / 60.0f);  // still settling after ten frames
    Frames(100);
    EXPECT_NEAR(fps.deltaTime, 1.0f / 60.0f, 1e-4);
    EXPECT_EQ(FPS::Format(fps.deltaTime), "16.7 ms (60 fps)");
    // With game time stopped, the smoothed value decays from about 16.7 ms to under 1 ms within 60
    // frames.
    Time::setTimeScale(0);
    Frames(60);
    EXPECT_LT(fps.deltaTime, 0.001f);
    // The time scale is global, so it is put back for later tests. The checks above are EXPECTs,
    // which do not return early, so this line is reached even when one fails.
    Time::setTimeScale(1);
}

// Frames that take longer than the game time they play (the loop caps a frame at
// 0.1 s of game time): the display shows the real frame time, in amber, with the
// game's speed against real time; once frames are quick again it turns back.
TEST_F(FrameRate, ShowsTheRealFrameTimeAndSaysWhenTheGameRunsSlow) {
    Open("Garage");
    FPS& fps = Find("Main Camera")->AddComponent<FPS>();
    Frames(100);
    EXPECT_FALSE(fps.SlowerThanRealTime());
    EXPECT_EQ(FPS::Format(fps.realDeltaTime), "16.7 ms (60 fps)");
    struct Case {
        double real, game;
        const char* text;
        const char* speed;
    };
    // Rate and speed are rounded to whole numbers: 1 / 0.377 = 2.65 gives 3 fps and 0.1 / 0.377 =
    // 26.5% gives 27%, while 1 / 3 gives 0 fps and 0.1 / 3 gives 3%.
    for (const Case& c : {Case{0.377, 0.1, "377.0 ms (3 fps)", "game at 27% of real time"},
                          Case{3.0, 0.1, "3000.0 ms (0 fps)", "game at 3% of real time"}}) {
        // The display is smoothed, so it needs many equal frames to settle; the second case starts
        // from the 377 ms the first one left.
        for (int i = 0; i < 150; ++i) {
            Clock::Advance(c.real - c.game);  // the part of the frame the game did not play
            Engine::RunFrame(c.game);
        }
        EXPECT_TRUE(fps.SlowerThanRealTime()) << c.text;
        EXPECT_EQ(FPS::Format(fps.realDeltaTime), c.text);
        EXPECT_EQ(FPS::FormatSpeed(fps.Speed()), c.speed);
    }
    // Plain frames add no extra clock time, so real and game time agree again and the average
    // comes down from 3 s.
    Frames(150);
    EXPECT_FALSE(fps.SlowerThanRealTime());
    EXPECT_EQ(FPS::Format(fps.realDeltaTime), "16.7 ms (60 fps)");
}

}  // namespace
