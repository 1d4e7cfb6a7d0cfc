// Settings change what is drawn, in the frame they are made: the garage drawn
// by the game's own presenter offscreen before and after each change.
#include "../render/offscreen_presenter.h"
#include "platform/render/graphics_device.h"
#include "platform/render/image.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/vehicle/steering_wheel.h"
#include "platform/window/render_system.h"
#include "presentation_harness.h"
#include "support/skip_or_fail.h"

using namespace Platform;

namespace {

class SettingsPicture : public PresentationTest::Harness {
protected:
    void SetUp() override {
        Harness::SetUp();
        std::string error;
        presenter_ = RenderTest::OpenOffscreenPresenter(error);
        if (!presenter_) TORVIK_SKIP_OR_FAIL("no OpenGL context: " << error);
        Engine::AddSystem(presenter_.get());
        Open("Garage");
        PastTheCurtain();
    }
    void TearDown() override {
        if (presenter_) Engine::RemoveSystem(presenter_.get());
        Harness::TearDown();
        presenter_.reset();
    }
    Image Picture() { return presenter_->Device()->ReadPixels(); }
    // The garage's opening curtain, 0.8 s. No picture of it is looked at, and on the software
    // renderer each garage frame costs much of a second: the presenter draws its last two frames,
    // and every frame from then on.
    void PastTheCurtain() {
        Engine::RemoveSystem(presenter_.get());
        Seconds(0.8 - 2 * TestSupport::kFrame);
        Engine::AddSystem(presenter_.get());
        Frames(2);
    }
    // Share of sampled pixels that differ clearly between two pictures of the same size.
    static double Changed(const Image& a, const Image& b) {
        if (a.width != b.width || a.height != b.height) return 1.0;
        long n = 0, differ = 0;
        for (int y = 100; y < a.height; y += 3)
            for (int x = 0; x < a.width; x += 3, ++n) {
                const auto p = a.At(x, y), q = b.At(x, y);
                differ += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 24;
            }
        return static_cast<double>(differ) / static_cast<double>(n);
    }
    std::unique_ptr<WindowPresenter> presenter_;
};

TEST_F(SettingsPicture, EffectsTogglesChangeThePictureAtTheEndOfTheFrame) {
    for (const char* row : {"Bloom", "Grading"}) {
        const Image before = Picture();
        ToggleAt(row)->SetIsOn(true);
        Frames(2);
        Picture().WritePng(std::string(TORVIK_BINARY_DIR) + "/garage_" + row + ".png");
        EXPECT_GT(Changed(before, Picture()), 0.05) << row;
        ToggleAt(row)->SetIsOn(false);
        Frames(2);
        EXPECT_LT(Changed(before, Picture()), 0.01) << row;
    }
}

TEST_F(SettingsPicture, TheLowestQualityDrawsNoMirrorAndLessOfTheScene) {
    const RenderStats high = presenter_->Renderer()->Stats().scene;
    EXPECT_EQ(high.cameras, 2);  // the eye and the floor's reflection
    const Image before = Picture();
    DropAt("Quality")->SetValue(0);
    Frames(2);
    const RenderStats low = presenter_->Renderer()->Stats().scene;
    EXPECT_EQ(low.cameras, 1);
    EXPECT_LT(low.drawCalls, high.drawCalls);
    EXPECT_GT(Changed(before, Picture()), 0.05);
}

TEST_F(SettingsPicture, AResolutionChangeResizesTheScreenAndRecentresTheSteeringWheel) {
    SceneObject& wheel = Find("GarageCanvas")->CreateChild("Wheel");
    auto& rt = wheel.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.anchoredPosition = {200, 200};
    rt.sizeDelta = {180, 180};
    auto& steering = wheel.AddComponent<SteeringWheel>();
    Frames(2);
    const Vec2 before = steering.Centre();
    DropAt("Resolution")->SetValue(3);  // 1920 x 1080
    Frames(2);
    EXPECT_EQ(presenter_->Device()->Width(), 1920);
    EXPECT_EQ(presenter_->Device()->Height(), 1080);
    EXPECT_EQ(Canvas::ScreenWidth(), 1920);
    const UiRect r = rt.ScreenRect();
    EXPECT_NEAR(steering.Centre().x, r.x + r.width / 2, 0.5f);
    EXPECT_NEAR(steering.Centre().y, r.y + r.height / 2, 0.5f);
    EXPECT_NE(steering.Centre(), before);
    EXPECT_EQ(Picture().width, 1920);
}

// Pixels of the whole frame that differ at all between two pictures.
long Differing(const Image& a, const Image& b) {
    if (a.width != b.width || a.height != b.height) return static_cast<long>(a.width) * a.height;
    long differ = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const auto p = a.At(x, y), q = b.At(x, y);
            differ += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 6;
        }
    return differ;
}

TEST_F(SettingsPicture, EachQualityLevelDrawsTheSameFrameDifferentlyFromItsNeighbours) {
    const int levels = static_cast<int>(GraphicsSettings::Levels().size());
    std::vector<Image> pictures;
    for (int level = 0; level < levels; ++level) {
        DropAt("Quality")->SetValue(level);
        Frames(2);
        ASSERT_EQ(GraphicsSettings::QualityLevel(), level);
        pictures.push_back(Picture());
        pictures.back().WritePng(std::string(TORVIK_BINARY_DIR) + "/garage_quality_" + std::to_string(level) + ".png");
    }
    for (int level = 1; level < levels; ++level) {
        const long differ = Differing(pictures[static_cast<size_t>(level - 1)], pictures[static_cast<size_t>(level)]);
        EXPECT_GT(differ, 1500) << GraphicsSettings::Levels()[static_cast<size_t>(level - 1)].name << " and "
                                << GraphicsSettings::Levels()[static_cast<size_t>(level)].name;
    }
}

TEST_F(SettingsPicture, TheStretchOfAHalfSizePictureCountsAmongTheScenesPasses) {
    DropAt("Quality")->SetValue(0);
    Frames(2);
    // Very Low draws no effects: the one pass is the picture stretched over the screen under the UI.
    const RenderStats low = presenter_->Renderer()->Stats().scene;
    EXPECT_EQ(low.postPasses, 1);
    EXPECT_GE(low.programSwitches, 1);
}

TEST_F(SettingsPicture, ASavedVeryLowDrawsAsVeryLowAfterARestart) {
    DropAt("Quality")->SetValue(0);
    Frames(2);
    const Image chosen = Picture();
    EXPECT_EQ(PlayerPrefs::GetInt("Quality", -1), 0);

    // A second run with the same store: the saved first entry of the list is applied at start.
    Engine::SetActiveScene(nullptr);
    GraphicsSettings::Reset();
    ASSERT_EQ(GraphicsSettings::QualityLevel(), 3);
    Open("Garage");
    PastTheCurtain();
    EXPECT_EQ(GraphicsSettings::QualityLevel(), 0);
    EXPECT_EQ(DropAt("Quality")->Value(), 0);
    EXPECT_EQ(presenter_->Renderer()->Stats().scene.cameras, 1);  // no floor mirror at Very Low
    EXPECT_LT(Changed(chosen, Picture()), 0.01);
}

}  // namespace
