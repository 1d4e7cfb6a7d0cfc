// Windows that follow their channels, and the game's buttons, in running scenes.
#include "core/extended_button.h"
#include "core/game_ui_events.h"
#include "core/pause_button.h"
#include "core/pop_up.h"
#include "platform/data/registry.h"
#include "platform/data/scene_builder.h"
#include "platform/ui/event_system.h"
#include "support/game_harness.h"

using namespace Platform;
using TorvikGame::ExtendedButton;
using TorvikGame::Game::GameUIEvents;

namespace {

// A window in the game's pattern: subscribes before its first frame, then hides itself.
class LeaveWindow : public TorvikGame::PopUp {
public:
    void OnStart() override {
        GameUIEvents::OnLeaveButtonClicked.Subscribe(this, &LeaveWindow::EnablePopUp);
        GameUIEvents::OnCancelLeaveButtonClicked.Subscribe(this, &LeaveWindow::DisablePopUp);
        // Hiding does not end the subscriptions; the window depends on that, since a message on
        // the channel is what shows it again.
        DisablePopUp();
    }
    // The channels outlive the scene and hold a plain pointer to this window, so each Subscribe in
    // OnStart needs its match here, or a later send would call a destroyed object.
    void OnDestroy() override {
        GameUIEvents::OnLeaveButtonClicked.Unsubscribe(this, &LeaveWindow::EnablePopUp);
        GameUIEvents::OnCancelLeaveButtonClicked.Unsubscribe(this, &LeaveWindow::DisablePopUp);
    }
};

const char* kScene = R"({"objects": [
  {"name": "Shown", "components": [{"type": "Test.LeaveWindow"}]},
  {"name": "Placed", "active": false, "components": [{"type": "Test.LeaveWindow"}]},
  {"name": "Pause", "components": [{"type": "TorvikGame.Game.PauseButton"}]},
  {"name": "Canvas", "components": [{"type": "Platform.UI.Canvas"}], "children": [
    {"name": "Once", "components": [
       {"type": "Platform.UI.RectTransform", "fields": {"anchoredPosition": [-200, 0], "sizeDelta": [160, 60]}},
       {"type": "Platform.UI.Image"},
       {"type": "TorvikGame.ExtendedButton", "fields": {"DisableOnClick": true, "onClick": [
          {"target": "Pause", "component": "TorvikGame.Game.PauseButton", "operation": "ShowPopUp"}]}}]},
    {"name": "Timed", "components": [
       {"type": "Platform.UI.RectTransform", "fields": {"anchoredPosition": [200, 0], "sizeDelta": [160, 60]}},
       {"type": "Platform.UI.Image"},
       {"type": "TorvikGame.ExtendedButton", "fields": {"onClick": [
          {"target": "Canvas/Timed", "component": "TorvikGame.ExtendedButton", "operation": "DisableForSeconds",
           "arg": 1.5}]}}]}]}]})";

class PopUpTest : public TestSupport::GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        // SetUp runs before each test, but the static flag lives as long as the process, so the
        // type is registered once. That must come before the build, which finds "Test.LeaveWindow"
        // by name.
        static bool registered = false;
        if (!registered) {
            Register<LeaveWindow>("Test.LeaveWindow").Base<TorvikGame::PopUp>();
            registered = true;
        }
        auto r = SceneBuilder::BuildFromText(kScene, "Test", "test.json");
        // A fatal failure in SetUp makes googletest skip the test body, so the tests can rely on
        // having a scene.
        ASSERT_TRUE(r.scene) << r.error;
        Engine::SetActiveScene(std::move(r.scene));
        // Lets Shown start, subscribe and hide itself before the test body looks at it.
        Frames(1);
    }
    // Tells whether the click was taken; a button that is not interactable gives false.
    bool Click(const std::string& path) {
        std::string why;
        return EventSystem::ClickPath(Scene(), path, why);
    }
    // The path must name an existing object with an ExtendedButton, as neither lookup is checked.
    ExtendedButton& Button(const std::string& path) { return *Find(path)->GetComponent<ExtendedButton>(); }
};

}  // namespace

TEST_F(PopUpTest, WindowsFollowTheirChannelsOnlyWhenTheyStartedActive) {
    EXPECT_FALSE(Find("Shown")->activeSelf());  // hid itself before its first frame
    GameUIEvents::SendLeaveButtonClicked();
    // Sent twice on purpose: showing a window already shown must leave it shown, and the same goes
    // for the double cancel below.
    GameUIEvents::SendLeaveButtonClicked();
    EXPECT_TRUE(Find("Shown")->activeSelf());
    EXPECT_FALSE(Find("Placed")->activeSelf());  // placed inactive: never subscribed
    GameUIEvents::SendCancelLeaveButtonClicked();
    GameUIEvents::SendCancelLeaveButtonClicked();
    EXPECT_FALSE(Find("Shown")->activeSelf());
    GameUIEvents::SendLeaveButtonClicked();  // hidden, still subscribed
    EXPECT_TRUE(Find("Shown")->activeSelf());

    Engine::SetActiveScene(nullptr);  // destroyed windows leave the channels
    EXPECT_TRUE(GameUIEvents::OnLeaveButtonClicked.Empty());
    EXPECT_TRUE(GameUIEvents::OnCancelLeaveButtonClicked.Empty());
}

TEST_F(PopUpTest, DisableOnClickTakesOneClickEvenAcrossReenabling) {
    ASSERT_TRUE(Click("Canvas/Once"));
    EXPECT_TRUE(Find("Shown")->activeSelf());  // the pause button asked for the window
    EXPECT_FALSE(Button("Canvas/Once").interactable);
    EXPECT_FALSE(Click("Canvas/Once"));
    // Switching the object off and on must not bring the button back to life.
    Find("Canvas/Once")->SetActive(false);
    Find("Canvas/Once")->SetActive(true);
    EXPECT_FALSE(Button("Canvas/Once").interactable);
}

TEST_F(PopUpTest, DisableForSecondsWaitsRealTimeAndEndsWithItsObject) {
    Time::setTimeScale(0);  // real time: the game's pause does not hold it
    ASSERT_TRUE(Click("Canvas/Timed"));
    EXPECT_FALSE(Button("Canvas/Timed").interactable);
    // 1.4 seconds is just short of the 1.5 in the scene; the 0.2 that follows makes 1.6 and
    // crosses it.
    Seconds(1.4);
    EXPECT_FALSE(Button("Canvas/Timed").interactable);
    Seconds(0.2);
    EXPECT_TRUE(Button("Canvas/Timed").interactable);

    ASSERT_TRUE(Click("Canvas/Timed"));
    Seconds(0.5);
    Find("Canvas/Timed")->SetActive(false);
    // With the 0.5 before it this makes 2.5 seconds, well past the 1.5. A wait that had merely
    // carried on would have enabled the button by now.
    Seconds(2);
    Find("Canvas/Timed")->SetActive(true);
    EXPECT_FALSE(Button("Canvas/Timed").interactable);  // its wait ended with the object
}
