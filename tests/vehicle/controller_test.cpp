// The controller's contract: what throttle, steering and handbrake do, the
// gearbox with reverse, the lights, and a body made kinematic stopping dead.
#include "platform/data/registry.h"
#include "vehicle/car_world.h"

namespace VehicleTest {
namespace {

class Controller : public CarWorld {
protected:
    void SetUp() override {
        CarWorld::SetUp();
        Ground();
        Spawn();
        // One second without input lets the car settle on its suspension before a test begins.
        Drive(0, 0, false, 1);
    }
    bool Lit(const char* name) const { return car->FindChild(name)->activeSelf(); }
};

TEST_F(Controller, ThrottleDrivesForwardAndMinusOneAtRestEngagesReverse) {
    EXPECT_EQ(vc->Gear(), 1);
    Drive(1, 0, false, 2);
    EXPECT_GT(vc->SpeedKmh(), 10);
    EXPECT_GT(Pos().z, 2);
    EXPECT_FALSE(Lit("ReverseLights"));
    // Back while moving: brakes (brake lights), then at rest reverses (reverse lights).
    Drive(-1, 0, false, 0.2);
    EXPECT_EQ(vc->Gear() >= 1, true);
    EXPECT_TRUE(Lit("BrakeLights"));
    Drive(-1, 0, false, 4);
    EXPECT_EQ(vc->Gear(), -1);
    EXPECT_TRUE(vc->Reversing());
    EXPECT_LT(vc->SpeedKmh(), -3);
    EXPECT_TRUE(Lit("ReverseLights"));
    EXPECT_FALSE(Lit("BrakeLights"));
    EXPECT_LE(vc->SpeedKmh(), 0);
    // Speed is signed and negative in reverse, so the limit is a lower bound, with 1 km/h to
    // spare.
    EXPECT_GE(vc->SpeedKmh(), -vc->maxReverseSpeed - 1);
    // Forward again: brakes the reverse motion out, then first gear.
    Drive(1, 0, false, 3);
    EXPECT_GE(vc->Gear(), 1);
    EXPECT_GT(vc->SpeedKmh(), 3);
}

TEST_F(Controller, TheGearboxShiftsUpWithSpeedAndTheRevsFollow) {
    Drive(1, 0, false, 1);
    // Sampled while still in first gear, so the revs are seen rising above idle before any
    // upshift.
    const float lowRevs = vc->EngineRpm();
    EXPECT_EQ(vc->Gear(), 1);
    Drive(1, 0, false, 12);
    EXPECT_GE(vc->Gear(), 3);
    EXPECT_GT(vc->SpeedKmh(), 80);
    EXPECT_GT(vc->EngineRpm(), vc->idleRpm);
    EXPECT_GT(lowRevs, vc->idleRpm);
}

TEST_F(Controller, NoEnginePowerLeavesTheCarWithoutDriveAndMaxSpeedHoldsItBack) {
    vc->enginePower = 0;
    Drive(1, 0, false, 3);
    EXPECT_LT(std::fabs(vc->SpeedKmh()), 0.5f);
    vc->enginePower = 70;
    vc->maxSpeed = 25;
    Drive(1, 0, false, 10);
    EXPECT_LT(vc->SpeedKmh(), 27);
    // The lower bound shows that the limiter only holds the car near 25; a car that failed to
    // drive would pass the upper one alone.
    EXPECT_GT(vc->SpeedKmh(), 20);
}

TEST_F(Controller, SteeringSignTurnsTheCarThatWay) {
    for (float steer : {1.0f, -1.0f}) {
        Engine::Destroy(car);
        // A frame runs after Destroy so the old car is gone before the next one appears in the
        // same place.
        Frames(1);
        Spawn();
        Drive(1, steer, false, 2.5);
        // Right is +x: a right turn heads towards +x.
        EXPECT_GT(Pos().x * steer, 0.5f) << steer;
        EXPECT_GT(vc->Wheels()[0]->steerAngle * steer, 5) << steer;
    }
}

TEST_F(Controller, TheHandbrakeStopsTheCarAndBrakesTheRearWheels) {
    Drive(1, 0, false, 2);
    Drive(0, 0, true, 4);
    EXPECT_LT(rb->speed(), 0.1f);
    int rearBraked = 0;
    for (auto* w : vc->Wheels())
        if (w->brakeTorque >= vc->handbrakeTorque) ++rearBraked;
    // Exactly two: the front wheels must stay below the handbrake's torque.
    EXPECT_EQ(rearBraked, 2);
}

TEST_F(Controller, AKinematicSwitchStopsTheCarDead) {
    Drive(1, 0, false, 3);
    ASSERT_GT(vc->SpeedKmh(), 15);
    rb->SetKinematic(true);
    // Taken after the switch, so full throttle for two seconds may not move the car by even a
    // tenth of a millimetre.
    const Vec3 at = Pos();
    Drive(1, 0, false, 2);
    EXPECT_EQ(rb->speed(), 0.0f);
    EXPECT_LT(glm::length(Pos() - at), 1e-4f);
    EXPECT_NEAR(vc->SpeedKmh(), 0, 1e-3);
}

TEST_F(Controller, ABadInputIsClampedAndNaNIsNothing) {
    // No frame runs here: the inputs are already limited when SetInputs returns, 5 to 1 and -7 to
    // -1.
    vc->SetInputs(5, -7, false);
    EXPECT_EQ(vc->throttleInput(), 1);
    EXPECT_EQ(vc->steeringInput(), -1);
    // NaN compares false with everything, so a plain range check can let it through; it has to
    // come out as 0, and the handbrake given with it still counts.
    vc->SetInputs(std::nanf(""), std::nanf(""), true);
    EXPECT_EQ(vc->throttleInput(), 0);
    EXPECT_EQ(vc->steeringInput(), 0);
    EXPECT_TRUE(vc->handbrakeInput());
}

TEST_F(Controller, ScriptsReadTheBodyAndTheCar) {
    // Looks a value up by type and field name, as text. An unknown name gives -999, which none of
    // the checks accept, so the test fails instead of following a null pointer.
    auto read = [](const char* type, const char* field, const Component& c) {
        const TypeInfo* t = Registry::Find(type);
        const ReadableInfo* r = t ? t->FindReadable(field) : nullptr;
        return r ? r->read(c) : -999.0;
    };
    // With the second from SetUp, the car has now stood for 2.5 s, long enough for the body to
    // fall asleep.
    Drive(0, 0, false, 1.5);
    EXPECT_EQ(read("Platform.RigidBody", "asleep", *rb), 1.0);
    Drive(1, -0.5f, false, 2);
    EXPECT_EQ(read("Platform.RigidBody", "asleep", *rb), 0.0);
    EXPECT_NEAR(read("Platform.RigidBody", "speed", *rb), rb->speed(), 1e-4);
    EXPECT_NEAR(read("Platform.VehicleController", "speed", *vc), vc->SpeedKmh(), 1e-3);
    EXPECT_EQ(read("Platform.VehicleController", "gear", *vc), vc->Gear());
    EXPECT_EQ(read("Platform.VehicleController", "throttle", *vc), 1.0);
    // -0.5 is exact in both float and double, so it can be compared without a tolerance.
    EXPECT_EQ(read("Platform.VehicleController", "steering", *vc), -0.5);
    EXPECT_EQ(read("Platform.VehicleController", "handbrake", *vc), 0.0);
}

}  // namespace
}  // namespace VehicleTest
