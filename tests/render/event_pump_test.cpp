// SDL events pushed into the offscreen presenter's pump, as a player's window
// would send them: clicks land on the control under them (SDL's y grows
// downwards, the game's upwards), keys reach Input, full-screen adverts take
// the pointer, and putting the window away pauses the application once.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/ads/ad_mediation.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/audio/audio_system.h"
#include "platform/data/app_settings.h"
#include "platform/data/registry.h"
#include "platform/data/scene_builder.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/render/graphics_device.h"
#include "platform/runtime/options.h"
#include "platform/window/ad_layout.h"
#include "platform/window/window_presenter.h"
#include "offscreen_presenter.h"
#include "support/game_harness.h"
#include "support/skip_or_fail.h"

using namespace Platform;

namespace {

// Counts button hits and records every application pause and resume it hears.
class PauseProbe : public Component {
public:
    // Raised through the button's onClick entry in the scene data, which names the operation
    // registered in SetUp.
    int hits = 0;
    // One entry for each notification, in order, so a pause reported twice shows as two true
    // values in a row.
    std::vector<bool> pauses;
    void Hit() { ++hits; }
    void OnPause(bool paused) override { pauses.push_back(paused); }
};

// A button in the lower left quarter, so a click at an unflipped y misses it;
// the ad facade of the game shows its banner.
std::string PumpScene(bool buttonInteractable) {
    // INTERACTABLE stands without quotes because a JSON true or false takes its place; the text
    // does not parse until that is done.
    std::string s = R"({"objects": [
  {"name": "Probe", "components": [{"type": "RenderTest.PauseProbe"}]},
  {"name": "Ads", "components": [{"type": "TorvikGame.Ads.AdInitializator",
                                  "fields": {"_showBanner": true, "_showInterstitial": false}}]},
  {"name": "Canvas", "components": [{"type": "Platform.UI.Canvas"}], "children": [
    {"name": "Go", "components": [
       {"type": "Platform.UI.RectTransform", "fields": {"anchorMin": [0.25, 0.25], "anchorMax": [0.25, 0.25],
                                                        "sizeDelta": [200, 80]}},
       {"type": "Platform.UI.Image"},
       {"type": "Platform.UI.Button", "fields": {"interactable": INTERACTABLE, "onClick": [
          {"target": "Probe", "component": "RenderTest.PauseProbe", "operation": "Hit"}]}}]}]}]})";
    // 12 is the length of the placeholder. The search is case-sensitive, so it passes over the
    // lower-case "interactable" key just before it.
    s.replace(s.find("INTERACTABLE"), 12, buttonInteractable ? "true" : "false");
    return s;
}

// Runs the game behind an offscreen presenter. The Push helpers only queue SDL events; nothing
// reacts until Step pumps the queue and runs a frame, so a test pushes, steps and then checks.
class EventPumpTest : public TestSupport::GameHarness {
protected:
    // The order matters: the probe type must be registered before a scene names it, and the
    // presenter must exist before LoadScene, which ends by stepping a frame through it.
    void SetUp() override {
        GameHarness::SetUp();
        // SetUp runs before every test but the registration must happen once per process, which a
        // function-local static ensures.
        static const bool registered = [] {
            Register<PauseProbe>("RenderTest.PauseProbe").Operation("Hit", &PauseProbe::Hit);
            return true;
        }();
        (void)registered;
        std::string error;
        presenter_ = RenderTest::OpenOffscreenPresenter(error);
        if (!presenter_) TORVIK_SKIP_OR_FAIL("no OpenGL context: " << error);
        // The window is found through the GL context that is current on this thread once the
        // presenter is open. Its id goes into the window, mouse and key events pushed later.
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        ASSERT_NE(window, nullptr);
        windowId_ = SDL_GetWindowID(window);
        LoadScene(true);
    }
    // Replaces the active scene and runs one frame on it. A test may call it again for another
    // button state; the probe then belongs to the new scene and starts with no hits.
    void LoadScene(bool buttonInteractable) {
        auto built = SceneBuilder::BuildFromText(PumpScene(buttonInteractable), "PumpTest", "pump_test.json");
        ASSERT_TRUE(built.scene) << built.error;
        Engine::SetActiveScene(std::move(built.scene));
        Step(1);
    }
    // This is not the mirror of SetUp: the harness goes first here too, so its teardown runs while
    // the presenter still exists.
    void TearDown() override {
        GameHarness::TearDown();
        presenter_.reset();
    }

    // Frames as the game's loop runs them: events first.
    void Step(int frames) {
        // A failed ASSERT returns from this helper and not from the test that called it, so the
        // test goes on to its own checks with fewer frames run.
        for (int i = 0; i < frames; ++i) {
            ASSERT_TRUE(presenter_->PumpEvents());
            Engine::RunFrame(TestSupport::kFrame);
        }
    }
    // Adding 0.5 before the cast rounds to the nearest frame, so a quotient of 29.999 gives 30
    // frames and not 29.
    void StepSeconds(double s) { Step(static_cast<int>(s / TestSupport::kFrame + 0.5)); }

