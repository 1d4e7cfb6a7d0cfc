// The car's companions: the engine sound follows the revs, the indicators flash
// on the target's side.
#include "platform/vehicle/indicator_lights.h"
#include "platform/vehicle/vehicle_audio.h"
#include "vehicle/car_world.h"

namespace VehicleTest {
namespace {

TEST_F(CarWorld, TheEngineSoundRisesWithTheRevs) {
    Ground();
    Spawn();
    // The car is off while the component is added, so the sound starts together with the rest of
    // the car.
    car->SetActive(false);
    auto& audio = car->AddComponent<VehicleAudio>();
    car->SetActive(true);
    Drive(0, 0, false, 1);
    // One second without throttle gives the idle pitch, which must lie near the lowest pitch for
    // the rise to mean anything.
    const float idle = audio.Pitch();
    Drive(1, 0, false, 2);
    EXPECT_GT(audio.Pitch(), idle + 0.2f);
    EXPECT_NEAR(idle, audio.minPitch, 0.1f);
}

TEST_F(CarWorld, IndicatorsFlashOnTheSideOfTheTarget) {
    Ground();
    Spawn();
    car->SetActive(false);
    car->CreateChild("IndicatorLeft");
    car->CreateChild("IndicatorRight");
    auto& lights = car->AddComponent<IndicatorLights>();
    car->SetActive(true);
    auto& target = scene->CreateRoot("Checkpoint");
    struct Case { Vec3 at; bool active; int side; };
    // The car faces +z from the origin, so the sign of x decides the side: -10 is left and 10 is
    // right. A target straight ahead gives neither, and nor does one on the right while the lights
    // are inactive.
    const Case cases[] = {{{-10, 0, 10}, true, -1}, {{10, 0, 10}, true, 1}, {{0, 0, 20}, true, 0},
                          {{10, 0, 0}, false, 0}};
    for (const auto& c : cases) {
        target.GetTransform().localPosition = c.at;
        lights.target = &target.GetTransform();
        lights.active = c.active;
        int leftOn = 0, rightOn = 0;
        for (int i = 0; i < 120; ++i) {  // two seconds: flashes on and off
            Frames(1);
            // Each frame adds 1 if the light is on. A steady light would reach 120, so a total
            // below 100 shows that it goes out in between.
            leftOn += car->FindChild("IndicatorLeft")->activeSelf();
            rightOn += car->FindChild("IndicatorRight")->activeSelf();
        }
        EXPECT_EQ(lights.Side(), c.side) << c.at.x;
        EXPECT_EQ(leftOn > 0, c.side < 0) << c.at.x;
        EXPECT_EQ(rightOn > 0, c.side > 0) << c.at.x;
        EXPECT_LT(leftOn + rightOn, 100) << "flashes, not steady";
    }
}

}  // namespace
}  // namespace VehicleTest
