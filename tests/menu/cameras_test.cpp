// The garage cameras: clamps of pitch, radius and distance, yaw wrapping, the
// idle spin, pinch zoom, the arrow switcher's ends and the free-look inputs.
#include "menu/arrow_camera_move.h"
#include "menu/camera_drag.h"
#include "menu/camera_move.h"
#include "menu/object_rotation.h"
#include "menu/orbit_camera.h"
#include "menu_harness.h"
#include "platform/camera/free_look_cam.h"
#include "platform/input/input.h"
#include "platform/render/components/camera.h"
#include "platform/ui/button.h"

using namespace Platform;
using namespace TorvikGame::Menu;

namespace {

class Cameras : public MenuTest::MenuHarness {
protected:
    // The frame runs even for 0 notches, so each case that calls this passes through the same
    // number of frames.
    static void Scroll(float notches) {
        Input::InjectScroll(Vec2(0, notches));
        Frames(1);
    }
};

// The car stands at the origin, so the length of a camera's position is its distance from the car.
constexpr const char* kTarget = R"({"name":"Car","position":[0,0,0]})";

TEST_F(Cameras, CameraDragClampsPitchAndRadiusAndWrapsYaw) {
    Run(Build(std::string(kTarget) + R"(,{"name":"Cam","components":[{"type":"Platform.Camera"},
        {"type":"TorvikGame.Menu.CameraDrag","fields":{"_carTransform":"Car"}}]})"));
    auto& drag = Get<CameraDrag>("Cam");
    // A direction x of 1 stands for half a turn against the yaw: 10/180 takes yaw 0 to -10, which
    // wraps to 350. Pitch runs from -60 to 0, with negative values above the car, and a positive
    // scroll brings the camera nearer.
    struct Case {
        float yaw, pitch, radius;  // before
        Vec3 direction;
        float scroll;
        float yawAfter, pitchAfter, radiusAfter;
    } cases[] = {
        {365 + 0, -10, 5, {0, 0, 0}, 0, 5, -10, 5},        // one step round
        {0, -10, 5, {10.0f / 180, 0, 0}, 0, 350, -10, 5},  // -10 becomes 350
        {90, -10, 5, {0, -1, 0}, 0, 90, 0, 5},             // pitch stops level with the car
        {90, -10, 5, {0, 1, 0}, 0, 90, -60, 5},            // ... and 60 degrees above it
        {90, -10, 5, {0, 0, 0}, 30, 90, -10, 1},           // the radius stops at 1
        {90, -10, 5, {0, 0, 0}, -30, 90, -10, 10},         // ... and at 10
    };
    for (const auto& c : cases) {
        // The angles and radius are set directly, so no case depends on where the one before it
        // ended.
        drag._xAngle = c.yaw;
        drag._yAngle = c.pitch;
        drag._radius = c.radius;
        // The scroll comes before Rotate, because the position checked below must already reflect
        // the new radius.
        Scroll(c.scroll);
        drag.Rotate(c.direction);
        EXPECT_NEAR(drag._xAngle, c.yawAfter, 1e-3);
        EXPECT_NEAR(drag._yAngle, c.pitchAfter, 1e-3);
        EXPECT_NEAR(drag._radius, c.radiusAfter, 1e-3);
        const Vec3 p = Find("Cam")->GetTransform().Position();
        EXPECT_NEAR(glm::length(p), c.radiusAfter, 1e-3) << "the camera stands on its sphere";
        // At pitch 0 the height is zero only up to rounding, hence the small margin.
        EXPECT_GE(p.y, -1e-3) << "never below the car";
    }
}