    // SDL copies the event into its queue and returns 1 when it was added; 0 means an event filter
    // dropped it and a negative value is an error.
    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    void PushWindow(Uint8 windowEvent) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = windowId_;
        e.window.event = windowEvent;
        Push(e);
    }
    // The point is in window pixels from the top left, as SDL reports it. Any flip to the game's
    // upward y is left to the code under test.
    void PushMouse(bool down, glm::ivec2 p) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = windowId_;
        e.button.which = 0;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = p.x;
        e.button.y = p.y;
        Push(e);
    }
    void PushKey(bool down, SDL_Keycode key) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = windowId_;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        // The scancode is derived from the key code, so the two fields agree whichever of them the
        // reader of the event uses.
        e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        Push(e);
    }
    // A left click at a window point (pixels from the top-left), a frame each for press and release.
    void Click(glm::ivec2 p) {
        // With press and release in one frame the game would not see the button held at the end of
        // any frame, so each gets its own.
        PushMouse(true, p);
        Step(1);
        PushMouse(false, p);
        Step(1);
    }

    // The button's centre in window pixels: it is anchored a quarter of the
    // screen from the bottom-left in the game's bottom-up pixels, and the
    // window counts from the top.
    glm::ivec2 ButtonPoint() const {
        // At a height of 720 the button's centre is 180 pixels up from the bottom, which is window
        // row 720 - 180 = 540.
        const GraphicsDevice& d = *presenter_->Device();
        return {d.Width() / 4, d.Height() - d.Height() / 4};
    }
    // The centre of an ad's rect (painter pixels, which count from the top as the window does).
    static glm::ivec2 Centre(const PixelRect& r) { return glm::ivec2((r.min + r.max) * 0.5f); }
    int Height() const { return presenter_->Device()->Height(); }
    // Worked out afresh from the network's present state. A layout kept from before an advert
    // opened or closed no longer says what is on the screen, so tests fetch it again after such a
    // change.
    AdLayout AdScreens() const {
        const GraphicsDevice& d = *presenter_->Device();
        return LayoutAds(Network().ScreenState(), d.Width(), d.Height());
    }

    PauseProbe& Probe() { return *Find("Probe")->GetComponent<PauseProbe>(); }
    // The cast is to a reference, so it throws std::bad_cast if the game runs with some other ad
    // network, instead of yielding null.
    static Ads::SimulatedAdNetwork& Network() {
        return dynamic_cast<Ads::SimulatedAdNetwork&>(Ads::AdMediation::Instance());
    }
    static int Playing() { return AudioSystem::Current()->Device().PlayingCount(); }

    std::unique_ptr<WindowPresenter> presenter_;
    Uint32 windowId_ = 0;
};

TEST_F(EventPumpTest, ClickAtTheButtonsWindowPointPressesItAndSoundsOnce) {
    const glm::ivec2 p = ButtonPoint();
    // A button halfway up the window would be hit with or without the flip, and the miss below
    // would prove nothing. Here the two rows are 540 and 180 at a height of 720.
    ASSERT_NE(p.y, Height() - p.y);  // the flip matters for this button
    EXPECT_EQ(Playing(), 0);
    Click({p.x, Height() - p.y});  // where it would be without the flip
    EXPECT_EQ(Probe().hits, 0);
    EXPECT_EQ(Playing(), 0);
    Click(p);
    EXPECT_EQ(Probe().hits, 1);
    EXPECT_EQ(Playing(), 1);  // the interface click
}

TEST_F(EventPumpTest, AButtonTakesClicksOnExactlyTheRowsItCovers) {
    // The button spans 140..220 game pixels up from the bottom: window rows 500 to 579.
    ASSERT_EQ(Height(), 720);
    struct Case {
        int row;
        int hits;
    };
    int expected = 0;
    // The upper edge at 220 maps to row 720 - 220 = 500, which counts; the lower edge at 140 maps
    // to row 580, which does not. The button thus covers exactly 80 rows.
    for (const Case& c : {Case{499, 0}, Case{500, 1}, Case{579, 1}, Case{580, 0}}) {
        Click({ButtonPoint().x, c.row});
        // The probe is not reset between clicks, so the expectation is a running total: 0, 1, 2,
        // 2.
        expected += c.hits;
        EXPECT_EQ(Probe().hits, expected) << "row " << c.row;
    }
}

TEST_F(EventPumpTest, DisabledButtonTakesNoClickAndMakesNoSound) {
    // Takes the place of the scene with the enabled button that SetUp loaded.
    LoadScene(false);
    Click(ButtonPoint());
    EXPECT_EQ(Probe().hits, 0);
    EXPECT_EQ(Playing(), 0);
}

