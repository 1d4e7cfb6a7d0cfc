// At rest means at rest, in the town the player drives: every car falls asleep
// within 2 s at the free drive's spawn and at each career level's start, and
// after braking to a stop; asleep it does not move; and a car left resting
// against a level's barrier counts one touch, not one every few seconds.
#include <cmath>
#include <cstdio>

#include "game/parking_manager.h"
#include "platform/input/input.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicle/vehicle_controller.h"
#include "support/game_harness.h"
#include "support/sweeps.h"

using namespace Platform;

namespace {

constexpr int kCars = 6;
constexpr int kLevels = 10;

class RestInTown : public TestSupport::GameHarness, public ::testing::WithParamInterface<int> {
protected:
    std::string AdSettings() const override { return "seed=7,fill=0,latency=0.2"; }
    void TearDown() override {
        Input::ResetInjectedAxes();
        Input::Reset();
        GameHarness::TearDown();
    }
    // level 0: the free drive; 1..10 a career level.
    void OpenTown(int car, int level) {
        PlayerPrefs::SetInt("CarIndex", car);
        if (level > 0) {
            PlayerPrefs::SetInt("LevelID", level - 1);
            PlayerPrefs::SetString("CurrentScene", "Levels");
        } else {
            PlayerPrefs::SetString("CurrentScene", "City");
        }
        Open("City");
    }
    VehicleController* Car() { return Scene().FindObjectOfType<VehicleController>(); }
    RigidBody* Body() { return Car() ? Car()->GetComponent<RigidBody>() : nullptr; }
    // Frames until the car sleeps, up to `limit` seconds; the seconds it took (or more than the limit).
    double SecondsToSleep(double limit) {
        int frames = 0;
        while (!Body()->IsSleeping() && frames < int(limit * 60) + 1) {
            Frames(1);
            ++frames;
        }
        return frames / 60.0;
    }
    // Asleep, the simulated pose stays where it is.
    void ExpectStill(const char* where) {
        const Vec3 p = Body()->SimulatedPosition();
        Seconds(5);
        EXPECT_TRUE(Body()->IsSleeping()) << where;
        EXPECT_LT(glm::length(Body()->SimulatedPosition() - p), 0.001f) << where;
    }
};

}  // namespace

TEST_P(RestInTown, AsleepWithinTwoSecondsAtEverySpawnAndAfterAStop) {
    const int car = GetParam();
    for (int level = 0; level <= kLevels; ++level) {
        OpenTown(car, level);
        ASSERT_NE(Body(), nullptr) << "level " << level;
        const double t = SecondsToSleep(2);
        std::printf("[figure] car %d (%s) %s: asleep %.2f s after it came in\n", car, Car()->gameObject().name.c_str(),
                    level ? ("at level " + std::to_string(level)).c_str() : "at the free drive's spawn", t);
        EXPECT_LE(t, 2.0) << "car " << car << " level " << level;
        ExpectStill(level ? "at a level's start" : "at the free drive's spawn");
    }
    // To 20 km/h, then the down key to a stop, then let go.
    OpenTown(car, 0);
    Seconds(2);
    Input::InjectKey("up", true);
    for (int i = 0; i < 600 && Car()->SpeedKmh() < 20; ++i) Frames(1);
    Input::InjectKey("up", false);
    ASSERT_GE(Car()->SpeedKmh(), 20.0f);
    Input::InjectKey("down", true);
    for (int i = 0; i < 600 && Car()->SpeedKmh() > 0.5f; ++i) Frames(1);
    Input::InjectKey("down", false);
    const double t = SecondsToSleep(2);
    std::printf("[figure] car %d: asleep %.2f s after braking to a stop from 20 km/h\n", car, t);
    EXPECT_LE(t, 2.0) << "car " << car << " after braking from 20 km/h";
    ExpectStill("after a stop");
}

INSTANTIATE_TEST_SUITE_P(Garage, RestInTown, ::testing::ValuesIn(TestSupport::SweepCars(kCars)),
                         [](const auto& info) { return "Car" + std::to_string(info.param); });

namespace {
class Barrier : public RestInTown {};
}  // namespace

// Level 2 is a reverse into a bay with a barrier at its back.
TEST_F(Barrier, ACarLeftAgainstLevelTwosBarrierCountsOneTouch) {
    OpenTown(0, 2);
    Seconds(2);
    auto* manager = Scene().FindObjectOfType<ParkingManager>();
    ASSERT_NE(manager, nullptr);
    Input::InjectKey("r", true);
    Frames(2);
    Input::InjectKey("r", false);
    Input::InjectAxis("Vertical", 0.4f);
    for (int i = 0; i < 60 * 30 && manager->CollisionCount == 0; ++i) Frames(1);
    ASSERT_EQ(manager->CollisionCount, 1) << "reversed into the barrier";
    Input::InjectAxis("Vertical", 0.2f);  // held against it for a moment, then let go
    Seconds(1);
    Input::ResetAxis("Vertical");
    Seconds(60);
    EXPECT_EQ(manager->CollisionCount, 1);
    EXPECT_TRUE(Body()->IsSleeping());
}
