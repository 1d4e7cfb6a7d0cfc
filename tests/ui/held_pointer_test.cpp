// A hold-to-drive button lets go whenever the pointer that holds it is taken
// away: a full-screen advert covers the game, or the finger is gone.
#include <functional>

#include "ui_test_support.h"

namespace {

using namespace Platform;

// The pedal is 200 units square and sits at the canvas centre, so at 1280x720 it covers x 540 to
// 740 and y 260 to 460. Presses and releases are wired to counters on two separate objects, so
// neither can hide in the other's count.
const char* kScene = R"({"objects": [
  {"name": "Down", "components": [{"type": "Test.Counter"}]},
  {"name": "Up", "components": [{"type": "Test.Counter"}]},
  {"name": "Canvas", "components": [{"type": "Platform.UI.Canvas"}], "children": [
    {"name": "Pedal", "components": [
       {"type": "Platform.UI.RectTransform", "fields": {"sizeDelta": [200, 200]}},
       {"type": "Platform.UI.Image"},
       {"type": "Platform.UI.PointerEvents", "fields": {
          "onPointerDown": [{"target": "Down", "component": "Test.Counter", "operation": "Hit"}],
          "onPointerUp": [{"target": "Up", "component": "Test.Counter", "operation": "Hit"}]}}]}]}]})";

class HeldPointerTest : public UiTest::UiFixture {
protected:
    // Blocking is set through a static call and not through the fixture, so it is lifted here
    // whichever way the test ended.
    void TearDown() override {
        Input::SetBlocked(false);
        UiFixture::TearDown();
    }
    int Count(const char* path) { return Get<UiTest::Counter>(path).hits; }
    const Vec2 centre{640, 360};
};

TEST_F(HeldPointerTest, APedalLetsGoWhenItsPointerIsTakenAway) {
    struct Case {
        const char* name;
        std::function<void()> press;
        std::function<void()> takeAway;  // runs between frames; the game is covered meanwhile if `cover`
        bool cover;
    };
    // A local copy, so the lambdas capture the point by value and need no `this`.
    const Vec2 c = centre;
    // In the third case nothing is released at all, so only the cover itself can take the pointer
    // away. In the last there is no cover, and the touch vanishes without an Ended phase.
    const Case cases[] = {
        {"mouse released under an advert", [c] { Input::InjectMousePosition(c); Input::InjectMouseButton(0, true); },
         [] { Input::InjectMouseButton(0, false); }, true},
        {"finger lifted under an advert", [c] { Input::InjectTouch(2, TouchPhase::Began, c); },
         [c] { Input::InjectTouch(2, TouchPhase::Ended, c); }, true},
        {"mouse still held under an advert", [c] { Input::InjectMousePosition(c); Input::InjectMouseButton(0, true); },
         [] {}, true},
        {"finger gone without an end", [c] { Input::InjectTouch(2, TouchPhase::Began, c); },
         [] { Input::Reset(); }, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Input::Reset();
        EventSystem::Reset();
        Load(kScene);
        Frames();
        k.press();
        Frames();
        ASSERT_EQ(Count("Down"), 1);
        ASSERT_EQ(Count("Up"), 0);
        // Blocked before the pointer is taken away, so a release injected under the cover arrives
        // while input is already blocked.
        Input::SetBlocked(k.cover);
        k.takeAway();
        Frames(2);
        Input::SetBlocked(false);
        Frames(2);
        // Checked only after the cover has lifted, so the single release may come during the
        // covered frames or just after them.
        EXPECT_EQ(Count("Up"), 1);
        EXPECT_EQ(Count("Down"), 1);
        // Where the mouse button was still held, this is when it really goes; the pedal has
        // already let go and must not do so again.
        Input::Reset();
        Frames();
        EXPECT_EQ(Count("Up"), 1) << "let go twice";
    }
}

}  // namespace