TEST_F(EventPumpTest, KeysReachInputByTheirNames) {
    const std::pair<SDL_Keycode, const char*> keys[] = {
        {SDLK_a, "a"}, {SDLK_SPACE, "space"}, {SDLK_LEFT, "left"}, {SDLK_LSHIFT, "left shift"}, {SDLK_RETURN, "return"}};
    for (const auto& [code, name] : keys) {
        PushKey(true, code);
        Step(1);
        EXPECT_TRUE(Input::GetKey(name)) << name;
        // GetKeyDown is checked on the very frame that pumped the press, together with the held
        // state.
        EXPECT_TRUE(Input::GetKeyDown(name)) << name;
        PushKey(false, code);
        Step(1);
        EXPECT_FALSE(Input::GetKey(name)) << name;
    }
}

TEST_F(EventPumpTest, TheBackButtonIsEscapeAndControllerButtonsHaveNames) {
    // SDLK_AC_BACK is the key code SDL reports for Android's back button; the game hears it under
    // the same name as the Escape key.
    PushKey(true, SDLK_AC_BACK);
    Step(1);
    EXPECT_TRUE(Input::GetKeyDown("escape"));
    PushKey(false, SDLK_AC_BACK);
    Step(1);
    EXPECT_FALSE(Input::GetKey("escape"));
    const std::pair<Uint8, const char*> buttons[] = {{SDL_CONTROLLER_BUTTON_START, "pad start"},
                                                     {SDL_CONTROLLER_BUTTON_B, "pad b"},
                                                     {SDL_CONTROLLER_BUTTON_A, "pad a"}};
    for (const auto& [button, name] : buttons) {
        // Controller events carry no window id, so the window's id is not filled in here, unlike
        // in the helpers for keys and the mouse.
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = button;
        e.cbutton.state = SDL_PRESSED;
        Push(e);
        Step(1);
        EXPECT_TRUE(Input::GetKeyDown(name)) << name;
        // The same event is turned into the release. The queued press is unaffected, because Push
        // takes its argument by value.
        e.type = SDL_CONTROLLERBUTTONUP;
        e.cbutton.state = SDL_RELEASED;
        Push(e);
        Step(1);
        EXPECT_FALSE(Input::GetKey(name)) << name;
    }
}

TEST_F(EventPumpTest, PuttingTheWindowAwayPausesOnceAndComingBackResumesOnce) {
    struct Case {
        const char* name;
        std::vector<std::pair<Uint8, bool>> events;  // window event, paused after it
    };
    // Every case ends with the game running again. The next one relies on that, since it starts by
    // assuming an unpaused game.
    const Case cases[] = {
        {"focus", {{SDL_WINDOWEVENT_FOCUS_LOST, true}, {SDL_WINDOWEVENT_FOCUS_LOST, true},
                   {SDL_WINDOWEVENT_FOCUS_GAINED, false}, {SDL_WINDOWEVENT_FOCUS_GAINED, false}}},
        {"minimise", {{SDL_WINDOWEVENT_MINIMIZED, true}, {SDL_WINDOWEVENT_MINIMIZED, true},
                      {SDL_WINDOWEVENT_RESTORED, false}, {SDL_WINDOWEVENT_RESTORED, false}}},
        // Minimising takes the focus too; only both back resume the game.
        {"minimise and focus", {{SDL_WINDOWEVENT_MINIMIZED, true}, {SDL_WINDOWEVENT_FOCUS_LOST, true},
                                {SDL_WINDOWEVENT_RESTORED, true}, {SDL_WINDOWEVENT_FOCUS_GAINED, false}}},
        {"hidden", {{SDL_WINDOWEVENT_HIDDEN, true}, {SDL_WINDOWEVENT_SHOWN, false}}},
        {"other events", {{SDL_WINDOWEVENT_MOVED, false}, {SDL_WINDOWEVENT_ENTER, false}}},
    };
    EXPECT_TRUE(Probe().pauses.empty()) << "opening the presenter paused the game";
    for (const Case& c : cases) {
        // Drops the notifications of the case before, so the comparison at the end covers this
        // case alone.
        Probe().pauses.clear();
        std::vector<bool> expected;
        bool paused = false;
        for (const auto& [event, pausedAfter] : c.events) {
            PushWindow(event);
            Step(1);
            // Only changes are expected to reach the probe: the four focus events give true,
            // false, and the events that do not pause give an empty list.
            if (pausedAfter != paused) expected.push_back(pausedAfter);
            paused = pausedAfter;
            // The network and the audio are checked after each event, so a wrong state halfway
            // through a case shows even if the list of changes comes out right.
            EXPECT_EQ(Network().IsPaused(), paused) << c.name << " event " << int(event);
            EXPECT_EQ(AudioSystem::Current()->ApplicationPaused(), paused) << c.name << " event " << int(event);
        }
        EXPECT_EQ(Probe().pauses, expected) << c.name;
    }
}

