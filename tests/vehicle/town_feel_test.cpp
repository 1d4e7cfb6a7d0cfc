// How each car feels on the town's street, driven with the player's keys from the
// free drive's spawn: 0-50 km/h, 50-0 with the down key (the service brake) and
// with the handbrake, the coast from 20 km/h with nothing pressed. The README's
// feel table comes from here; the limits are a real small car's.
#include <cmath>
#include <cstdio>

#include "platform/input/input.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicle/vehicle_controller.h"
#include "support/game_harness.h"

using namespace Platform;

namespace {

constexpr int kCars = 6;
const char* const kNames[kCars] = {"hatchback", "saloon", "estate", "suv", "van", "sports"};

class TownFeel : public TestSupport::GameHarness, public ::testing::WithParamInterface<int> {
protected:
    std::string AdSettings() const override { return "seed=7,fill=0,latency=0.2"; }
    void TearDown() override {
        Input::Reset();
        GameHarness::TearDown();
    }
    void OpenAtRest(int car) {
        PlayerPrefs::SetInt("CarIndex", car);
        PlayerPrefs::SetString("CurrentScene", "City");
        Open("City");
        Seconds(2);
        ASSERT_TRUE(Body() && Body()->IsSleeping());
    }
    VehicleController* Car() { return Scene().FindObjectOfType<VehicleController>(); }
    RigidBody* Body() { return Car() ? Car()->GetComponent<RigidBody>() : nullptr; }
    Vec3 Pos() { return Body()->SimulatedPosition(); }
    // Holds the up key to the speed; the seconds it took.
    double UpTo(float kmh) {
        Input::InjectKey("up", true);
        int frames = 0;
        while (Car()->SpeedKmh() < kmh && frames < 60 * 20) {
            Frames(1);
            ++frames;
        }
        Input::InjectKey("up", false);
        return frames / 60.0;
    }
    // Holds a key (or none) until the car stands; the metres it ran.
    double StopWith(const char* key) {
        const Vec3 from = Pos();
        if (key) Input::InjectKey(key, true);
        for (int i = 0; i < 60 * 30 && Car()->SpeedKmh() > 0.3f; ++i) Frames(1);
        if (key) Input::InjectKey(key, false);
        const Vec3 d = Pos() - from;
        return std::hypot(d.x, d.z);
    }
};

}  // namespace

TEST_P(TownFeel, LaunchBrakesAndCoastAsARealCar) {
    const int car = GetParam();
    OpenAtRest(car);
    const double launch = UpTo(50);
    const double service = StopWith("down");
    OpenAtRest(car);
    UpTo(50);
    const double handbrake = StopWith("space");
    OpenAtRest(car);
    UpTo(20);
    const double coast = StopWith(nullptr);
    std::printf("[figure] %s: 0-50 km/h %.1f s, 50-0 %.1f m with the brake, %.1f m with the handbrake, "
                "coasts %.1f m from 20 km/h\n",
                kNames[car], launch, service, handbrake, coast);
    // A real small car: 0-50 in 4-6 s (the sports car quicker, the van slower), 50-0 in 10-14 m.
    if (car == 5) EXPECT_LT(launch, 4.0) << kNames[car];
    else if (car == 4) EXPECT_GT(launch, 5.0) << kNames[car];
    else {
        EXPECT_GE(launch, 4.0) << kNames[car];
        EXPECT_LE(launch, 6.0) << kNames[car];
    }
    EXPECT_GE(service, 10.0) << kNames[car];
    EXPECT_LE(service, 14.0) << kNames[car];
    EXPECT_GT(handbrake, service) << kNames[car];
    EXPECT_GE(coast, 8.0) << kNames[car];
    EXPECT_LE(coast, 12.0) << kNames[car];
}

// The quickest launches in order of power per mass: sports, then the family cars, the van last.
TEST_F(TownFeel, TheSportsCarIsQuickestAndTheVanSlowest) {
    double t[kCars];
    for (int car = 0; car < kCars; ++car) {
        OpenAtRest(car);
        t[car] = UpTo(50);
    }
    for (int car = 0; car < 4; ++car) {
        EXPECT_LT(t[5] + 1.0, t[car]) << kNames[car];
        EXPECT_LT(t[car], t[4]) << kNames[car];
    }
}

INSTANTIATE_TEST_SUITE_P(Garage, TownFeel, ::testing::Range(0, kCars),
                         [](const auto& info) { return std::string(kNames[info.param]); });
