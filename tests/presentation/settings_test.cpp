// The settings window in the garage: first launch, every setting's effect in
// the frame of the change, the round trip through the store across two runs,
// and the sizes and sample counts the machine cannot honour.
#include <filesystem>

#include <unistd.h>

#include "driving/parking_sensors.h"
#include "platform/audio/audio_source.h"
#include "platform/render/components/bloom.h"
#include "platform/render/components/camera.h"
#include "platform/render/components/color_grading.h"
#include "platform/render/components/sun_shafts.h"
#include "presentation/fps.h"
#include "presentation/mirror_reflection.h"
#include "presentation/settings.h"
#include "presentation/settings_keys.h"
#include "presentation_harness.h"

using namespace Platform;
using PresentationTest::Harness;

namespace {

class SettingsWindow : public Harness {
protected:
    SceneObject& CameraObject() { return *Find("Main Camera"); }
    // The frame-rate display stays with the loader, whichever camera draws.
    SceneObject& FpsHost() { return *Find("SettingsLoader"); }
    int FpsCount() {
        int n = 0;
        for (FPS* f : FpsHost().GetComponents<FPS>()) n += f->enabled();
        return n;
    }
    AudioSource& Ambience() { return *Find("Ambience")->GetComponent<AudioSource>(); }
    ::Settings& Component() { return *Find("SettingsWindow")->GetComponent<::Settings>(); }
    // A player's change of a toggle: saved and applied at the end of this frame.
    void Flip(const std::string& row, bool on) {
        ToggleAt(row)->SetIsOn(on);
        Frames(1);
    }
};

TEST_F(SettingsWindow, FirstLaunchShowsEverythingOffAndKeepsTheSizeItOpenedWith) {
    Open("Garage");
    Frames(2);
    for (const char* row : {"Ambient", "Shafts", "Grading", "Bloom", "Fps", "VSync", "FullScreen"}) {
        ASSERT_NE(ToggleAt(row), nullptr) << row;
        EXPECT_FALSE(ToggleAt(row)->IsOn()) << row;
    }
    // The one setting on from the start: the parking sensors.
    ASSERT_NE(ToggleAt("Sensors"), nullptr);
    EXPECT_TRUE(ToggleAt("Sensors")->IsOn());
    EXPECT_TRUE(ParkingSensors::SwitchedOn());
    EXPECT_FALSE(Ambience().isPlaying());
    EXPECT_FALSE(CameraObject().GetComponent<SunShafts>()->enabled());
    EXPECT_FALSE(CameraObject().GetComponent<ColorGrading>()->enabled());
    EXPECT_FALSE(CameraObject().GetComponent<Bloom>()->enabled());
    EXPECT_EQ(FpsCount(), 0);
    const GraphicsValues& v = GraphicsSettings::Values();
    EXPECT_EQ(v.vSyncCount, 0);
    // No anti-aliasing chosen yet: the level in force brings its own, and the list shows it.
    const GraphicsQualityLevel& level = GraphicsSettings::Levels()[static_cast<size_t>(v.qualityLevel)];
    EXPECT_EQ(v.antiAliasing, level.antiAliasing);
    EXPECT_EQ(DropAt("AntiAliasing")->Value(), SettingsKeys::IndexOfSamples(level.antiAliasing));
    EXPECT_FALSE(PlayerPrefs::HasKey("AntiAliasing"));
    EXPECT_EQ(v.textureLimit, level.textureLimit);
    // No size picked yet: nothing is asked of the window, which keeps the size it opened with.
    EXPECT_EQ(v.resolutionRequests, 0u);
    EXPECT_FALSE(PlayerPrefs::HasKey("Resolution"));
    EXPECT_FALSE(v.fullscreen);
    // The quality list shows the level in force without saving a choice the player never made.
    EXPECT_EQ(DropAt("Quality")->Value(), GraphicsSettings::QualityLevel());
    EXPECT_FALSE(PlayerPrefs::HasKey("Quality"));
    EXPECT_EQ(DropAt("Resolution")->Value(), 0);
}

TEST_F(SettingsWindow, EachToggleIsSavedAsThreeOrZeroAndAppliedAtTheEndOfTheFrame) {
    Open("Garage");
    Frames(1);
    struct Case {
        const char* row;
        const char* key;
        std::function<bool()> applied;
    };
    const std::vector<Case> cases = {
        {"Ambient", "AmbientSound", [&] { return Ambience().isPlaying(); }},
        {"Shafts", "Shaft", [&] { return CameraObject().GetComponent<SunShafts>()->enabled(); }},
        {"Grading", "colorGrading", [&] { return CameraObject().GetComponent<ColorGrading>()->enabled(); }},
        {"Bloom", "Bloom", [&] { return CameraObject().GetComponent<Bloom>()->enabled(); }},
        {"Fps", "ShowFPS", [&] { return FpsCount() == 1; }},
        {"VSync", "vSync", [] { return GraphicsSettings::Values().vSyncCount == 1; }},
        {"Sensors", "ParkingSensors", [] { return ParkingSensors::SwitchedOn(); }},
    };
    for (const auto& c : cases) {
        Flip(c.row, true);
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), 3) << c.row;
        EXPECT_TRUE(c.applied()) << c.row;
        Flip(c.row, false);
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), 0) << c.row;
        EXPECT_FALSE(c.applied()) << c.row;
    }
}