TEST_F(EventPumpTest, ClosingThePresenterWhilePausedResumes) {
    PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    Step(1);
    ASSERT_TRUE(Network().IsPaused());
    // Only the presenter is closed here, and no focus event follows, so the resume has to come
    // from Close itself. The object stays in place for TearDown to destroy.
    presenter_->Close();
    EXPECT_FALSE(Network().IsPaused());
    EXPECT_EQ(Probe().pauses, (std::vector<bool>{true, false}));
}

TEST_F(EventPumpTest, InterstitialTakesClicksUntilItsCloseButtonClosesIt) {
    Network().LoadInterstitial();
    // Loading is not immediate: the simulated network needs frames to run before the advert is
    // ready to show.
    StepSeconds(0.5);
    ASSERT_TRUE(Network().IsInterstitialReady());
    Network().ShowInterstitial();
    Step(2);
    ASSERT_TRUE(Network().ScreenState().interstitialShowing);
    int clicked = 0;
    // The handler refers to a local counter, so the token is kept to unsubscribe it before the
    // test ends.
    const auto token = Network().InterstitialClicked.Subscribe([&] { ++clicked; });

    const glm::ivec2 close = Centre(AdScreens().closeButton);
    Click(close);  // the button is not up yet: a click on the advert
    EXPECT_TRUE(Network().ScreenState().interstitialShowing);
    Click(ButtonPoint());  // the game's button is under the advert
    EXPECT_EQ(Probe().hits, 0);
    EXPECT_EQ(Playing(), 0);

    // Gives the advert's countdown time to finish, after which the same spot is a close button.
    StepSeconds(1.0);
    const AdLayout layout = AdScreens();
    ASSERT_TRUE(layout.closeVisible);
    Click(Centre(layout.closeButton));
    Step(1);
    EXPECT_FALSE(Network().ScreenState().interstitialShowing);
    // The two are the early press where the close button later appears and the press above the
    // game's button. The press that closed the advert is not counted as a click on it.
    EXPECT_EQ(clicked, 2);
    Network().InterstitialClicked.Unsubscribe(token);

    Click(ButtonPoint());  // the game has its pointer back
    EXPECT_EQ(Probe().hits, 1);
}

TEST_F(EventPumpTest, ClickOnTheBannerReachesTheNetworkAndNotTheGame) {
    // The scene's ad component asks for the banner by itself; the test only lets enough frames
    // pass for it to load and show.
    StepSeconds(1.5);
    const AdLayout layout = AdScreens();
    ASSERT_TRUE(layout.banner) << "the game's banner did not come up";
    int clicked = 0;
    const auto token = Network().BannerClicked.Subscribe([&](const std::optional<Ads::AdInfo>&) { ++clicked; });
    Click(Centre(layout.bannerRect));
    Step(1);
    EXPECT_EQ(clicked, 1);
    EXPECT_FALSE(Input::GetMouseButton(0));
    Network().BannerClicked.Unsubscribe(token);
}

TEST_F(EventPumpTest, TheBannersPageCoversTheGameUntilItsCloseButton) {
    StepSeconds(1.5);
    const AdLayout banner = AdScreens();
    ASSERT_TRUE(banner.banner);
    Click(Centre(banner.bannerRect));
    Step(1);
    ASSERT_TRUE(Network().ScreenState().bannerScreenShowing);
    EXPECT_TRUE(Log::Contains("Banner is being clicked banner 320x50 top"));
    EXPECT_TRUE(Log::Contains("banner screen presented banner 320x50 top"));
    std::string why;
    EXPECT_TRUE(presenter_->Screenshot(std::string(TORVIK_BINARY_DIR) + "/advertiser-page.png", why)) << why;
    // Game time stands still under the page and the game takes no click.
    const double before = Time::time();
    Click(ButtonPoint());
    // StepSeconds counts frames and does not watch the game's clock, so it comes to an end even
    // though that clock is standing still.
    StepSeconds(1);
    // Exact equality is intended: under the page the clock must not advance by even a fraction of
    // a frame.
    EXPECT_EQ(Time::time(), before);
    EXPECT_EQ(Probe().hits, 0);
    // The layout fetched earlier described the banner; the close button belongs to the page that
    // has opened since.
    const AdLayout page = AdScreens();
    ASSERT_TRUE(page.closeVisible);
    Click(Centre(page.closeButton));
    Step(1);
    EXPECT_FALSE(Network().FullScreenAdShowing());
    EXPECT_TRUE(Log::Contains("banner screen dismissed banner 320x50 top"));
    StepSeconds(0.5);
    EXPECT_GT(Time::time(), before);
}

}  // namespace
