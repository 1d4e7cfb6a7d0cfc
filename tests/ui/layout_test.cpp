// Rect layout against the screen through anchors, pivot and canvas scaling.
#include "platform/ui/rect_transform.h"
#include "ui_test_support.h"

namespace {

using namespace Platform;

// Centre and Scaled name no anchors or pivot and so rely on the defaults, which put them in the
// middle of the canvas. Corner hangs from TopLeft and not from the canvas, so its rectangle
// depends on its parent's.
const char* kScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Platform.UI.Canvas"}], "children": [
    {"name": "Centre", "components": [{"type": "Platform.UI.RectTransform", "fields": {"sizeDelta": [200, 80]}}]},
    {"name": "Scaled", "scale": [2, 2, 1], "components": [{"type": "Platform.UI.RectTransform", "fields": {"sizeDelta": [200, 80]}}]},
    {"name": "TopLeft", "components": [{"type": "Platform.UI.RectTransform", "fields": {
       "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "anchoredPosition": [20, -20], "sizeDelta": [100, 50]}}],
     "children": [
       {"name": "Corner", "components": [{"type": "Platform.UI.RectTransform", "fields": {
          "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [10, 10]}}]}]},
    {"name": "Bar", "components": [{"type": "Platform.UI.RectTransform", "fields": {
       "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "anchoredPosition": [0, 10], "sizeDelta": [-40, 60]}}]}
  ]}]})";

class LayoutTest : public UiTest::UiFixture {};

TEST_F(LayoutTest, AnchorsAndPivotAtTwoScreenSizes) {
    Load(kScene);
    struct Case {
        const char* path;
        UiRect at720;   // 1280x720: one canvas unit per pixel
        UiRect at1440;  // 2560x1440: two pixels per unit
    };
    // Rectangles are x, y, width and height, with y counted up from the bottom. Centre starts at
    // (1280 - 200) / 2 = 540. Scaled doubles about its middle, so its left edge moves out by 100
    // to 440. TopLeft has y = 720 - 20 - 50 = 650. Bar stretches with the screen, and its negative
    // width is an inset: 1280 - 40 = 1240.
    const Case cases[] = {
        {"Canvas/Centre", {540, 320, 200, 80}, {1080, 640, 400, 160}},
        {"Canvas/Scaled", {440, 280, 400, 160}, {880, 560, 800, 320}},
        {"Canvas/TopLeft", {20, 650, 100, 50}, {40, 1300, 200, 100}},
        {"Canvas/TopLeft/Corner", {110, 690, 10, 10}, {220, 1380, 20, 20}},
        {"Canvas/Bar", {20, 10, 1240, 60}, {40, 20, 2480, 120}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // No frame runs between the size change and the read, so ScreenRect must follow the new
        // size at once.
        Canvas::SetScreenSize(1280, 720);
        EXPECT_EQ(Get<RectTransform>(c.path).ScreenRect(), c.at720);
        Canvas::SetScreenSize(2560, 1440);
        EXPECT_EQ(Get<RectTransform>(c.path).ScreenRect(), c.at1440);
    }
}

TEST_F(LayoutTest, MatchBlendsWidthAndHeight) {
    struct Case {
        Vec2 screen;
        float match;
        float scale;
    };
    // Match 0 takes the width ratio and 1 the height ratio; between them the blend is geometric.
    // For 1920x720 the ratios are 1.5 and 1, and halfway is the square root of 1.5. For 640x1440
    // they are 0.5 and 2, which meet at 1, where a plain average would give 1.25.
    const Case cases[] = {
        {{1920, 720}, 0.0f, 1.5f}, {{1920, 720}, 1.0f, 1.0f}, {{1920, 720}, 0.5f, 1.2247449f},
        {{640, 1440}, 0.0f, 0.5f}, {{640, 1440}, 1.0f, 2.0f}, {{640, 1440}, 0.5f, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Canvas::ScaleFor(c.screen, {1280, 720}, c.match), c.scale, 1e-5f) << c.screen.x << "x" << c.screen.y;
}

}  // namespace
