// Value controls: a change fires its event once, the same value does not.
#include "platform/ui/dropdown.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "ui_test_support.h"

namespace {

using namespace Platform;

// Behind sits 60 units below Quality, close enough for the open list to cover it. Xp is 400 wide
// for the values 0 to 10, so one step is 40 units. A starts on and B off in one toggle group.
const char* kScene = R"({"objects": [
  {"name": "Counter", "components": [{"type": "Test.Counter"}]},
  {"name": "Canvas", "components": [{"type": "Platform.UI.Canvas"}], "children": [
    {"name": "Quality", "components": [
       {"type": "Platform.UI.RectTransform", "fields": {"anchoredPosition": [0, 200], "sizeDelta": [300, 40]}},
       {"type": "Platform.UI.Image"},
       {"type": "Platform.UI.Dropdown", "fields": {"options": ["Low", "Medium", "High"], "value": 1,
          "captionText": "Canvas/Quality/Caption",
          "onValueChanged": [{"target": "Counter", "component": "Test.Counter", "operation": "Got"}]}}],
     "children": [{"name": "Caption", "components": [
       {"type": "Platform.UI.RectTransform"}, {"type": "Platform.UI.Text", "fields": {"raycastTarget": false}}]}]},
    {"name": "Behind", "components": [
       {"type": "Platform.UI.RectTransform", "fields": {"anchoredPosition": [0, 140], "sizeDelta": [300, 40]}},
       {"type": "Platform.UI.Image"},
       {"type": "Platform.UI.Button", "fields": {"onClick": [
          {"target": "Counter", "component": "Test.Counter", "operation": "Hit"}]}}]},
    {"name": "Xp", "components": [
       {"type": "Platform.UI.RectTransform", "fields": {"anchoredPosition": [0, -200], "sizeDelta": [400, 20]}},
       {"type": "Platform.UI.Image"},
       {"type": "Platform.UI.Slider", "fields": {"minValue": 0, "maxValue": 10, "wholeNumbers": true, "value": 3,
          "fillRect": "Canvas/Xp/Fill"}}],
     "children": [{"name": "Fill", "components": [{"type": "Platform.UI.RectTransform"}]}]},
    {"name": "Group", "components": [{"type": "Platform.UI.ToggleGroup"}]},
    {"name": "A", "components": [{"type": "Platform.UI.Toggle", "fields": {"isOn": true, "group": "Canvas/Group"}}]},
    {"name": "B", "components": [{"type": "Platform.UI.Toggle", "fields": {"isOn": false, "group": "Canvas/Group"}}]}
  ]}]})";

class ControlsTest : public UiTest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Load(kScene);
        Frames();
    }
    // The dropdown's Got and Behind's Hit both add to the same `hits`; `lastInt` holds the value
    // that Got received. A test using both controls must keep count of which one fired.
    UiTest::Counter& counter() { return Get<UiTest::Counter>("Counter"); }
};

TEST_F(ControlsTest, DropdownChangeFiresOnceAndNotForTheSameValue) {
    Dropdown& d = Get<Dropdown>("Canvas/Quality");
    EXPECT_EQ(Get<Text>("Canvas/Quality/Caption").text, "Medium");  // shown at creation, silently
    EXPECT_EQ(counter().hits, 0);
    // Quality starts at 1, so this is a real change.
    d.SetValue(2);
    EXPECT_EQ(counter().hits, 1);
    EXPECT_EQ(counter().lastInt, 2);
    d.SetValue(2);
    EXPECT_EQ(counter().hits, 1);
    d.SetValue(99);  // clamped to the last option: same value
    EXPECT_EQ(counter().hits, 1);
    // Skips the event but not the display: the caption must still follow to "Low".
    d.SetValueWithoutNotify(0);
    EXPECT_EQ(counter().hits, 1);
    EXPECT_EQ(Get<Text>("Canvas/Quality/Caption").text, "Low");
}

