// The back action (Escape, the platform's back button, a controller's Start or
// B) in the real scenes: it closes the top window, pauses a drive, and asks
// whether to quit the garage.
#include "core/back_key_handler.h"
#include "core/game_ui_events.h"
#include "core/pause_window.h"
#include "core/scene_events.h"
#include "platform/data/scene_builder.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "support/game_harness.h"

using namespace Platform;

namespace {

// Plays the real scenes through injected keys and clicks by object path, then reads which windows
// are active, how fast time runs and which scene is up. A test opens a scene, presses back through
// Press and checks with Shown; Click stands for the player's choice in a window. The checks come
// in pairs: the expected window changed, and the one behind it did not react to the same press.
// The leave counter is a global because a plain function subscribes to the event, so the test that
// uses it sets it to zero first.
int g_leaveRequests = 0;
void CountLeave() { ++g_leaveRequests; }

class BackKey : public TestSupport::GameHarness {
protected:
    // Interstitials off: a switch shows its scene as soon as it has loaded.
    std::string AdSettings() const override { return "seed=7,fill=0,latency=0.2"; }

    // One frame with the key down and one with it up. Without the second frame, two presses of the
    // same key in a row could read as one long hold.
    static void Press(const char* key) {
        Input::InjectKey(key, true);
        Frames(1);
        Input::InjectKey(key, false);
        Frames(1);
    }
    // Looks at the whole chain of parents, so a window that is on under a hidden parent counts as
    // not shown. The path must exist, since the result of Find is used directly.
    static bool Shown(const std::string& path) { return Find(path)->activeInHierarchy(); }
    // A failed assertion leaves only this helper, not the calling test, and skips the frame that
    // lets the click take effect.
    static void Click(const std::string& path) {
        std::string why;
        ASSERT_TRUE(EventSystem::ClickPath(Scene(), path, why)) << path << ": " << why;
        Frames(1);
    }
};

}  // namespace

TEST_F(BackKey, InTheGarageBackAsksWhetherToQuitAndBackAgainCancels) {
    // The garage is opened anew for each key, so no round depends on the state the last one left.
    for (const char* key : {"escape", "pad start", "pad b"}) {
        Open("Garage");
        ASSERT_FALSE(Shown("QuitWindow/Window")) << key;
        Press(key);
        EXPECT_TRUE(Shown("QuitWindow/Window")) << key;
        Press(key);
        EXPECT_FALSE(Shown("QuitWindow/Window")) << key;
    }
    EXPECT_FALSE(Application::QuitRequested());
}

TEST_F(BackKey, InTheGarageBackClosesAnOpenWindowBeforeAskingToQuit) {
    Open("Garage");
    for (const char* window : {"SettingsWindow/Window", "StatisticsWindow/Window"}) {
        Find(window)->SetActive(true);  // as its button opens it
        Frames(1);
        Press("escape");
        EXPECT_FALSE(Shown(window)) << window;
        // The press is used up by closing the window and does not go on to raise the quit
        // question.
        EXPECT_FALSE(Shown("QuitWindow/Window")) << window;
    }
    // The race-type window, and the level list over it, close one at a time.
    Press("escape");
    EXPECT_TRUE(Shown("QuitWindow/Window"));
    // Closes the quit window again, because it would keep the click on the play button from
    // getting through.
    Press("escape");
    Click("GarageCanvas/PlayButton");
    ASSERT_TRUE(Shown("GarageCanvas/TypeOfRace"));
    Click("GarageCanvas/TypeOfRace/Panel/Career");
    ASSERT_TRUE(Shown("GarageCanvas/Levels"));
    Press("escape");
    EXPECT_FALSE(Shown("GarageCanvas/Levels"));
    EXPECT_FALSE(Shown("QuitWindow/Window"));
    // Closing the level list may or may not take the race-type window with it, and both are
    // accepted. A press with nothing left open would bring up the quit window and fail the check
    // below.
    if (Shown("GarageCanvas/TypeOfRace")) Press("escape");
    EXPECT_FALSE(Shown("GarageCanvas/TypeOfRace"));
    EXPECT_FALSE(Shown("QuitWindow/Window"));
    EXPECT_TRUE(Shown("GarageCanvas/PlayButton"));
    Press("escape");
    EXPECT_TRUE(Shown("QuitWindow/Window"));
}