// The button's anchors span the whole canvas, so both the press and the end of the drag lie over
// the interface.
TEST_F(Cameras, ADragOverTheInterfaceMovesNothing) {
    Run(Build(std::string(kTarget) + R"(,{"name":"Cam","position":[0,2,6],"components":[{"type":"Platform.Camera"},
        {"type":"TorvikGame.Menu.CameraDrag","fields":{"_carTransform":"Car"}}]},
        {"name":"Canvas","components":[{"type":"Platform.UI.Canvas"}],"children":[{"name":"Button","components":[
          {"type":"Platform.UI.RectTransform","fields":{"anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]}},
          {"type":"Platform.UI.Image"},{"type":"Platform.UI.Button"}]}]})"));
    const Vec3 before = Find("Cam")->GetTransform().Position();
    // The pointer is placed before the button goes down, so the press itself starts over the
    // interface.
    Input::InjectMousePosition(Vec2(100, 100));
    Input::InjectMouseButton(0, true);
    Frames(1);
    Input::InjectMousePosition(Vec2(600, 300));
    Frames(2);
    Input::InjectMouseButton(0, false);
    Frames(1);
    // Compared exactly: a drag that is ignored must not shift the camera even slightly.
    EXPECT_EQ(Find("Cam")->GetTransform().Position(), before);
}

TEST_F(Cameras, TheTurntableSpinsWhenIdleAndTurnsHalfRoundForAScreenWideDrag) {
    Run(Build(R"({"name":"Cam","components":[{"type":"Platform.Camera"}]},
        {"name":"Stand","components":[{"type":"TorvikGame.Menu.ObjectRotation","fields":{"_camera":"Cam"}}]})"));
    auto yaw = [] { return Find("Stand")->GetTransform().EulerAngles().y; };
    const float start = yaw();
    Seconds(1);
    // The idle spin is 5 degrees a second; the margin allows for the time step of the frames.
    EXPECT_NEAR(yaw() - start, 5.0f, 0.2f);
    const Vec2 screen = Camera::ScreenSize();
    Input::InjectMousePosition(Vec2(0, screen.y / 2));
    Input::InjectMouseButton(0, true);
    Frames(1);
    // Read after the frame of the press, so the idle turn before it does not count towards the
    // drag.
    const Quat held = Find("Stand")->GetTransform().Rotation();
    Input::InjectMousePosition(Vec2(screen.x, screen.y / 2));
    Frames(1);
    const Quat after = Find("Stand")->GetTransform().Rotation();
    Input::InjectMouseButton(0, false);
    // The angle of the rotation between the two poses is used instead of a difference of yaws,
    // which could jump where Euler angles wrap.
    const float turned = glm::degrees(glm::angle(glm::inverse(held) * after));
    EXPECT_NEAR(turned, 180.0f, 0.5f);
}

TEST_F(Cameras, CameraMoveClampsPitchPinchesAndFreezes) {
    // Covers both sides of the range and more than a full turn each way: 5 must rise to at least
    // 10, and 95 must fall to at most 80.
    for (float a : {-370.0f, 5.0f, 45.0f, 95.0f, 370.0f}) {
        const float clamped = CameraMove::ClampAngle(a, 10, 80);
        EXPECT_GE(clamped, 10);
        EXPECT_LE(clamped, 80);
    }
    // A whole turn is taken out before the limits apply: -365 + 360 = -5, which lies within -90 to
    // 90. Clamping first would give -90.
    EXPECT_EQ(CameraMove::ClampAngle(-365, -90, 90), -5);
    EXPECT_EQ(CameraMove::ClampAngle(45, 10, 80), 45);

    Run(Build(std::string(kTarget) + R"(,{"name":"Orbit","position":[0,1,-3],"components":[{"type":"Platform.Camera"},
        {"type":"CameraMove","fields":{"target":"Car","isGarage":true,"distance":3,"minDistance":1,"maxDistance":8,
         "pinchSpeed":1}}]})"));
    auto& cm = Get<CameraMove>("Orbit");
    // Lets the camera reach its resting place, since the position is compared exactly after the
    // drag.
    Seconds(0.5);
    const Vec3 still = Find("Orbit")->GetTransform().Position();
    Input::InjectTouch(1, TouchPhase::Began, Vec2(100, 100));
    Frames(1);
    Input::InjectTouch(1, TouchPhase::Moved, Vec2(300, 100));
    Frames(1);
    EXPECT_EQ(Find("Orbit")->GetTransform().Position(), still) << "without canDrag nothing moves";
    // The finger is lifted before dragging is allowed, so this touch cannot carry over into the
    // checks that follow.
    Input::InjectTouch(1, TouchPhase::Ended, Vec2(300, 100));
    Frames(1);

    cm.canDrag = true;
    Frames(1);
    EXPECT_GE(cm.Y(), 10.0f) << "a pitch below the limit is clamped";
    // Two fingers moving apart: the distance grows; closing them shrinks it.
    Input::InjectTouch(1, TouchPhase::Began, Vec2(600, 300));
    Input::InjectTouch(2, TouchPhase::Began, Vec2(700, 300));
    Frames(1);
    // Read once both fingers are down, 100 pixels apart. The moves below widen the gap to 180 and
    // then close it to 60.
    const float d0 = cm.distance;
    Input::InjectTouch(1, TouchPhase::Moved, Vec2(560, 300));
    Input::InjectTouch(2, TouchPhase::Moved, Vec2(740, 300));
    Frames(1);
    const float d1 = cm.distance;
    EXPECT_GT(d1, d0);
    Input::InjectTouch(1, TouchPhase::Moved, Vec2(620, 300));
    Input::InjectTouch(2, TouchPhase::Moved, Vec2(680, 300));
    Frames(1);
    // Compared with the widened distance d1, since the fingers close from there and not from the
    // start.
    EXPECT_LT(cm.distance, d1);
    Input::InjectTouch(1, TouchPhase::Ended, Vec2(620, 300));
    Input::InjectTouch(2, TouchPhase::Ended, Vec2(680, 300));
    Frames(1);

    // Speed 0: the camera never moves towards where it should be.
    cm.cameraSpeed = 0;
    const Vec3 frozen = Find("Orbit")->GetTransform().Position();
    // The scroll asks for another distance, so the camera would have somewhere to go if its speed
    // were not 0.
    Scroll(-5);
    Frames(2);
    EXPECT_EQ(Find("Orbit")->GetTransform().Position(), frozen);
}

TEST_F(Cameras, TheArrowsStopAtBothEndsOfTheCameraList) {
    Run(Build(R"({"name":"C0"},{"name":"C1","active":false},{"name":"C2","active":false},
        {"name":"Left","components":[{"type":"Platform.UI.Button"}]},{"name":"Right","components":[{"type":"Platform.UI.Button"}]},
        {"name":"Switch","components":[{"type":"ArrowCameraMove","fields":{"Cameras":["C0","C1","C2"],
          "LeftArrow":"Left","RightArrow":"Right"}}]})"));
    auto& sw = Get<ArrowCameraMove>("Switch");
    auto left = [] { return Get<Button>("Left").interactable; };
    auto right = [] { return Get<Button>("Right").interactable; };
    // Checked before any move: the switcher must set the arrows for its starting camera by itself.
    EXPECT_FALSE(left());
    EXPECT_TRUE(right());
    // The first step goes left from camera 0 and the fourth goes right from camera 2; both must
    // leave the index and the arrows as they were.
    struct Step {
        bool toRight;
        int camera;
        bool left, right;
    } steps[] = {{false, 0, false, true}, {true, 1, true, true}, {true, 2, true, false},
                 {true, 2, true, false},  {false, 1, true, true}, {false, 0, false, true}};
    // The methods are called directly, not through the buttons, so the ends are tested even when
    // the arrow there cannot be pressed.
    for (const auto& s : steps) {
        if (s.toRight) sw.MoveRight();
        else sw.MoveLeft();
        EXPECT_EQ(sw.CameraIndex(), s.camera);
        EXPECT_EQ(left(), s.left);
        EXPECT_EQ(right(), s.right);
        // Exactly one camera object may be active after each step, the one at the index.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Find("C" + std::to_string(i))->activeSelf(), i == s.camera) << "camera " << i;
    }
}

TEST_F(Cameras, TheFreeLookRigKeepsARestingFingersInputUntilItLifts) {
    Run(Build(std::string(kTarget) + R"(,{"name":"Rig","components":[{"type":"Platform.Camera"},
        {"type":"Platform.FreeLookCam","fields":{"lookAt":"Car"}},{"type":"TorvikGame.Menu.OrbitCamera"}]})"));
    auto& rig = Get<FreeLookCam>("Rig");
    // The orbit camera needs a frame to clear the rig's axis name, which would otherwise feed the
    // axis as well.
    Frames(1);
    EXPECT_TRUE(rig.xAxis.inputAxisName.empty()) << "the rig takes input only from the orbit camera";
    Input::InjectTouch(0, TouchPhase::Began, Vec2(400, 300));
    Frames(1);
    Input::InjectTouch(0, TouchPhase::Moved, Vec2(500, 300));
    Frames(1);
    // The finger moved 100 pixels and the input is that distance divided by 50, so 2.
    EXPECT_NEAR(rig.xAxis.inputValue, 100.0f / 50, 1e-4);
    // Kept to show that the rig goes on turning while the finger does not move.
    const float yaw = rig.xAxis.value;
    Frames(3);  // the finger rests: the last input keeps turning the rig
    EXPECT_NEAR(rig.xAxis.inputValue, 2.0f, 1e-4);
    EXPECT_NE(rig.xAxis.value, yaw);
    Input::InjectTouch(0, TouchPhase::Ended, Vec2(500, 300));
    Frames(2);
    // Lifting the finger must clear both axes, or the rig would keep turning with the last input.
    EXPECT_EQ(rig.xAxis.inputValue, 0.0f);
    EXPECT_EQ(rig.yAxis.inputValue, 0.0f);
    // The camera circles the target at the rig's radius.
    EXPECT_NEAR(glm::length(Find("Rig")->GetTransform().Position() - rig.Target()), rig.radius, 1e-3);
}

}  // namespace
