// Per-frame input state: keys, axes with their ramp, touches and the mouse.
#include "ui_test_support.h"

namespace {

using namespace Platform;

class InputTest : public UiTest::UiFixture {};

// The steps run on from each other. Ten frames give 0.5 and ten more reach 1, where the axis
// stays. Six frames without a key fall by 0.3 to 0.7. Pressing the opposite key drops that 0.7 at
// once, so one frame later the axis is -0.05 and not 0.65. With both keys held the raw value is 0
// and the axis falls back by 0.05 to 0. Releasing "a" leaves "d" held, and two frames give 0.1.
TEST_F(InputTest, HorizontalRampsFromAHeldKeyAndSnapsOnReversal) {
    struct Step {
        const char* press;    // key to press before the frames (or null)
        const char* release;  // key to release before the frames (or null)
        int frames;
        float axis;
        float raw;
    };
    // 3 units per second at 60 frames per second: 0.05 a frame.
    const Step steps[] = {
        {"right", nullptr, 10, 0.5f, 1.0f},
        {nullptr, nullptr, 10, 1.0f, 1.0f},
        {nullptr, nullptr, 5, 1.0f, 1.0f},     // held at full
        {nullptr, "right", 6, 0.7f, 0.0f},     // falls back
        {"a", nullptr, 1, -0.05f, -1.0f},      // reversal starts from 0
        {"d", nullptr, 1, 0.0f, 0.0f},         // both ways at once: no direction, falls back
        {nullptr, "a", 2, 0.1f, 1.0f},
    };
    for (const Step& s : steps) {
        if (s.press) {
            ASSERT_TRUE(Input::InjectKey(s.press, true));
        }
        if (s.release) {
            ASSERT_TRUE(Input::InjectKey(s.release, false));
        }
        Frames(s.frames);
        // The ramp adds up fractions that floats can't hold exactly, so it gets a tolerance; the
        // raw value is compared exactly.
        EXPECT_NEAR(Input::GetAxis("Horizontal"), s.axis, 1e-4f) << (s.press ? s.press : "") << (s.release ? s.release : "");
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), s.raw);
    }
}

// Down and up are edges that last one frame, while held stays true in between. Injected changes
// are read after a frame has run.
TEST_F(InputTest, KeyGoesDownIsHeldAndGoesUpInTheRightFrames) {
    Input::InjectKey("Space", true);  // names ignore case
    Frames();
    EXPECT_TRUE(Input::GetKeyDown("space"));
    EXPECT_TRUE(Input::GetKey("space"));
    Frames();
    EXPECT_FALSE(Input::GetKeyDown("space"));
    EXPECT_TRUE(Input::GetKey("space"));
    Input::InjectKey("space", false);
    Frames();
    EXPECT_TRUE(Input::GetKeyUp("space"));
    EXPECT_FALSE(Input::GetKey("space"));
    Frames();
    EXPECT_FALSE(Input::GetKeyUp("space"));
    // An unknown key name is refused through the return value, and asking for it later reads as
    // not held.
    EXPECT_FALSE(Input::InjectKey("spcae", true));
    EXPECT_FALSE(Input::GetKey("spcae"));
}

// An injected value replaces both the smoothed and the raw axis, even with an opposing key held
// for 30 frames.
TEST_F(InputTest, InjectedAxisHoldsUntilReset) {
    ASSERT_TRUE(Input::InjectAxis("Vertical", 0.5f));
    Input::InjectKey("down", true);
    Frames(30);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.5f);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.5f);
    Input::ResetAxis("Vertical");
    // No frame runs after the reset: the held "down" key shows through in the raw value at once.
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), -1.0f);
    EXPECT_FALSE(Input::InjectAxis("Vertcal", 1.0f));
    EXPECT_EQ(Input::GetAxis("Vertcal"), 0.0f);
}

TEST_F(InputTest, ControllerFeedsTheSameAxes) {
    // The vertical stick counts as 0, so the 0.8 seen on Vertical comes from the trigger alone.
    Input::SetControllerStick(0.6f, 0.05f);  // y inside the dead zone
    Input::SetControllerTriggers(0.0f, 0.8f);
    Frames();
    // The stick is not ramped: its full value is there after a single frame.
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.6f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.8f);
    Input::InjectKey("left", true);
    // At 0.05 a frame, -1 takes 20 frames, so 30 leave a margin. The input with the larger
    // magnitude wins: 1 against 0.6, not their sum of -0.4.
    Frames(30);  // the keys' ramp reaches -1, larger than the stick
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1.0f);
}

TEST_F(InputTest, TouchPhasesAcrossFrames) {
    struct Step {
        TouchPhase inject;
        Vec2 at;
        TouchPhase seen;
        Vec2 delta;
    };
    // The delta is the movement since the previous frame: from (100, 100) to (130, 90) gives (30,
    // -10), and lifting at that same point gives zero.
    const Step steps[] = {
        {TouchPhase::Began, {100, 100}, TouchPhase::Began, {0, 0}},
        {TouchPhase::Stationary, {100, 100}, TouchPhase::Stationary, {0, 0}},
        {TouchPhase::Moved, {130, 90}, TouchPhase::Moved, {30, -10}},
        {TouchPhase::Ended, {130, 90}, TouchPhase::Ended, {0, 0}},
    };
    for (const Step& s : steps) {
        Input::InjectTouch(7, s.inject, s.at);
        Frames();
        ASSERT_EQ(Input::TouchCount(), 1);
        const Touch t = Input::GetTouch(0);
        EXPECT_EQ(t.fingerId, 7);
        EXPECT_EQ(t.phase, s.seen) << TouchPhaseName(s.seen);
        EXPECT_EQ(t.deltaPosition, s.delta);
        EXPECT_EQ(t.position, s.at);
    }
    // An ended touch is still listed in the frame that reports its end, and is gone one frame
    // later.
    Frames();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, LeftMouseButtonMakesATouchAndMovesTheMouseAxes) {
    // The mouse is placed a frame before the press, so the jump to (200, 200) is over when the
    // touch begins.
    Input::InjectMousePosition({200, 200});
    Frames();
    Input::InjectMouseButton(0, true);
    Frames();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetTouch(0).simulated);
    Input::InjectMousePosition({220, 190});
    Input::InjectScroll({0, 2});
    Frames();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(20, -10));
    // The mouse axes are the pixel movement times 0.1: 20 gives 2 and -10 gives -1. The wheel axis
    // scales 2 to 0.2 in the same way, while MouseScrollDelta keeps the unscaled 2.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 2.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.2f);
    EXPECT_EQ(Input::MouseScrollDelta().y, 2.0f);
    Input::InjectMouseButton(0, false);
    Frames();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // The mouse did not move in the release frame, so the axis is back at 0 without any ramp.
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    Frames();
    EXPECT_EQ(Input::TouchCount(), 0);
}

}  // namespace