TEST_F(SettingsWindow, FrameRateOnOffOnLeavesExactlyOneDisplay) {
    Open("Garage");
    Frames(1);
    Flip("Fps", true);
    Flip("Fps", false);
    EXPECT_EQ(FpsCount(), 0);
    Flip("Fps", true);
    Frames(1);
    EXPECT_EQ(FpsHost().GetComponents<FPS>().size(), 1u);
    // All three in one frame: the last word counts.
    ToggleAt("Fps")->SetIsOn(false);
    ToggleAt("Fps")->SetIsOn(true);
    Frames(2);
    EXPECT_EQ(FpsHost().GetComponents<FPS>().size(), 1u);
}

TEST_F(SettingsWindow, DropDownsSaveTheirIndexAndApplyAtOnce) {
    Open("Garage");
    Frames(1);
    DropAt("AntiAliasing")->SetValue(2);
    EXPECT_EQ(PlayerPrefs::GetInt("AntiAliasing", -1), 2);
    EXPECT_EQ(GraphicsSettings::Values().antiAliasing, 4);
    DropAt("Textures")->SetValue(1);
    EXPECT_EQ(PlayerPrefs::GetInt("TextureSampler", -1), 1);
    EXPECT_EQ(GraphicsSettings::Values().textureLimit, 1);
    DropAt("Resolution")->SetValue(2);
    EXPECT_EQ(PlayerPrefs::GetInt("Resolution", -1), 2);
    EXPECT_EQ(GraphicsSettings::Values().width, 1600);
    EXPECT_EQ(GraphicsSettings::Values().height, 900);
    // In a window every camera keeps the picture's own shape.
    EXPECT_NEAR(CameraObject().GetComponent<Camera>()->Aspect(), 16.0f / 9.0f, 1e-3);

    // A quality level changes what is drawn; the player's own sampling and texture choice stay.
    DropAt("Quality")->SetValue(0);
    EXPECT_EQ(PlayerPrefs::GetInt("Quality", -1), 0);
    EXPECT_EQ(GraphicsSettings::QualityLevel(), 0);
    EXPECT_GT(GraphicsSettings::DrawDistance(), 0.0f);
    EXPECT_FALSE(GraphicsSettings::Reflections());
    EXPECT_EQ(GraphicsSettings::PixelLightCount(), 0);
    EXPECT_EQ(GraphicsSettings::Values().antiAliasing, 4);
    EXPECT_EQ(GraphicsSettings::Values().textureLimit, 1);
    DropAt("Quality")->SetValue(5);
    EXPECT_EQ(GraphicsSettings::DrawDistance(), 0.0f);
    EXPECT_TRUE(GraphicsSettings::Reflections());
    EXPECT_EQ(GraphicsSettings::PixelLightCount(), 1);
}