TEST_F(ControlsTest, DropdownListIsChosenFromAndCoversWhatIsBehind) {
    std::string why;
    // Clicking the control only opens its list. The single hit counted further down comes from
    // choosing an item, so neither opening the list nor the refused click on Behind may fire
    // anything.
    ASSERT_TRUE(EventSystem::ClickPath(scene(), "Canvas/Quality", why)) << why;
    ASSERT_TRUE(Get<Dropdown>("Canvas/Quality").IsExpanded());
    // The open list lies over the button below the control.
    EXPECT_FALSE(EventSystem::ClickPath(scene(), "Canvas/Behind", why));
    EXPECT_NE(why.find("covered by the open list of 'Canvas/Quality'"), std::string::npos) << why;
    // Index 0 is "Low", a change from the initial 1.
    ASSERT_TRUE(EventSystem::ChooseDropdownItem(scene(), "Canvas/Quality", 0, why)) << why;
    EXPECT_FALSE(Get<Dropdown>("Canvas/Quality").IsExpanded());
    EXPECT_EQ(counter().lastInt, 0);
    EXPECT_EQ(counter().hits, 1);
    // Choosing the value it already has fires nothing.
    ASSERT_TRUE(EventSystem::ClickPath(scene(), "Canvas/Quality", why));
    ASSERT_TRUE(EventSystem::ChooseDropdownItem(scene(), "Canvas/Quality", 0, why));
    EXPECT_EQ(counter().hits, 1);
    // The choice just above closed the list although the value stayed the same, so there is
    // nothing left to choose from.
    EXPECT_FALSE(EventSystem::ChooseDropdownItem(scene(), "Canvas/Quality", 0, why));
    EXPECT_NE(why.find("list closed"), std::string::npos);
}

TEST_F(ControlsTest, PressBesideAnOpenListOnlyClosesIt) {
    std::string why;
    ASSERT_TRUE(EventSystem::ClickPath(scene(), "Canvas/Quality", why));
    // Mouse y grows upwards, so 10 is near the bottom edge.
    MouseClick({640, 10});  // far below, on nothing
    EXPECT_FALSE(Get<Dropdown>("Canvas/Quality").IsExpanded());
    ASSERT_TRUE(EventSystem::ClickPath(scene(), "Canvas/Behind", why)) << why;
    // This one hit is Behind's own click: closing the list chose nothing, and the list no longer
    // covers the button.
    EXPECT_EQ(counter().hits, 1);
}

TEST_F(ControlsTest, SliderClampsRoundsAndFiresOnce) {
    Slider& s = Get<Slider>("Canvas/Xp");
    int changes = 0;
    float last = -1;
    // The scene gives this slider no listener, so the count comes from this one alone.
    s.onValueChanged.AddListener([&](float v) {
        ++changes;
        last = v;
    });
    struct Case {
        float set;
        float value;
        int changes;
    };
    // `changes` is a running total, so the order of the cases matters. From 3, setting 3 changes
    // nothing; 7.4 rounds to 7 and fires; 7.2 rounds to the same 7 and stays silent; 25 is clamped
    // to 10 and -4 to 0, each firing once.
    const Case cases[] = {{3.0f, 3, 0}, {7.4f, 7, 1}, {7.2f, 7, 1}, {25, 10, 2}, {-4, 0, 3}};
    for (const Case& c : cases) {
        s.SetValue(c.set);
        EXPECT_EQ(s.Value(), c.value) << c.set;
        EXPECT_EQ(changes, c.changes) << c.set;
    }
    EXPECT_EQ(last, 0);
    s.SetValue(5);
    // The fill's right anchor is the value's share of the range, 5 / 10, and is up to date without
    // a frame in between.
    EXPECT_FLOAT_EQ(Get<RectTransform>("Canvas/Xp/Fill").anchorMax.x, 0.5f);
    // Dragging from the left end to three quarters.
    Input::InjectMousePosition({440, 160});
    // The slider is centred on x 640, so it runs from 440 to 840; y 160 is 200 below the middle at
    // 360. The press alone already moves the value from 5 to 0.
    Input::InjectMouseButton(0, true);
    Frames();
    EXPECT_EQ(s.Value(), 0);
    // The button is still held, so this move is a drag: (740 - 440) / 400 of the range 10 is 7.5.
    Input::InjectMousePosition({740, 160});
    Frames();
    EXPECT_EQ(s.Value(), 8);  // 7.5 rounds up
    Input::InjectMouseButton(0, false);
    Frames();
}

TEST_F(ControlsTest, TogglesOfAGroupAreExclusive) {
    Toggle& a = Get<Toggle>("Canvas/A");
    Toggle& b = Get<Toggle>("Canvas/B");
    int aChanges = 0;
    // Listens to A while only B is set, so a call here means that the group switched A off and
    // that A reported it.
    a.onValueChanged.AddListener([&](bool) { ++aChanges; });
    b.SetIsOn(true);
    EXPECT_FALSE(a.IsOn());
    EXPECT_EQ(aChanges, 1);
    // B is already on, so A must not be told a second time.
    b.SetIsOn(true);
    EXPECT_EQ(aChanges, 1);
}

}  // namespace
