// The City drawn offscreen from the follow camera at Medium, as a player sees
// it after the opening curtain: within its budget of triangles and draw calls,
// with the still town merged and coarser levels far away, and a picture that
// matches every piece drawn on its own at its finest level; and Ultra a clear step past Very High.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/engine/engine.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/components/graphics_settings.h"
#include "platform/render/components/mesh_renderer.h"
#include "platform/render/graphics_device.h"
#include "platform/render/image.h"
#include "platform/window/render_system.h"
#include "platform/window/window_presenter.h"
#include "support/skip_or_fail.h"
#include "offscreen_presenter.h"
#include "support/game_harness.h"

using namespace Platform;

namespace {

class TownDraw : public TestSupport::GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        std::string error;
        presenter_ = RenderTest::OpenOffscreenPresenter(error);
        if (!presenter_) TORVIK_SKIP_OR_FAIL("no OpenGL context: " << error);
        GraphicsSettings::SetQualityLevel(2);  // Medium
        PlayerPrefs::SetString("CurrentScene", "City");
        // The opening curtain plays without drawing; then the still town merges in its first frames.
        Engine::RemoveSystem(presenter_.get());
        Open("City");
        Seconds(2.5);
        Engine::AddSystem(presenter_.get());
        // The frames that wait for the still town to merge are drawn at a quarter of the pixels (the
        // software renderer's time goes into shading them); what is counted and compared is drawn
        // at the player's 1280x720, where the levels of detail are picked for what a piece covers.
        WhileMerging([] { Frames(30); });
    }
    void TearDown() override {
        if (presenter_) Engine::RemoveSystem(presenter_.get());
        GameHarness::TearDown();
        presenter_.reset();
        GraphicsSettings::Reset();
    }
    RenderSystem& Render() { return *presenter_->Renderer(); }
    // Runs frames at 640x360, then two at 1280x720 again (the UI lays out for a new size a frame late).
    static void WhileMerging(const std::function<void()>& frames) {
        GraphicsSettings::SetResolution(640, 360, false);
        frames();
        GraphicsSettings::SetResolution(1280, 720, false);
        Frames(2);
    }
    Image Frame(const std::string& name) {
        Image img = presenter_->Device()->ReadPixels();
        img.WritePng(std::string(TORVIK_BINARY_DIR) + "/" + name + ".png");
        return img;
    }

    std::unique_ptr<WindowPresenter> presenter_;
};

// One City load for all checks: drawing it offscreen on the software renderer is slow.
TEST_F(TownDraw, TheCityDrawsWithinItsBudgetLooksTheSameAndMergesOnlyWhatStandsStill) {
    const FrameStats& stats = Render().Stats();
    EXPECT_GT(Render().BatchedPieces(), 1000);
    // Every pass counts: the follow camera, the shop window's reflection and the sun's shadow map.
    EXPECT_LE(stats.scene.drawCalls, 300);
    EXPECT_LE(stats.scene.triangles, 250000);
    EXPECT_GT(stats.scene.triangles, 30000);  // the town is there

    // The same frame with every piece drawn on its own at its finest level.
    const Image merged = Frame("town_merged");
    Render().SetMerging(false);
    Render().SetLevelsOfDetail(false);
    Frames(1);
    const Image apart = Frame("town_apart");
    EXPECT_EQ(Render().BatchCount(), 0);
    long differing = 0;
    for (int y = 0; y < merged.height; ++y)
        for (int x = 0; x < merged.width; ++x) {
            const auto a = merged.At(x, y), b = apart.At(x, y);
            differing += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30;
        }
    // A few silhouettes of cars down the street, a pixel here and there.
    EXPECT_LT(static_cast<double>(differing) / (merged.width * merged.height), 0.01) << differing << " pixels";
    Render().SetMerging(true);
    Render().SetLevelsOfDetail(true);
    WhileMerging([] { Frames(30); });

    // A piece that moves leaves its batch at once and joins again when it stands still.
    SceneObject* building = Find("Town/Buildings")->Children().front().get();
    MeshRenderer& r = *building->GetComponentInChildren<MeshRenderer>();
    ASSERT_TRUE(Render().IsMerged(r));
    GraphicsSettings::SetResolution(640, 360, false);
    building->GetTransform().localPosition.y += 3.0f;
    Frames(1);
    EXPECT_FALSE(Render().IsMerged(r));
    WhileMerging([] { Frames(60); });
    EXPECT_TRUE(Render().IsMerged(r));
    // What moves every frame or carries a body stays apart: a spinning coin, the player's car.
    SceneObject* coin = Scene().FindByName("Coin00");
    ASSERT_NE(coin, nullptr);
    EXPECT_FALSE(Render().IsMerged(*coin->GetComponentInChildren<MeshRenderer>()));
    const auto players = Scene().FindWithTag("Player");
    ASSERT_FALSE(players.empty());
    EXPECT_FALSE(Render().IsMerged(*players.front()->GetComponentInChildren<MeshRenderer>()));

    // The top two quality levels are steps a player can see in this view: Ultra's shadows reach on down
    // the street, where Very High's have faded out.
    GraphicsSettings::SetQualityLevel(4);
    Frames(2);
    const Image veryHigh = Frame("town_very_high");
    GraphicsSettings::SetQualityLevel(5);
    Frames(2);
    const Image ultra = Frame("town_ultra");
    long stepped = 0;
    for (int y = 0; y < ultra.height; ++y)
        for (int x = 0; x < ultra.width; ++x) {
            const auto a = veryHigh.At(x, y), b = ultra.At(x, y);
            stepped += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30;
        }
    EXPECT_GT(static_cast<double>(stepped) / (ultra.width * ultra.height), 0.01) << stepped << " pixels";
}

}  // namespace