TEST_F(SettingsWindow, OnlyThreeCountsAsOnAndOtherValuesLeaveSyncAlone) {
    PlayerPrefs::SetInt("vSync", 1);
    PlayerPrefs::SetInt("Bloom", 1);
    GraphicsSettings::SetVSyncCount(2);
    Open("Garage");
    Frames(2);
    EXPECT_FALSE(ToggleAt("VSync")->IsOn());
    EXPECT_FALSE(ToggleAt("Bloom")->IsOn());
    EXPECT_EQ(GraphicsSettings::Values().vSyncCount, 2);
    EXPECT_EQ(PlayerPrefs::GetInt("vSync", -1), 1);  // nothing changed, nothing saved
}

TEST_F(SettingsWindow, ChoicesSurviveARestartAndAreAppliedAgain) {
    const std::string path = std::string(TORVIK_BINARY_DIR) + "/settings-round-trip-" + std::to_string(::getpid()) + ".db";
    std::filesystem::remove(path);
    ASSERT_TRUE(PlayerPrefs::Open(path));
    Open("Garage");
    Frames(1);
    for (const char* row : {"Ambient", "Bloom", "Fps", "VSync"}) Flip(row, true);
    Flip("Sensors", false);
    DropAt("AntiAliasing")->SetValue(3);
    DropAt("Textures")->SetValue(2);
    DropAt("Resolution")->SetValue(1);
    DropAt("Quality")->SetValue(1);
    Frames(1);

    // A second run: a fresh process state, the same store.
    Engine::SetActiveScene(nullptr);
    PlayerPrefs::Close();
    GraphicsSettings::Reset();
    ASSERT_TRUE(PlayerPrefs::Open(path));
    Open("Garage");
    Frames(2);
    for (const char* row : {"Ambient", "Bloom", "Fps", "VSync"}) EXPECT_TRUE(ToggleAt(row)->IsOn()) << row;
    for (const char* row : {"Shafts", "Grading", "FullScreen", "Sensors"}) EXPECT_FALSE(ToggleAt(row)->IsOn()) << row;
    EXPECT_FALSE(ParkingSensors::SwitchedOn());
    EXPECT_TRUE(Ambience().isPlaying());
    EXPECT_TRUE(CameraObject().GetComponent<Bloom>()->enabled());
    EXPECT_EQ(FpsCount(), 1);
    EXPECT_EQ(DropAt("AntiAliasing")->Value(), 3);
    EXPECT_EQ(DropAt("Quality")->Value(), 1);
    const GraphicsValues& v = GraphicsSettings::Values();
    EXPECT_EQ(v.qualityLevel, 1);
    EXPECT_EQ(v.antiAliasing, 8);
    EXPECT_EQ(v.textureLimit, 2);
    EXPECT_EQ(v.vSyncCount, 1);
    EXPECT_EQ(v.width, 1024);
    EXPECT_EQ(v.height, 576);
    Engine::SetActiveScene(nullptr);
    PlayerPrefs::Close();
    std::filesystem::remove(path);
}

class SettingsOnADisplay : public SettingsWindow {
protected:
    void SetUp() override {
        SettingsWindow::SetUp();
        DisplayCaps caps;
        caps.modes = {{1600, 900}, {1920, 1080}};
        caps.maxSamples = 4;
        caps.launchWidth = 1280;
        caps.launchHeight = 720;
        GraphicsSettings::SetDisplay(caps);
    }
};

TEST_F(SettingsOnADisplay, TheResolutionsAreTheDisplaysModesAfterTheLaunchSize) {
    Open("Garage");
    Frames(1);
    const auto& options = DropAt("Resolution")->options;
    ASSERT_EQ(options.size(), 3u);
    EXPECT_EQ(options[0], "1280 x 720");
    EXPECT_EQ(options[1], "1920 x 1080");
    EXPECT_EQ(options[2], "1600 x 900");
    DropAt("Resolution")->SetValue(1);
    EXPECT_EQ(GraphicsSettings::Values().width, 1920);
    EXPECT_FALSE(GraphicsSettings::Values().fullscreen);
    Flip("FullScreen", true);  // 1920 x 1080 is a mode: full screen is fine
    EXPECT_TRUE(GraphicsSettings::Values().fullscreen);
    EXPECT_EQ(PlayerPrefs::GetInt("FullScreen", -1), 3);
    EXPECT_EQ(NoticeText(), "");
}

