// Scene switching through the real scene files: start-up, garage, driving scene.
#include "core/scene_events.h"
#include "platform/anim/animator.h"
#include "platform/anim/screen_fade.h"
#include "platform/data/scene_builder.h"
#include "scenes/scene_transition.h"
#include "support/game_harness.h"

using namespace Platform;
using TorvikGame::Scenes::SceneEnum;
using TorvikGame::Scenes::SceneTransition;

namespace {

class SceneFlow : public TestSupport::GameHarness {
protected:
    // Interstitials off in the switch: the new scene shows as soon as it has loaded.
    std::string AdSettings() const override { return "seed=7,fill=0,latency=0.2"; }
};

float FadeAlpha() { return ScreenFade::CurrentOpacity(); }

}  // namespace

TEST_F(SceneFlow, LaunchOpensTheGarageBehindTheClosingAndOpeningAnimations) {
    Open("Startup");
    PlayerPrefs::SetInt("IsFirstLaunch", 5);
    Seconds(1.9);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Startup");
    EXPECT_EQ(FadeAlpha(), 0.0f);
    Seconds(0.2);  // two seconds: the closing animation begins
    auto* animator = Find("Transition")->GetComponent<Animator>();
    EXPECT_EQ(animator->CurrentClip(), "SceneClosing");
    Seconds(0.3);
    EXPECT_GT(FadeAlpha(), 0.2f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Startup");
    EXPECT_FALSE(Log::Contains("ANIMATION IS OVER"));
    Seconds(0.4);
    EXPECT_TRUE(Log::Contains("ANIMATION IS OVER"));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Garage");
    EXPECT_EQ(Find("Transition")->GetComponent<Animator>()->CurrentClip(), "SceneOpening");
    Seconds(1.0);
    EXPECT_EQ(FadeAlpha(), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("IsFirstLaunch", 0), 5);  // the launch switch does not count
    EXPECT_FALSE(SceneTransition::s_shouldPlayOpeningAnimation);
}

TEST_F(SceneFlow, SceneRequestsSaveTheModeAndCountReturnsToTheGarage) {
    Open("Garage");
    for (int i = 0; i < 3; ++i) {
        SceneEvents::SendLoadGarage();
        EXPECT_EQ(PlayerPrefs::GetInt("IsFirstLaunch", 0), i + 1);  // written while the old scene shows
        EXPECT_EQ(SceneManager::ActiveSceneName(), "Garage");
        Seconds(1.5);
        EXPECT_EQ(SceneManager::ActiveSceneName(), "Garage");
    }
    EXPECT_EQ(CountLog("ANIMATION IS OVER"), 3);

    struct Case {
        void (*send)();
        const char* mode;
    };
    for (const Case& c : {Case{&SceneEvents::SendLoadLevels, "Levels"}, Case{&SceneEvents::SendLoadCity, "City"}}) {
        Open("Garage");
        c.send();
        EXPECT_EQ(PlayerPrefs::GetString("CurrentScene", ""), c.mode);
        Seconds(1.5);
        EXPECT_EQ(SceneManager::ActiveSceneName(), "City") << c.mode;
    }
}

// A second request while a switch is under way (a double tap) must not leave a
// held load behind: held loads queue, so it would stop every later switch.
TEST_F(SceneFlow, ARequestDuringASwitchIsIgnoredAndLaterSwitchesStillWork) {
    struct Case {
        const char* name;
        void (*second)();
    };
    for (const Case& c : {Case{"same", &SceneEvents::SendLoadCity}, Case{"other", &SceneEvents::SendLoadGarage}}) {
        Open("Garage");
        Log::Clear();
        SceneEvents::SendLoadCity();
        Seconds(0.2);
        c.second();
        Seconds(1.5);
        EXPECT_EQ(SceneManager::ActiveSceneName(), "City") << c.name << ": the first request keeps its target";
        EXPECT_EQ(CountLog("ANIMATION IS OVER"), 1) << c.name;
        SceneEvents::SendLoadGarage();
        Seconds(1.5);
        EXPECT_EQ(SceneManager::ActiveSceneName(), "Garage") << c.name << ": the next switch goes through";
    }
    // A switch whose scene cannot load leaves the way open for the next one.
    Open("Garage");
    SceneTransition::s_instance->SwitchSceneByNumber(1);  // no scene is named Levels
    SceneEvents::SendLoadCity();
    Seconds(1.5);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "City");
}

TEST_F(SceneFlow, SwitchSceneQuicklyHasNoAnimationAndLeavesTheFlag) {
    Open("Garage");
    SceneTransition::s_shouldPlayOpeningAnimation = false;
    SceneTransition::SwitchSceneQuickly(SceneEnum::City);
    Frames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "City");
    EXPECT_EQ(FadeAlpha(), 0.0f);
    EXPECT_EQ(Find("Transition")->GetComponent<Animator>()->CurrentClip(), "");
    EXPECT_FALSE(Log::Contains("ANIMATION IS OVER"));
}

TEST_F(SceneFlow, AllowSceneActivationWithoutALoadDoesNothing) {
    Open("Garage");
    SceneTransition::s_instance->AllowSceneActivation();
    SceneTransition::s_instance->AllowSceneActivation();
    Frames(2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Garage");
}
