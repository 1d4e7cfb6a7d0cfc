// The on-screen steering wheel in the real City, driven by fingers and the
// mouse: the steering follows the wheel's angle, a second finger holds a pedal
// at the same time, and each finger lets go of only what it holds.
#include <cmath>
#include <functional>
#include <vector>

#include "driving/custom_input_system.h"
#include "driving/smooth_follow.h"
#include "platform/input/input.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/vehicle/steering_wheel.h"
#include "platform/vehicle/vehicle_controller.h"
#include "support/game_harness.h"

using namespace Platform;
using TorvikGame::Game::CustomInputSystem;

namespace {

// Degrees from the world's +Z towards +X: facing +X gives 90. The result jumps from 180 to -180
// when facing -Z, so two headings can't simply be subtracted.
float Heading(const Transform& t) { return glm::degrees(std::atan2(t.Forward().x, t.Forward().z)); }

class SteeringWheelDrive : public TestSupport::GameHarness {
protected:
    std::string AdSettings() const override { return "seed=7,fill=0,latency=0.2"; }
    void SetUp() override {
        GameHarness::SetUp();
        PlayerPrefs::SetString("CurrentScene", "City");
        Open("City");
        Frames(2);
        ASSERT_NE(Car(), nullptr);
        ASSERT_NE(Wheel(), nullptr);
    }
    // A finger or button still held at the end of a test would otherwise stay down for the next
    // one.
    void TearDown() override {
        Input::Reset();
        EventSystem::Reset();
        GameHarness::TearDown();
    }
    // Car, wheel and driver are looked up on each call and not kept, because the test opens the
    // City again for every case and an old pointer would belong to the scene before.
    VehicleController* Car() { return Scene().FindObjectOfType<VehicleController>(); }
    SteeringWheel* Wheel() { return Scene().FindObjectOfType<SteeringWheel>(); }
    CustomInputSystem* Driver() { return Find("Driver")->GetComponent<CustomInputSystem>(); }
    Vec2 CentreOf(const char* path) { return Find(path)->GetComponent<Graphic>()->ScreenRect().Center(); }
};

// Where a finger goes: round the wheel (its left, top, right, bottom), on a pedal, or beside GAS.
enum class At { WheelLeft, WheelTop, WheelRight, WheelBottom, Gas, Brake, BesideGas };

// One step of a finger or the mouse. The moves of a case run in order, each with a frame of its
// own.
struct Move {
    int finger;  // -1: the mouse
    TouchPhase phase;
    At at;
    // Comes on top of the single frame each move gets; 0 plays just that frame.
    double seconds = 0;  // played after the move
};

struct Case {
    const char* name;
    std::vector<Move> moves;
    float angleMin, angleMax;  // the wheel's angle afterwards, degrees
    float throttle;            // the controller's throttle afterwards
    int turn;                  // +1 the car turned right meanwhile, 0 it kept its heading (within 2 degrees)
};

}  // namespace

