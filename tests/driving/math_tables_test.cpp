// Small pure helpers of the car parts and the chase camera, as tables.
#include <gtest/gtest.h>

#include "driving/smooth_follow.h"
#include "menu/car_load.h"

// The delta is signed and runs from current to wanted. From 350 to 10 the plain difference is
// -340, and adding a full turn gives 20. Exactly half a turn stays +180, while 181 becomes -179.
TEST(CameraYaw, TurnsTheShorterWay) {
    struct Case {
        float current, wanted, delta;
    } cases[] = {{350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {0, 181, -179}, {90, 90, 0}, {-30, 30, 60}, {720, 0, 0}};
    for (const auto& c : cases)
        EXPECT_NEAR(SmoothFollow::ShortestDelta(c.current, c.wanted), c.delta, 1e-3) << c.current << " -> " << c.wanted;
}

// Hue is a fraction of a turn, not degrees, so blue is 2/3. Greys have no hue and expect 0; black
// also expects saturation 0, where dividing by the largest channel would fail.
TEST(CarColours, RgbToHsvIsTheStandardConversion) {
    struct Case {
        float r, g, b, h, s, v;
    } cases[] = {{1, 0, 0, 0, 1, 1},       {0, 1, 0, 1.f / 3, 1, 1}, {0, 0, 1, 2.f / 3, 1, 1},
                 {1, 1, 1, 0, 0, 1},       {0, 0, 0, 0, 0, 0},       {0.5f, 0.25f, 0.25f, 0, 0.5f, 0.5f},
                 {1, 0, 1, 5.f / 6, 1, 1}, {0.2f, 0.4f, 0.4f, 0.5f, 0.5f, 0.4f}};
    for (const auto& c : cases) {
        const auto hsv = RgbToHsv(c.r, c.g, c.b);
        EXPECT_NEAR(hsv.x, c.h, 1e-4) << c.r << "," << c.g << "," << c.b;
        EXPECT_NEAR(hsv.y, c.s, 1e-4);
        EXPECT_NEAR(hsv.z, c.v, 1e-4);
    }
}
