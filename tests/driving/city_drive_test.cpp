// Driving the real City frame by frame with the keys, a controller and the
// on-screen controls: the car moves, turns, reverses and stops; the cameras
// follow and switch.
#include <cmath>

#include "driving/camera_switch.h"
#include "driving/custom_input_system.h"
#include "driving/smooth_follow.h"
#include "platform/input/input.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/components/camera.h"
#include "platform/ui/text.h"
#include "platform/vehicle/camera_manager.h"
#include "platform/vehicle/vehicle_controller.h"
#include "support/game_harness.h"

using namespace Platform;
using TorvikGame::Game::CustomInputSystem;

namespace {

class CityDrive : public TestSupport::GameHarness {
protected:
    std::string AdSettings() const override { return "seed=7,fill=0,latency=0.2"; }
    void SetUp() override {
        GameHarness::SetUp();
        PlayerPrefs::SetString("CurrentScene", "City");
        Open("City");
        Frames(2);
        ASSERT_NE(Car(), nullptr);
        start = CarT().Position();
        forward = CarT().Forward();
    }
    void TearDown() override {
        Input::ResetInjectedAxes();
        Input::Reset();
        GameHarness::TearDown();
    }
    VehicleController* Car() { return Scene().FindObjectOfType<VehicleController>(); }
    Transform& CarT() { return Car()->transform(); }
    CustomInputSystem* Driver() { return Find("Driver")->GetComponent<CustomInputSystem>(); }
    float Along() { return glm::dot(CarT().Position() - start, forward); }
    float Speed() { return Car()->GetComponent<RigidBody>()->speed(); }
    Vec3 start, forward;
};

float Heading(const Transform& t) { return glm::degrees(std::atan2(t.Forward().x, t.Forward().z)); }

}  // namespace

TEST_F(CityDrive, TheKeysDriveForwardTurnReverseAndStop) {
    Input::InjectKey("up", true);
    Seconds(3);
    Input::InjectKey("up", false);
    const float ahead = Along();
    EXPECT_GT(ahead, 5.0f);
    EXPECT_GT(Car()->SpeedKmh(), 10.0f);
    // The down key is the service brake: to a stop, then it reverses while held.
    Input::InjectKey("down", true);
    int frames = 0;
    while (Car()->SpeedKmh() > 0.5f && frames < 180) {
        Frames(1);
        ++frames;
    }
    EXPECT_LT(frames, 180) << "stopped by the down key";
    EXPECT_FALSE(Car()->handbrakeInput());
    const Vec3 stopped = CarT().Position();
    Seconds(1.5);
    EXPECT_LT(glm::dot(CarT().Position() - stopped, forward), -0.5f) << "backwards once stopped";
    EXPECT_EQ(Car()->Gear(), -1);
    Input::InjectKey("down", false);
    Input::InjectKey("space", true);
    Seconds(2);
    Input::InjectKey("space", false);
    EXPECT_LT(Speed(), 0.3f);
    // Turn right while creeping forward.
    const float h0 = Heading(CarT());
    Input::InjectKey("up", true);
    Input::InjectKey("right", true);
    Seconds(1.5);
    Input::InjectKey("right", false);
    Input::InjectKey("up", false);
    EXPECT_GT(SmoothFollow::ShortestDelta(h0, Heading(CarT())), 10.0f);
    Input::InjectKey("space", true);
    Seconds(3);
    Input::InjectKey("space", false);
    // R engages reverse: the forward key now drives backwards.
    const Vec3 before = CarT().Position();
    const Vec3 fwd = CarT().Forward();
    Input::InjectKey("r", true);
    Frames(1);
    Input::InjectKey("r", false);
    EXPECT_TRUE(Driver()->reversing);
    EXPECT_EQ(Find("DriveCanvas/Gear/Label")->GetComponent<Text>()->text, "R");
    Input::InjectKey("up", true);
    Seconds(2.5);
    Input::InjectKey("up", false);
    EXPECT_LT(glm::dot(CarT().Position() - before, fwd), -1.0f);
    EXPECT_EQ(Car()->Gear(), -1);
    Input::InjectKey("space", true);
    Seconds(3);
    EXPECT_LT(Speed(), 0.2f);
}

TEST_F(CityDrive, AControllerDrivesWithTriggersAndStick) {
    Input::SetControllerTriggers(0, 1);
    Seconds(2.5);
    EXPECT_GT(Along(), 3.0f);
    Input::SetControllerTriggers(0, 0);
    Input::InjectKey("pad a", true);  // handbrake
    Seconds(3);
    Input::InjectKey("pad a", false);
    EXPECT_LT(Speed(), 0.3f);
    Input::InjectKey("pad y", true);  // next camera
    Frames(1);
    Input::InjectKey("pad y", false);
    Frames(1);
    EXPECT_FALSE(Find("Main Camera")->activeSelf());
    EXPECT_TRUE(Find("TopCamera")->activeSelf());
}