TEST_F(SteeringWheelDrive, DragsWithOneAndTwoFingers) {
    using P = TouchPhase;
    // A half turn goes by way of the top, since a jump straight from left to right is 180 degrees
    // either way round and shows no direction. Round and round makes seven quarter turns, 630
    // degrees, and must stop at 270. Passing over GAS leaves the wheel at an angle that depends on
    // the layout, hence the wide -360 to 360; that case is about the throttle staying 0. Where the
    // wheel is turned without GAS the car stands still, so its heading is expected to hold.
    const Case cases[] = {
        {"left, over the top, to the right: half a wheel turn right",
         {{1, P::Began, At::WheelLeft}, {1, P::Moved, At::WheelTop}, {1, P::Moved, At::WheelRight, 0.1}},
         175, 185, 0, 0},
        {"right, over the top, to the left: half a turn left",
         {{1, P::Began, At::WheelRight}, {1, P::Moved, At::WheelTop}, {1, P::Moved, At::WheelLeft, 0.1}},
         -185, -175, 0, 0},
        {"round and round: the wheel stops at full lock",
         {{1, P::Began, At::WheelLeft}, {1, P::Moved, At::WheelTop}, {1, P::Moved, At::WheelRight},
          {1, P::Moved, At::WheelBottom}, {1, P::Moved, At::WheelLeft}, {1, P::Moved, At::WheelTop},
          {1, P::Moved, At::WheelRight}, {1, P::Moved, At::WheelBottom, 0.1}},
         269.9f, 270, 0, 0},
        {"let go: the wheel springs back to the centre",
         {{1, P::Began, At::WheelLeft}, {1, P::Moved, At::WheelTop}, {1, P::Moved, At::WheelRight},
          {1, P::Ended, At::WheelRight, 1.0}},
         0, 0, 0, 0},
        {"wheel turned, GAS under a second finger: the car drives and turns right",
         {{1, P::Began, At::WheelLeft}, {1, P::Moved, At::WheelTop}, {1, P::Moved, At::WheelRight},
          {2, P::Began, At::Gas, 1.0}},
         175, 185, 1, +1},
        {"the wheel's finger lifted: the wheel re-centres, GAS stays held",
         {{1, P::Began, At::WheelLeft}, {1, P::Moved, At::WheelTop}, {1, P::Moved, At::WheelRight},
          {2, P::Began, At::Gas, 0.6}, {1, P::Ended, At::WheelRight, 1.0}},
         0, 0, 1, +1},
        {"GAS lifted: the wheel stays where the other finger holds it",
         {{1, P::Began, At::WheelLeft}, {1, P::Moved, At::WheelTop}, {1, P::Moved, At::WheelRight},
          {2, P::Began, At::Gas, 0.6}, {2, P::Ended, At::Gas, 0.5}},
         175, 185, 0, +1},
        {"a finger sliding off GAS lets go of it",
         {{2, P::Began, At::Gas, 0.1}, {2, P::Moved, At::BesideGas, 0.1}},
         0, 0, 0, 0},
        {"the wheel's finger passing over GAS presses nothing",
         {{1, P::Began, At::WheelLeft}, {1, P::Moved, At::Gas, 0.1}},
         -360, 360, 0, 0},
        {"BRAKE pressed and lifted by another finger while GAS is held: GAS drives again",
         {{2, P::Began, At::Gas, 0.1}, {3, P::Began, At::Brake, 0.1}, {3, P::Ended, At::Brake, 0.8}},
         0, 0, 1, 0},
        {"the mouse turns the wheel too",
         {{-1, P::Began, At::WheelLeft}, {-1, P::Moved, At::WheelTop}, {-1, P::Moved, At::WheelRight, 0.1}},
         175, 185, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A fresh City for each case puts the car back at its start, at rest and with the wheel
        // centred.
        Open("City");
        Frames(2);
        ASSERT_NE(Wheel(), nullptr);
        ASSERT_TRUE(Wheel()->gameObject().activeInHierarchy()) << "control type 0 shows the wheel";
        EXPECT_FALSE(Find("DriveCanvas/Arrows")->activeInHierarchy());
        const Vec2 c = Wheel()->Centre();
        // The distance of the four points from the wheel's centre; y grows upwards, so the top is
        // +r.
        const float r = 100;
        auto point = [&](At at) {
            switch (at) {
                case At::WheelLeft: return c + Vec2(-r, 0);
                case At::WheelTop: return c + Vec2(0, r);
                case At::WheelRight: return c + Vec2(r, 0);
                case At::WheelBottom: return c + Vec2(0, -r);
                case At::Gas: return CentreOf("DriveCanvas/Throttle");
                case At::Brake: return CentreOf("DriveCanvas/Brake");
                case At::BesideGas: return CentreOf("DriveCanvas/Throttle") + Vec2(0, 260);
            }
            // Each At value returns inside the switch; this line only gives the compiler a value
            // for the path after it.
            return c;
        };
        // Taken before the first move, so that turning during the moves counts as well.
        const float h0 = Heading(Car()->transform());
        for (const Move& m : k.moves) {
            const Vec2 p = point(m.at);
            if (m.finger < 0) {
                // The pointer is placed before the button goes down, so that the press lands on
                // the point. A Moved step leaves the button alone, and it stays held from Began.
                Input::InjectMousePosition(p);
                if (m.phase == P::Began) Input::InjectMouseButton(0, true);
                if (m.phase == P::Ended) Input::InjectMouseButton(0, false);
            } else {
                Input::InjectTouch(m.finger, m.phase, p);
            }
            // Each move needs its own frame: several in one frame could merge, and the quarter
            // turns that show the direction would be lost.
            Frames(1);
            if (m.seconds > 0) Seconds(m.seconds);
        }
        // Used for the range and for the steering below: at 180 degrees the steering must be 180 /
        // 270, about 0.67, and at full lock 1.
        const float angle = Wheel()->Angle();
        EXPECT_GE(angle, k.angleMin);
        EXPECT_LE(angle, k.angleMax);
        EXPECT_FLOAT_EQ(Car()->throttleInput(), k.throttle);
        // The steering is the wheel's share of full lock, whichever way it points.
        EXPECT_NEAR(Car()->steeringInput(), angle / 270.0f, 1e-4f);
        // The short way round, across the jump in Heading: from 179 to -179 is a turn of 2
        // degrees, not -358.
        const float turned = SmoothFollow::ShortestDelta(h0, Heading(Car()->transform()));
        if (k.turn > 0) EXPECT_GT(turned, 5.0f);
        else EXPECT_NEAR(turned, 0.0f, 2.0f);
        // Many cases end with a finger or the mouse still down; without the resets the next case
        // would begin with it held.
        Input::Reset();
        EventSystem::Reset();
    }
}
