// Clicks on a button inside a canvas group: what lets a player click, and the
// reason a scripted click gives when a player could not.
#include <functional>

#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "ui_test_support.h"

namespace {

using namespace Platform;

// Label fills Play and carries a Text, so a click in the middle meets the label and has to find
// its way up to the button. Cover comes after Group under the canvas, so once active it lies on
// top of Play. It has an image but no button.
const char* kScene = R"({"objects": [
  {"name": "Counter", "components": [{"type": "Test.Counter"}]},
  {"name": "Canvas", "components": [{"type": "Platform.UI.Canvas"}], "children": [
    {"name": "Group", "components": [
       {"type": "Platform.UI.RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
       {"type": "Platform.UI.CanvasGroup"}],
     "children": [
       {"name": "Play", "components": [
          {"type": "Platform.UI.RectTransform", "fields": {"sizeDelta": [200, 80]}},
          {"type": "Platform.UI.Image", "fields": {"sprite": "button"}},
          {"type": "Platform.UI.Button", "fields": {"onClick": [
             {"target": "Counter", "component": "Test.Counter", "operation": "Hit"}]}}],
        "children": [
          {"name": "Label", "components": [
             {"type": "Platform.UI.RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
             {"type": "Platform.UI.Text", "fields": {"text": "Play"}}]}]}]},
    {"name": "Cover", "active": false, "components": [
       {"type": "Platform.UI.RectTransform", "fields": {"sizeDelta": [400, 400]}},
       {"type": "Platform.UI.Image"}]}]}]})";

class ClickTest : public UiTest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Load(kScene);
        Frames();
    }
    // Looks the counter up on each call, so the number belongs to the scene loaded last, even
    // after a test loads kScene again.
    int Hits() { return Get<UiTest::Counter>("Counter").hits; }
    // The middle of Play. The point (10, 10) used below as a miss lies far outside its 200 by 80
    // rectangle.
    const Vec2 centre{640, 360};
};

TEST_F(ClickTest, MouseClickOnTheLabelReachesTheButtonOnce) {
    MouseClick(centre);
    EXPECT_EQ(Hits(), 1);
    // The count is a running total, so an unchanged 1 means that the miss added nothing.
    MouseClick({10, 10});  // beside it
    EXPECT_EQ(Hits(), 1);
}

TEST_F(ClickTest, PressHereReleaseElsewhereIsNoClick) {
    Input::InjectMousePosition(centre);
    Input::InjectMouseButton(0, true);
    // Lets the press be handled while the pointer is still on Play; only then does the release
    // happen in another place.
    Frames();
    Input::InjectMousePosition({10, 10});
    Input::InjectMouseButton(0, false);
    Frames();
    EXPECT_EQ(Hits(), 0);
}

