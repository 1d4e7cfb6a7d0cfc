// What the UI pass does each frame: headless it builds nothing to draw, and it
// finds its canvases and controls without searching the scene, in the same
// order and with the same tints as a search would give.
#include "platform/engine/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/overlay.h"
#include "platform/ui/ui_image.h"
#include "ui_test_support.h"

namespace {

using namespace Platform;

class OverlayCounter : public Component {
public:
    int calls = 0;
    void OnOverlay(Overlay&) override { ++calls; }
};

const char* kCanvases = R"({"objects": [
  {"name": "Holder", "children": [
    {"name": "A", "components": [{"type": "Platform.UI.Canvas"}, {"type": "Test.OverlayCounter"}], "children": [
      {"name": "Img", "components": [{"type": "Platform.UI.RectTransform"}, {"type": "Platform.UI.Image"}]},
      {"name": "Inner", "components": [{"type": "Platform.UI.Canvas", "fields": {"sortingOrder": -5}}], "children": [
        {"name": "Img", "components": [{"type": "Platform.UI.RectTransform"}, {"type": "Platform.UI.Image"}]}]}]}]},
  {"name": "B", "components": [{"type": "Platform.UI.Canvas"}], "children": [
    {"name": "Img", "components": [{"type": "Platform.UI.RectTransform"}, {"type": "Platform.UI.Image"}]}]},
  {"name": "Off", "components": [{"type": "Platform.UI.Canvas", "enabled": false}], "children": [
    {"name": "Loose", "components": [{"type": "Platform.UI.Canvas", "fields": {"sortingOrder": 1}}], "children": [
      {"name": "Img", "components": [{"type": "Platform.UI.RectTransform"}, {"type": "Platform.UI.Image"}]}]}]},
  {"name": "Top", "components": [{"type": "Platform.UI.Canvas", "fields": {"sortingOrder": 2}}], "children": [
    {"name": "Button", "components": [
       {"type": "Platform.UI.RectTransform"},
       {"type": "Platform.UI.Image"},
       {"type": "Platform.UI.Button", "fields": {"disabledColor": [0.5, 0.5, 0.5, 0.5]}}]}]}
]})";

class UiFrameCostTest : public UiTest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Register<OverlayCounter>("Test.OverlayCounter");
    }
    std::vector<std::string> DrawnPaths() {
        std::vector<std::string> paths;
        for (const auto& item : ui.DrawList().items)
            if (item.source) paths.push_back(item.source->Path());
        return paths;
    }
};

TEST_F(UiFrameCostTest, AHeadlessFrameBuildsNoDrawListAndRunsNoOverlayPass) {
    UiSystem headless;  // as the host has it with no window
    Engine::RemoveSystem(&ui);
    Engine::AddSystem(&headless);
    EXPECT_FALSE(headless.BuildsDrawList());
    Load(kCanvases);
    Frames(3);
    EXPECT_TRUE(headless.DrawList().items.empty());
    auto* counter = scene().Find("Holder/A")->GetComponent<OverlayCounter>();
    EXPECT_EQ(counter->calls, 0);

    headless.SetBuildsDrawList(true);  // a window opens
    Frames();
    EXPECT_EQ(headless.DrawList().items.size(), 5u);
    EXPECT_EQ(counter->calls, 1);
    Engine::RemoveSystem(&headless);
}

TEST_F(UiFrameCostTest, RootCanvasesDrawBySortingOrderThenSceneOrder) {
    Load(kCanvases);
    Frames();
    // Inner lays out inside A; Loose is a root, its parent canvas being off.
    const std::vector<std::string> first = {"Holder/A/Img", "Holder/A/Inner/Img", "B/Img", "Off/Loose/Img",
                                            "Top/Button"};
    EXPECT_EQ(DrawnPaths(), first);

    // Waking up again does not move a canvas behind its equals: scene order stands.
    scene().Find("Holder")->SetActive(false);
    Frames();
    EXPECT_EQ(DrawnPaths(), (std::vector<std::string>{"B/Img", "Off/Loose/Img", "Top/Button"}));
    scene().Find("Holder")->SetActive(true);
    Frames();
    EXPECT_EQ(DrawnPaths(), first);

    // Switching the outer canvas on makes Loose part of it, drawn in its place.
    scene().Find("Off")->GetComponent<Canvas>()->SetEnabled(true);
    Frames();
    EXPECT_EQ(DrawnPaths(), (std::vector<std::string>{"Holder/A/Img", "Holder/A/Inner/Img", "B/Img",
                                                      "Off/Loose/Img", "Top/Button"}));
    scene().Find("B")->GetComponent<Canvas>()->sortingOrder = 3;
    Engine::Destroy(scene().Find("Holder"));
    Frames(2);
    EXPECT_EQ(DrawnPaths(), (std::vector<std::string>{"Off/Loose/Img", "Top/Button", "B/Img"}));
}

TEST_F(UiFrameCostTest, ControlsAreTintedWhenTheyWakeUpAndNotAfterTheyGo) {
    Load(kCanvases);
    auto* button = scene().Find("Top/Button")->GetComponent<Button>();
    auto* image = scene().Find("Top/Button")->GetComponent<UiImage>();
    button->interactable = false;
    Frames();
    EXPECT_EQ(image->tint, (Color{0.5f, 0.5f, 0.5f, 0.5f}));

    button->SetEnabled(false);
    button->interactable = true;
    Frames();
    EXPECT_EQ(image->tint, (Color{0.5f, 0.5f, 0.5f, 0.5f}));  // a disabled control is left as it was
    button->SetEnabled(true);
    Frames();
    EXPECT_EQ(image->tint, button->normalColor);

    Engine::Destroy(button);
    Frames(2);
    EXPECT_TRUE(std::find(Selectable::Enabled().begin(), Selectable::Enabled().end(), button) ==
                Selectable::Enabled().end());
}

}  // namespace