TEST_F(CityDrive, TheOnScreenControlsDriveAKeyboardTypeCar) {
    // The scene sets the steering wheel; the arrow buttons' operations act all the same.
    ASSERT_FALSE(Find("DriveCanvas/Arrows")->activeSelf());
    ASSERT_TRUE(Find("DriveCanvas/SteeringWheel")->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("ControlType", -1), 0);
    Driver()->ThrottleForward();
    Seconds(2);
    EXPECT_GT(Along(), 2.0f);
    Driver()->Steer(true);
    Frames(1);
    EXPECT_FLOAT_EQ(Car()->steeringInput(), 1.0f);
    Driver()->SteerRelease();
    Driver()->ThrottleRelease();
    Driver()->Brake(true);
    Seconds(3);
    EXPECT_LT(Speed(), 0.3f);
    Driver()->Brake(false);
    Frames(1);
    EXPECT_FALSE(Car()->handbrakeInput());
}

TEST_F(CityDrive, KeyboardInputFollowsTheTable) {
    struct Case {
        float vertical;
        bool space, reversing;
        float throttle;
        bool handbrake;
    } cases[] = {{0.5f, false, false, 0.5f, false}, {-0.5f, false, false, -0.5f, false}, {1, true, false, 1, true},
                 {0, false, false, 0, false},       {1, false, true, -1, false},          {-1, false, true, 1, false},
                 {0, true, false, 0, true}};
    for (const auto& c : cases) {
        Driver()->SetReversing(c.reversing);
        Input::InjectAxis("Vertical", c.vertical);
        Input::InjectKey("space", c.space);
        Frames(2);  // the car takes its input at a physics step
        EXPECT_EQ(Driver()->motorInput, c.throttle) << c.vertical << " " << c.space << " " << c.reversing;
        EXPECT_EQ(Driver()->handBrake, c.handbrake) << c.vertical << " " << c.space;
        EXPECT_EQ(Car()->throttleInput(), c.throttle);
        EXPECT_EQ(Car()->handbrakeInput(), c.handbrake);
    }
    Input::InjectKey("space", false);
    Input::ResetAxis("Vertical");
    // In the keyboard type a released steering button does not override the axis.
    Input::InjectAxis("Horizontal", 0.4f);
    Frames(2);  // the car takes its input at a physics step
    Driver()->SteerRelease();
    EXPECT_FLOAT_EQ(Driver()->steerInput, 0.4f);
}

TEST_F(CityDrive, MobileTypeTakesOnlyTheButtons) {
    Driver()->controllType = InputType::Mobile;
    Input::InjectAxis("Vertical", 1);
    Frames(3);
    EXPECT_EQ(Driver()->motorInput, 0);  // keys are ignored
    Driver()->Steer(true);
    Frames(2);  // the car takes its input at a physics step
    EXPECT_EQ(Car()->steeringInput(), 1);
    Driver()->SteerRelease();
    Frames(2);  // the car takes its input at a physics step
    EXPECT_EQ(Car()->steeringInput(), 0);
    Input::ResetAxis("Vertical");
    // The handbrake button on a car at rest (asleep) asks for -1, on a moving car for 0.
    Seconds(1);
    Car()->GetComponent<RigidBody>()->Sleep();
    ASSERT_TRUE(Car()->GetComponent<RigidBody>()->IsSleeping());
    Driver()->HandBrake();
    EXPECT_EQ(Driver()->motorInput, -1);
    Driver()->ThrottleForward();
    Seconds(1.5);
    Driver()->HandBrake();
    EXPECT_EQ(Driver()->motorInput, 0);
}

TEST_F(CityDrive, TheFollowCameraTrailsTheCarAndWidensWithSpeed) {
    auto* follow = Find("Main Camera")->GetComponent<SmoothFollow>();
    auto* cam = Find("Main Camera")->GetComponent<Camera>();
    ASSERT_TRUE(follow->InitialRotationSet());
    Seconds(1);
    EXPECT_NEAR(cam->fieldOfView, 60, 0.5f);
    Input::InjectKey("up", true);
    Seconds(5);
    const float mph = follow->SpeedMph();
    EXPECT_GT(mph, 10);
    EXPECT_NEAR(cam->fieldOfView, std::clamp(60 + mph / 5, 60.0f, 74.0f), 1.0f);
    // Behind the car and above it.
    const Vec3 toCam = Find("Main Camera")->GetTransform().Position() - CarT().Position();
    EXPECT_LT(glm::dot(toCam, CarT().Forward()), -3.0f);
    EXPECT_GT(toCam.y, 2.0f);
}

TEST_F(CityDrive, TheCameraButtonCyclesFollowTopDownAndBumper) {
    auto* sw = Find("Driver")->GetComponent<CameraSwitch>();
    ASSERT_EQ(sw->cameras.size(), 3u);
    EXPECT_EQ(sw->cameras[0], Find("Main Camera"));
    const char* order[] = {"TopCamera", "BumperCamera", "Main Camera", "TopCamera"};
    for (const char* name : order) {
        sw->NextCamera();
        Frames(2);
        for (const char* other : {"Main Camera", "TopCamera", "BumperCamera"})
            EXPECT_EQ(Find(other)->activeSelf(), std::string(other) == name) << name;
    }
    // The bumper camera rides on the front of the car, looking ahead.
    sw->NextCamera();
    Frames(2);
    const Transform& bumper = Find("BumperCamera")->GetTransform();
    EXPECT_GT(glm::dot(bumper.Position() - CarT().Position(), CarT().Forward()), 1.5f);
    EXPECT_GT(glm::dot(bumper.Forward(), CarT().Forward()), 0.99f);
}
