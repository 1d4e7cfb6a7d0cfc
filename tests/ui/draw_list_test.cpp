// The frame's UI draw list: order, final colours, sizes in pixels, the overlay.
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/overlay.h"
#include "platform/ui/ui_image.h"
#include "ui_test_support.h"

namespace {

using namespace Platform;

// Draws one overlay label in the top-left corner, as a frame-rate display would.
class CornerLabel : public Component {
public:
    // The height is worked out in whole pixels before the cast: 2 * 1440 / 30 is 96, which the
    // first test expects. A height of 1000 would give 66.
    void OnOverlay(Overlay& o) override {
        const float s = static_cast<float>(2 * o.ScreenHeight() / 30);
        o.Label({0, 0, static_cast<float>(o.ScreenWidth()), s}, "16.7 ms (60 fps)", s, Color{1, 1, 1, 1});
    }
};

// Front is listed first but has sorting order 5, so Back has to be drawn before it. The corner
// label belongs to Back and still comes last, as overlay. Circle's fill amount of 1.5 lies outside
// the range and must be cut to 1.
const char* kScene = R"({"objects": [
  {"name": "Front", "components": [{"type": "Platform.UI.Canvas", "fields": {"sortingOrder": 5}}], "children": [
    {"name": "Fade", "components": [
       {"type": "Platform.UI.RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
       {"type": "Platform.UI.CanvasGroup", "fields": {"alpha": 0.5}}],
     "children": [
       {"name": "Circle", "components": [
          {"type": "Platform.UI.CanvasGroup", "fields": {"alpha": 0.5}},
          {"type": "Platform.UI.RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [100, 100]}},
          {"type": "Platform.UI.Image", "fields": {"sprite": "circle", "fillMethod": "radial360", "fillAmount": 1.5,
             "color": [1, 0, 0, 1]}}]},
       {"name": "Title", "components": [
          {"type": "Platform.UI.RectTransform", "fields": {"sizeDelta": [400, 50]}},
          {"type": "Platform.UI.Text", "fields": {"text": "<b>3</b>/10", "fontSize": 30, "alignment": "middleCenter"}}]}]}]},
  {"name": "Back", "components": [{"type": "Platform.UI.Canvas"}, {"type": "Test.CornerLabel"}], "children": [
    {"name": "Off", "components": [
       {"type": "Platform.UI.RectTransform"},
       {"type": "Platform.UI.Image", "fields": {"color": [1, 1, 1, 1]}},
       {"type": "Platform.UI.Button", "fields": {"interactable": false, "disabledColor": [0.5, 0.5, 0.5, 0.5]}}]}]}
]})";

class DrawListTest : public UiTest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Has to come before Load, since kScene names this type. Each test loads the scene itself,
        // which leaves room to set the screen size first.
        Register<CornerLabel>("Test.CornerLabel");
    }
};

TEST_F(DrawListTest, CanvasesInSortingOrderThenTheOverlay) {
    // At this size one canvas unit is two pixels, so the sizes expected below are double those in
    // the scene.
    Canvas::SetScreenSize(2560, 1440);
    Load(kScene);
    Frames();
    const UiDrawList& list = ui.DrawList();
    EXPECT_EQ(list.screenHeight, 1440);
    // Off, Circle, Title and the overlay label. Fade has a group but no graphic, so it adds no
    // item.
    ASSERT_EQ(list.items.size(), 4u);

    const UiDrawItem& off = list.items[0];  // the back canvas first
    EXPECT_EQ(off.source, scene().Find("Back/Off"));
    // The image is white, so the tint comes through unchanged.
    EXPECT_EQ(off.color, (Color{0.5f, 0.5f, 0.5f, 0.5f}));  // the disabled state's tint

    const UiDrawItem& circle = list.items[1];
    EXPECT_EQ(circle.rect, (UiRect{0, 0, 200, 200}));  // top-left corner, y down, two pixels per unit
    EXPECT_EQ(circle.color, (Color{1, 0, 0, 0.25f}));  // nested groups multiply
    EXPECT_EQ(circle.image.sprite, "circle");
    EXPECT_EQ(circle.image.fillMethod, FillMethod::Radial360);
    EXPECT_EQ(circle.image.fillAmount, 1.0f);

    const UiDrawItem& title = list.items[2];
    ASSERT_EQ(title.kind, UiDrawItem::Kind::Text);
    // Font sizes are scaled like rectangles: 30 units become 60 pixels.
    EXPECT_EQ(title.text.fontSize, 60);
    EXPECT_EQ(title.text.alignment, TextAlignment::MiddleCenter);
    // The markup splits the text into a bold "3" and a plain "/10"; the tags themselves are not
    // drawn.
    ASSERT_EQ(title.text.runs.size(), 2u);
    EXPECT_TRUE(title.text.runs[0].style.bold);
    EXPECT_EQ(title.text.runs[1].text, "/10");
    // Only Fade's 0.5 applies here, because Title is a sibling of Circle and outside its group.
    EXPECT_EQ(title.text.runs[1].style.color.a, 0.5f);

    const UiDrawItem& label = list.items[3];
    // Overlay labels come from no scene object.
    EXPECT_EQ(label.source, nullptr);
    EXPECT_EQ(label.rect, (UiRect{0, 0, 2560, 96}));
    EXPECT_EQ(label.text.runs.at(0).text, "16.7 ms (60 fps)");
}

TEST_F(DrawListTest, HiddenObjectsAndClearGroupsDrawNothing) {
    Load(kScene);
    // Both changes are made before the frames run, as the list is read only after them. Alpha 0 on
    // Fade removes Circle and Title together.
    scene().Find("Front/Fade")->GetComponent<CanvasGroup>()->alpha = 0;
    scene().Find("Back/Off")->SetActive(false);
    Frames();
    // Only the child Off was switched off. Back itself stays active, and so does the CornerLabel
    // on it.
    ASSERT_EQ(ui.DrawList().items.size(), 1u);  // only the overlay label
}

}  // namespace