TEST_F(SettingsOnADisplay, WhatTheMachineCannotHonourIsRefusedWithAReasonAndNotSaved) {
    Open("Garage");
    Frames(1);
    const unsigned requests = GraphicsSettings::Values().resolutionRequests;

    DropAt("AntiAliasing")->SetValue(3);  // 8 samples, the driver gives 4
    EXPECT_EQ(NoticeText(), "This machine draws at most 4 samples");
    EXPECT_FALSE(PlayerPrefs::HasKey("AntiAliasing"));
    // The sampling stays the level's own, and the list shows it.
    const int before = GraphicsSettings::Levels()[static_cast<size_t>(GraphicsSettings::QualityLevel())].antiAliasing;
    EXPECT_EQ(GraphicsSettings::Values().antiAliasing, before);
    EXPECT_EQ(DropAt("AntiAliasing")->Value(), SettingsKeys::IndexOfSamples(before));

    Flip("FullScreen", true);  // the launch size is no mode of this display
    EXPECT_EQ(NoticeText(), "The display has no 1280 x 720 mode");
    EXPECT_FALSE(ToggleAt("FullScreen")->IsOn());
    EXPECT_NE(PlayerPrefs::GetInt("FullScreen", 0), 3);
    EXPECT_FALSE(GraphicsSettings::Values().fullscreen);
    EXPECT_EQ(GraphicsSettings::Values().resolutionRequests, requests);

    DropAt("AntiAliasing")->SetValue(2);  // a change that goes through clears the reason
    EXPECT_EQ(NoticeText(), "");
    EXPECT_EQ(GraphicsSettings::Values().antiAliasing, 4);
}

TEST_F(SettingsOnADisplay, APlatformThatIsAlwaysFullScreenDrawsEveryCameraAtSixteenByNine) {
    DisplayCaps caps = GraphicsSettings::Display();
    caps.fullscreenOnly = true;
    caps.modes = {{1024, 768}, {1280, 720}, {2400, 1080}};
    caps.launchWidth = 2400;
    caps.launchHeight = 1080;
    GraphicsSettings::SetDisplay(caps);
    Open("Garage");
    Frames(1);
    DropAt("Resolution")->SetValue(2);  // 1024 x 768
    EXPECT_TRUE(GraphicsSettings::Values().fullscreen);
    EXPECT_EQ(GraphicsSettings::Values().width, 1024);
    for (Camera* c : Scene().FindObjectsOfType<Camera>()) EXPECT_NEAR(c->Aspect(), 16.0f / 9.0f, 1e-5);
}

}  // namespace

#include "core/back_key_handler.h"
#include "platform/ui/button.h"

namespace {

class SettingsInTheDrive : public PresentationTest::Harness {};

TEST_F(SettingsInTheDrive, ThePauseWindowOpensTheSettingsAndBackClosesThemFirst) {
    PlayerPrefs::SetInt("Bloom", 3);
    Open("City");
    Frames(2);
    // Saved settings hold in the drive from its first frame.
    EXPECT_TRUE(Find("Main Camera")->GetComponent<Bloom>()->enabled());
    EXPECT_TRUE(Find("ShopWindow")->GetComponent<MirrorReflection>());
    auto* back = Find("PauseWindow")->GetComponent<TorvikGame::BackKeyHandler>();
    ASSERT_NE(back, nullptr);
    back->Back();
    Frames(1);
    ASSERT_TRUE(Find("PauseWindow/Window")->activeInHierarchy());
    auto* button = Find("PauseWindow/Window/Panel/SettingsButton");
    ASSERT_TRUE(button->activeInHierarchy());
    button->GetComponent<Button>()->onClick.Invoke();
    Frames(1);
    EXPECT_TRUE(Find("SettingsWindow/Window")->activeInHierarchy());
    // A change while the drive is paused still lands at the end of the frame.
    ToggleAt("Bloom")->SetIsOn(false);
    Frames(1);
    EXPECT_EQ(PlayerPrefs::GetInt("Bloom", -1), 0);
    EXPECT_FALSE(Find("Main Camera")->GetComponent<Bloom>()->enabled());
    back->Back();
    Frames(1);
    EXPECT_FALSE(Find("SettingsWindow/Window")->activeInHierarchy());
    EXPECT_TRUE(Find("PauseWindow/Window")->activeInHierarchy());
}

}  // namespace
