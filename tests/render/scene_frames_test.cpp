// The real scenes drawn offscreen through the game's own presenter, frame by
// frame as the game runs: the title screen, the curtain of the switch to the
// garage, and the garage with its car and controls.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/data/app_settings.h"
#include "platform/engine/engine.h"
#include "platform/render/graphics_device.h"
#include "platform/render/image.h"
#include "platform/runtime/host_systems.h"
#include "platform/runtime/options.h"
#include "platform/ui/ui_system.h"
#include "platform/window/window_presenter.h"
#include "offscreen_presenter.h"
#include "support/game_harness.h"
#include "support/skip_or_fail.h"

using namespace Platform;

namespace {

struct Rgb {
    int r, g, b;
};

int Distance(glm::u8vec4 p, Rgb c) {
    return std::abs(p.r - c.r) + std::abs(p.g - c.g) + std::abs(p.b - c.b);
}

double FractionNear(const Image& img, Rgb c, int tolerance) {
    long near = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) near += Distance(img.At(x, y), c) <= tolerance;
    return static_cast<double>(near) / (static_cast<double>(img.width) * img.height);
}

int DistinctColours(const Image& img) {
    std::set<unsigned> seen;
    for (int y = 0; y < img.height; y += 4)
        for (int x = 0; x < img.width; x += 4) {
            const auto p = img.At(x, y);
            seen.insert((p.r >> 3) << 10 | (p.g >> 3) << 5 | (p.b >> 3));
        }
    return static_cast<int>(seen.size());
}

class SceneFrames : public TestSupport::GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        std::string error;
        presenter_ = RenderTest::OpenOffscreenPresenter(error);
        if (!presenter_) TORVIK_SKIP_OR_FAIL("no OpenGL context: " << error);
        Engine::AddSystem(presenter_.get());
    }
    void TearDown() override {
        if (presenter_) Engine::RemoveSystem(presenter_.get());
        GameHarness::TearDown();
        presenter_.reset();
    }

    // Launches the game as the executable does: the first scene of the build list.
    void Launch() {
        ASSERT_TRUE(SceneManager::LoadScene("Startup"));
    }
    Image Frame(const std::string& name) {
        Image img = presenter_->Device()->ReadPixels();
        img.WritePng(std::string(TORVIK_BINARY_DIR) + "/" + name + ".png");
        return img;
    }

    std::unique_ptr<WindowPresenter> presenter_;
};

constexpr Rgb kFade{0x0b, 0x0d, 0x12};

TEST_F(SceneFrames, TitleScreenShowsTheGameNameOverItsBackground) {
    Launch();
    Seconds(1.0);
    const Image img = Frame("frame_startup");
    EXPECT_GT(DistinctColours(img), 8);
    EXPECT_GT(FractionNear(img, {0x12, 0x16, 0x1f}, 6), 0.5);  // the camera's background
    // The title's white letters in the middle of the screen.
    int white = 0;
    for (int y = 250; y < 340; ++y)
        for (int x = 300; x < 980; ++x) white += Distance(img.At(x, y), {255, 255, 255}) < 40;
    EXPECT_GT(white, 2000);
}

TEST_F(SceneFrames, CurtainCoversTheScreenBetweenTheScenes) {
    Launch();
    Seconds(1.0);
    const Image before = Frame("frame_startup_before");
    Seconds(1.3);  // 2.3 s: half way through the closing animation
    const Image half = Frame("frame_curtain_half");
    Seconds(0.28);  // nearly closed
    const Image closed = Frame("frame_curtain_closed");
    EXPECT_GT(FractionNear(closed, kFade, 10), 0.85);
    // Half way the title is dimmed, not gone.
    const auto title = [](const Image& i) { return static_cast<int>(i.At(640, 300).r); };
    EXPECT_LT(title(half), title(before) - 40);
    EXPECT_GT(title(half), title(closed) + 40);
}

TEST_F(SceneFrames, GarageShowsTheCarStandAndItsControls) {
    Launch();
    // Drawn through the title and the switch to the garage's first frame; the garage's opening
    // curtain then runs undrawn (each garage frame costs much of a second on the software
    // renderer, and none of them is looked at) up to the last two frames of the 4 s.
    const int frames = static_cast<int>(4.0 / TestSupport::kFrame + 0.5);
    int frame = 0;
    for (; frame < frames - 2 && SceneManager::ActiveSceneName() != "Garage"; ++frame) Frames(1);
    Frames(1);
    ++frame;
    Engine::RemoveSystem(presenter_.get());
    for (; frame < frames - 2; ++frame) Frames(1);
    Engine::AddSystem(presenter_.get());
    Frames(2);
    ASSERT_EQ(SceneManager::ActiveSceneName(), "Garage");
    const Image img = Frame("frame_garage");
    EXPECT_GT(DistinctColours(img), 40);
    // The placeholder car's red body.
    int red = 0;
    for (int y = 0; y < img.height; y += 2)
        for (int x = 0; x < img.width; x += 2) {
            const auto p = img.At(x, y);
            red += p.r > 110 && p.r > 2 * p.g && p.r > 2 * p.b;  // red paint, lit and shaded
        }
    EXPECT_GT(red, 800);
    // Each button's rect shows its colour (left of its centred label).
    const struct {
        const char* name;
        Rgb color;
    } buttons[] = {{"PlayButton", {0x2f, 0xa8, 0x4f}}};
    for (const auto& b : buttons) {
        const UiDrawItem* item = nullptr;
        for (const auto& i : HostUi().DrawList().items)
            if (i.source && i.source->name == b.name && i.kind == UiDrawItem::Kind::Image) item = &i;
        ASSERT_NE(item, nullptr) << b.name;
        const int x = static_cast<int>(item->rect.x + item->rect.width * 0.07f);
        const int y = static_cast<int>(item->rect.y + item->rect.height * 0.5f);
        EXPECT_LT(Distance(img.At(x, y), b.color), 24) << b.name;
    }
    // The ad banner at the top centre.
    EXPECT_GT(static_cast<int>(img.At(640, 70).r), 200);
}

}  // namespace