TEST_F(BackKey, TheQuitWindowsButtonsQuitOrCancel) {
    Open("Garage");
    Press("escape");
    Click("QuitWindow/Window/Panel/CancelButton");
    EXPECT_FALSE(Shown("QuitWindow/Window"));
    EXPECT_FALSE(Application::QuitRequested());
    // While it shows, the garage under it takes no click.
    Press("escape");
    std::string why;
    // Calls the event system directly because a refused click is the expected result, and Click
    // would report it as a failure.
    EXPECT_FALSE(EventSystem::ClickPath(Scene(), "GarageCanvas/PlayButton", why));
    Click("QuitWindow/Window/Panel/QuitButton");
    EXPECT_TRUE(Application::QuitRequested());
}

TEST_F(BackKey, InTheDrivingSceneBackPausesAndTimeStandsStillUntilResume) {
    Open("City");
    // Neither 0 nor the usual 1, so a resume that simply sets normal speed is caught.
    Time::setTimeScale(0.5f);  // something of the drive's own
    Press("escape");
    ASSERT_TRUE(Shown("PauseWindow/Window"));
    EXPECT_EQ(Time::timeScale(), 0.0f);
    const double before = Time::time();
    Seconds(2);
    // An exact comparison fits, since a scale of 0 adds nothing to the time and leaves no
    // rounding.
    EXPECT_EQ(Time::time(), before);
    Click("PauseWindow/Window/Panel/ResumeButton");
    EXPECT_FALSE(Shown("PauseWindow/Window"));
    EXPECT_EQ(Time::timeScale(), 0.5f);
    // Back again pauses, back once more resumes.
    Press("pad start");
    EXPECT_TRUE(Shown("PauseWindow/Window"));
    Press("escape");
    EXPECT_FALSE(Shown("PauseWindow/Window"));
    // The second round was opened with one key and closed with another, and still gives back 0.5
    // and not the 0 of the pause.
    EXPECT_EQ(Time::timeScale(), 0.5f);
    // The settings button is shown and opens the settings window; nothing on the window is disabled.
    EXPECT_TRUE(Find("PauseWindow/Window/Panel/SettingsButton")->activeSelf());
    EXPECT_FALSE(Find("PauseWindow/Window/Panel/SettingsButton")->GetComponent<Platform::Button>()->onClick.Empty());
}

TEST_F(BackKey, LeaveAsksTheLeaveLevelWindowOrWithNobodyThereGoesToTheGarage) {
    Open("City");
    Press("escape");
    Click("PauseWindow/Window/Panel/LeaveButton");
    EXPECT_FALSE(Shown("PauseWindow/Window"));
    // The driving scene's leave-level window asks first, and the drive stays held while it asks.
    EXPECT_TRUE(Shown("LeaveLevelWindow"));
    // The pause window has closed, yet its hold on time must pass to the window that asks; a drive
    // running on behind the question would show a scale above 0.
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Click("LeaveLevelWindow/Panel/Leave");
    Seconds(3);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Garage");
    EXPECT_EQ(PlayerPrefs::GetInt("IsFirstLaunch"), 1);

    Open("City");
    g_leaveRequests = 0;
    // Only listens in, to count how often the button raises the event. The event is static and
    // outlives the test, so the handler is taken off again below.
    TorvikGame::Game::GameUIEvents::OnLeaveButtonClicked.Subscribe(&CountLeave);
    Press("escape");
    Click("PauseWindow/Window/Panel/LeaveButton");
    TorvikGame::Game::GameUIEvents::OnLeaveButtonClicked.Unsubscribe(&CountLeave);
    EXPECT_EQ(g_leaveRequests, 1);
    Seconds(3);
    // Nobody answered the question, so after 3 s the city is still up: the button alone does not
    // leave the drive.
    EXPECT_EQ(SceneManager::ActiveSceneName(), "City");  // the leave-level window decides
}