TEST_F(ClickTest, ScriptedClickIsRefusedWhenAPlayerCouldNotClick) {
    struct Case {
        // Shown by SCOPED_TRACE when a case fails.
        const char* name;
        std::function<void(Scene&)> setup;
        const char* path;
        bool clicks;
        const char* reason;  // part of the reason when refused
    };
    // Each refusal must name the object at fault, which may be a parent: the group cases ask for
    // Play but expect 'Canvas/Group' in the reason. In the last case Cover is inactive as well,
    // yet the reason must mention the missing button.
    const Case cases[] = {
        {"plain", [](Scene&) {}, "Canvas/Group/Play", true, ""},
        {"group lets rays through", [](Scene& s) { s.Find("Canvas/Group")->GetComponent<CanvasGroup>()->blocksRaycasts = false; },
         "Canvas/Group/Play", false, "blocked by canvas group 'Canvas/Group'"},
        {"group not interactable", [](Scene& s) { s.Find("Canvas/Group")->GetComponent<CanvasGroup>()->interactable = false; },
         "Canvas/Group/Play", false, "canvas group 'Canvas/Group' is not interactable"},
        {"button not interactable", [](Scene& s) { s.Find("Canvas/Group/Play")->GetComponent<Button>()->interactable = false; },
         "Canvas/Group/Play", false, "'Canvas/Group/Play' is not interactable"},
        {"parent inactive", [](Scene& s) { s.Find("Canvas/Group")->SetActive(false); },
         "Canvas/Group/Play", false, "inactive ('Canvas/Group' is inactive)"},
        {"covered", [](Scene& s) { s.Find("Canvas/Cover")->SetActive(true); },
         "Canvas/Group/Play", false, "covered by 'Canvas/Cover'"},
        {"cover lets rays through", [](Scene& s) {
             // Cover is visible here but its image takes no rays, so the click goes through to
             // Play.
             s.Find("Canvas/Cover")->SetActive(true);
             s.Find("Canvas/Cover")->GetComponent<Graphic>()->raycastTarget = false;
         }, "Canvas/Group/Play", true, ""},
        {"no such object", [](Scene&) {}, "Canvas/Nope", false, "no object at 'Canvas/Nope'"},
        {"not a control", [](Scene&) {}, "Canvas/Cover", false, "has no button"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene for each case undoes the previous setup and starts the counter again,
        // which is why exactly 0 or 1 is expected below.
        Load(kScene);
        Frames();
        // No frame runs between the setup and the click, so ClickPath has to judge the scene as it
        // is now, not as the last frame left it.
        c.setup(scene());
        std::string why;
        EXPECT_EQ(EventSystem::ClickPath(scene(), c.path, why), c.clicks) << why;
        // A refusal must also leave the button's event unfired, not just return false.
        EXPECT_EQ(Hits(), c.clicks ? 1 : 0);
        if (!c.clicks) {
            EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        }
    }
}

// Puts one obstacle at a time in the way of a real mouse click and removes it before the next, so
// each zero has a single cause.
TEST_F(ClickTest, PlayerClicksFollowTheSameRules) {
    // Not interactable: the click lands on the button and is ignored.
    Get<Button>("Canvas/Group/Play").interactable = false;
    MouseClick(centre);
    EXPECT_EQ(Hits(), 0);
    // A group that is not interactable holds the click back too.
    Get<Button>("Canvas/Group/Play").interactable = true;
    Get<CanvasGroup>("Canvas/Group").interactable = false;
    MouseClick(centre);
    EXPECT_EQ(Hits(), 0);
    Get<CanvasGroup>("Canvas/Group").interactable = true;
    scene().Find("Canvas/Cover")->SetActive(true);
    MouseClick(centre);
    EXPECT_EQ(Hits(), 0);
    scene().Find("Canvas/Cover")->SetActive(false);
    // The same click with nothing in the way. A total of 1 also shows that none of the three
    // held-back clicks was merely delayed.
    MouseClick(centre);
    EXPECT_EQ(Hits(), 1);
}

TEST_F(ClickTest, TouchTapClicksAndReportsPointerOverUi) {
    Input::InjectTouch(3, TouchPhase::Began, centre);
    // The finger is still down after this frame, so it can be asked about by its id, 3.
    Frames();
    EXPECT_TRUE(EventSystem::IsPointerOverUI(3));
    EXPECT_FALSE(EventSystem::IsPointerOverUI(4));  // no such finger
    Input::InjectTouch(3, TouchPhase::Ended, centre);
    Frames();
    EXPECT_EQ(Hits(), 1);
}

TEST_F(ClickTest, PointerOverUiHonoursRayBlocking) {
    Input::InjectMousePosition(centre);
    Frames();
    EXPECT_TRUE(EventSystem::IsPointerOverUI());
    // No frame follows this change, so the answer must come from the group's current state and not
    // from a hit remembered from the last frame.
    Get<CanvasGroup>("Canvas/Group").blocksRaycasts = false;
    EXPECT_FALSE(EventSystem::IsPointerOverUI());
    Input::InjectMousePosition({10, 10});
    Frames();
    // The group blocks rays again and stretches over the whole canvas, but it has no graphic of
    // its own. At (10, 10) there is nothing to hit, so the pointer is still not over the UI.
    Get<CanvasGroup>("Canvas/Group").blocksRaycasts = true;
    EXPECT_FALSE(EventSystem::IsPointerOverUI());
}

}  // namespace