TEST_F(BackKey, InTheDrivingSceneBackClosesItsWindowsAndLeavesAnOutcomeToItsButtons) {
    Open("City");
    // Raising the event directly opens the leave-level window without the pause window having been
    // there first.
    TorvikGame::Game::GameUIEvents::SendLeaveButtonClicked();  // the HUD's pause button
    Frames(1);
    ASSERT_TRUE(Shown("LeaveLevelWindow"));
    Press("escape");
    EXPECT_FALSE(Shown("LeaveLevelWindow"));
    EXPECT_FALSE(Shown("PauseWindow/Window"));
    for (const char* outcome : {"FinishWindow", "FailedWindow"}) {
        Find(outcome)->SetActive(true);
        Frames(1);
        Press("escape");
        // Back neither closes an outcome nor opens the pause window over it, so the player has to
        // use the outcome's own buttons.
        EXPECT_TRUE(Shown(outcome)) << outcome;
        EXPECT_FALSE(Shown("PauseWindow/Window")) << outcome;
        // Hidden by hand because back does not do it. Otherwise the first outcome would still be
        // up during the second round and the last press.
        Find(outcome)->SetActive(false);
    }
    // With no outcome showing, the same key pauses again, which proves that the window held it
    // back and not a handler that had stopped working.
    Press("escape");
    EXPECT_TRUE(Shown("PauseWindow/Window"));
}

TEST_F(BackKey, BackClosesTheTopShownWindowOfItsListFirst) {
    // A scene's own windows join the list through the template's overrides.
    const char* scene = R"({"objects":[
      {"name":"Events","components":[{"type":"SceneEvents"}]},
      {"name":"Upper","components":[{"type":"TorvikGame.PopUp"}]},
      {"name":"Lower","components":[{"type":"TorvikGame.PopUp"}]},
      {"name":"PauseWindow","template":"Prefabs/UI/PauseWindow","overrides":{".":{"TorvikGame.BackKeyHandler":{"_windows":[
        {"window":"Upper","onBack":[{"target":"Upper","component":"TorvikGame.PopUp","operation":"DisablePopUp"}]},
        {"window":"Lower","onBack":[{"target":"Lower","component":"TorvikGame.PopUp","operation":"DisablePopUp"}]},
        {"window":"PauseWindow/Window","onBack":[{"target":"PauseWindow/Window","component":"TorvikGame.PauseWindow","operation":"Resume"}]}]}}}}
    ]})";
    SceneBuildResult built = SceneBuilder::BuildFromText(scene, "Windows", "windows.json");
    ASSERT_TRUE(built.scene) << built.error;
    Engine::SetActiveScene(std::move(built.scene));
    Frames(1);
    // The order of the list decides. The first press closes Upper and leaves Lower, the second
    // closes Lower, and the third finds none of the three shown and opens the pause window.
    Press("escape");
    EXPECT_FALSE(Shown("Upper"));
    EXPECT_TRUE(Shown("Lower"));
    EXPECT_FALSE(Shown("PauseWindow/Window"));
    Press("escape");
    EXPECT_FALSE(Shown("Lower"));
    EXPECT_FALSE(Shown("PauseWindow/Window"));
    Press("escape");
    EXPECT_TRUE(Shown("PauseWindow/Window"));
}

TEST_F(BackKey, BackDoesNothingDuringASwitch) {
    Open("Garage");
    SceneEvents::SendLoadCity();
    Press("escape");  // the garage is on its way out
    EXPECT_FALSE(Shown("QuitWindow/Window"));
    Seconds(3);
    ASSERT_EQ(SceneManager::ActiveSceneName(), "City");
    // The press made during the switch is dropped, not kept for the scene that comes up after it.
    EXPECT_FALSE(Shown("PauseWindow/Window"));
}

namespace {
class BackKeyUnderAds : public BackKey {
protected:
    // The base fixture keeps interstitials off, while this test needs one that is ready to show.
    std::string AdSettings() const override { return "seed=7,fill=1,latency=0.2,interstitial=2"; }
};
}  // namespace

TEST_F(BackKeyUnderAds, AnAdvertOnScreenTakesTheBackPress) {
    Open("City");
    // Gives the advert time to load; it is not ready at the moment the scene opens.
    Seconds(1);
    auto& ads = Ads::AdMediation::Instance();
    ASSERT_TRUE(ads.IsInterstitialReady());
    ads.ShowInterstitial();
    Frames(1);
    ASSERT_TRUE(ads.FullScreenAdShowing());
    Press("escape");
    EXPECT_FALSE(Shown("PauseWindow/Window"));
    // Long enough for the advert to end by itself, which the next line makes sure of before back
    // is tried again.
    Seconds(2.5);
    ASSERT_FALSE(ads.FullScreenAdShowing());
    Press("escape");
    // The same key now pauses, so it was the advert that took the earlier press.
    EXPECT_TRUE(Shown("PauseWindow/Window"));
}
