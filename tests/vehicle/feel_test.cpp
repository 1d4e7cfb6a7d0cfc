// How the car feels, as figures: still at rest, a tight turn, short stops, a
// handbrake that holds on a slope, a kerb it climbs. Each runs over the test car
// and over every car template in Prefabs/Cars.
#include <cstdio>
#include <vector>

#include "vehicle/car_world.h"

namespace VehicleTest {
namespace {

std::vector<std::string> Cars() {
    // Listed before any test runs, so the asset root is set here too.
    const char* assets = std::getenv("TORVIK_ASSETS");
    Resources::SetRoot(assets ? assets : std::string(TORVIK_SOURCE_DIR) + "/assets");
    std::vector<std::string> out{""};
    for (const auto* t : Resources::LoadAllTemplates("Prefabs/Cars")) out.push_back(t->Path());
    return out;
}

std::string Label(const std::string& templ) { return templ.empty() ? "test car" : templ; }

class Feel : public CarWorld, public ::testing::WithParamInterface<std::string> {};

TEST_P(Feel, AtRestItNeitherCreepsNorJittersAndSleepsWithinTwoSecondsOfStopping) {
    Ground();
    Spawn(GetParam());
    Drive(0, 0, false, 3);
    const Vec3 p0 = Pos();
    const Quat q0 = car->GetTransform().Rotation();
    Drive(0, 0, false, 5);
    EXPECT_LT(glm::length(Pos() - p0), 0.002f) << Label(GetParam());
    EXPECT_GT(std::fabs(glm::dot(q0, car->GetTransform().Rotation())), 0.99999f);
    EXPECT_TRUE(rb->IsSleeping());
    // Roll at walking pace, let go, and time from standing still to asleep.
    ASSERT_TRUE(ReachSpeed(6));
    int frames = 0, stoppedAt = -1, asleepAt = -1;
    while (frames < 600 && asleepAt < 0) {
        vc->SetInputs(0, 0, false);
        Engine::RunFrame(1.0 / 60.0);
        ++frames;
        if (getenv("FEEL_DEBUG") && frames % 10 == 0)
            std::printf("%d v %.4f w %.4f\n", frames, rb->speed(), glm::length(rb->angularVelocity()));
        if (stoppedAt < 0 && rb->speed() < 0.05f) stoppedAt = frames;
        if (rb->IsSleeping()) asleepAt = frames;
    }
    ASSERT_GE(stoppedAt, 0) << Label(GetParam());
    ASSERT_GE(asleepAt, 0) << Label(GetParam());
    const double seconds = (asleepAt - stoppedAt) / 60.0;
    std::printf("[figure] %s: asleep %.2f s after stopping\n", Label(GetParam()).c_str(), seconds);
    EXPECT_LE(seconds, 2.0) << Label(GetParam());
}

TEST_P(Feel, TurnsInsideAFiveAndAHalfMetreKerbRadius) {
    Ground();
    Spawn(GetParam());
    ASSERT_TRUE(ReachSpeed(5));
    // Full lock at walking pace; after the wheels have turned, follow the outer front wheel.
    Drive(0.3f, 1, false, 1.5);
    WheelCollider* outer = nullptr;
    for (auto* w : vc->Wheels()) {
        const Vec3 l = car->GetTransform().InverseTransformPoint(w->transform().Position());
        if (l.z > 0 && l.x < 0) outer = w;  // turning right: the left front wheel is outside
    }
    ASSERT_NE(outer, nullptr);
    std::vector<Vec3> path;
    for (int i = 0; i < 900; ++i) {
        vc->SetInputs(vc->SpeedKmh() < 5 ? 0.5f : 0.0f, 1, false);
        Engine::RunFrame(1.0 / 60.0);
        Vec3 p;
        Quat q;
        outer->GetWorldPose(p, q);
        path.push_back(p);
    }
    // The circle's centre is the middle of the path's box; the kerb radius adds half a tyre.
    Vec3 lo = path[0], hi = path[0];
    for (auto& p : path) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const Vec3 c = (lo + hi) * 0.5f;
    float r = 0;
    for (auto& p : path) r += glm::length(Vec2(p.x - c.x, p.z - c.z));
    r = r / float(path.size()) + 0.1f;
    // A small car (wheelbase up to 2.55 m) turns inside 5.5 m; a longer one inside 6.5 m.
    float front = -1e9f, rear = 1e9f;
    for (auto* w : vc->Wheels()) {
        const float z = car->GetTransform().InverseTransformPoint(w->transform().Position()).z;
        front = std::max(front, z);
        rear = std::min(rear, z);
    }
    const float wheelbase = front - rear;
    const float limit = wheelbase <= 2.55f ? 5.5f : 6.5f;
    std::printf("[figure] %s: kerb-to-kerb turning radius %.2f m (wheelbase %.2f m)\n", Label(GetParam()).c_str(), r,
                wheelbase);
    EXPECT_LT(r, limit) << Label(GetParam());
    EXPECT_GT(r, 3.0f) << Label(GetParam());
}

TEST_P(Feel, StopsFromThirtyWithinEightMetres) {
    Ground();
    Spawn(GetParam());
    ASSERT_TRUE(ReachSpeed(30));
    const Vec3 from = Pos();
    int frames = 0;
    // Braking until it stands (the same pedal then engages reverse).
    while (vc->Gear() >= 0 && frames < 600) {
        vc->SetInputs(-1, 0, false);
        Engine::RunFrame(1.0 / 60.0);
        ++frames;
        if (frames > 2 && vc->Gear() >= 0) {
            EXPECT_TRUE(vc->Braking());  // after the first step
        }
    }
    EXPECT_LT(rb->speed(), 0.25f) << "reverse engaged before the car stood";
    const float d = glm::length(Pos() - from);
    std::printf("[figure] %s: stops from 30 km/h in %.2f m\n", Label(GetParam()).c_str(), d);
    EXPECT_LT(d, 8.0f) << Label(GetParam());
    EXPECT_LT(std::fabs(Pos().x - from.x), 0.3f) << Label(GetParam()) << ": a straight stop";
}

TEST_P(Feel, HoldsStillOnATenPercentSlopeWithTheHandbrake) {
    // A slope of 1 in 10 rising along +z, the car facing down it and up it.
    const float deg = glm::degrees(std::atan(0.1f));
    Box("Slope", {0, -0.5f, 0}, {60, 1, 200}, {-deg, 0, 0});
    for (float yaw : {0.0f, 180.0f}) {
        Spawn(GetParam(), {0, 0.6f, 0}, {-deg * (yaw == 0 ? 1.0f : -1.0f), yaw, 0});
        Drive(0, 0, true, 3);
        const Vec3 p0 = Pos();
        Drive(0, 0, true, 5);
        const float moved = glm::length(Pos() - p0);
        // It stands on the slope, nose up or down by the slope's angle.
        const Vec3 fwd = car->GetTransform().Forward();
        EXPECT_NEAR(std::fabs(glm::degrees(std::asin(fwd.y))), deg, 0.6f) << Label(GetParam());
        EXPECT_NEAR(Pos().y, 0.1f * Pos().z, 0.08f) << Label(GetParam());
        std::printf("[figure] %s: moves %.4f m in 5 s on a 10%% slope (yaw %.0f)\n", Label(GetParam()).c_str(), moved,
                    yaw);
        EXPECT_LT(moved, 0.001f) << Label(GetParam()) << " yaw " << yaw;
        EXPECT_TRUE(rb->IsSleeping()) << Label(GetParam()) << " yaw " << yaw << ": asleep on the slope";
        Engine::Destroy(car);
        Frames(1);
    }
}

TEST_P(Feel, DrivesOverATenCentimetreKerb) {
    Ground();
    Box("Kerb", {0, 0.05f, 26}, {20, 0.1f, 60});  // a raised pavement from z = -4 on: its edge at z = -4
    Spawn(GetParam(), {0, 0, -9});
    Drive(1, 0, false, 1.0);
    Drive(0.5f, 0, false, 3.0);
    std::printf("[figure] %s: over the kerb, at z %.2f, y %.3f\n", Label(GetParam()).c_str(), Pos().z, Pos().y);
    EXPECT_GT(Pos().z, -1.0f) << Label(GetParam());
    EXPECT_NEAR(Pos().y, 0.1f, 0.05f) << Label(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cars, Feel, ::testing::ValuesIn(Cars()), [](const auto& info) {
    std::string n = info.param.empty() ? "TestCar" : info.param.substr(info.param.rfind('/') + 1);
    for (auto& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

}  // namespace
}  // namespace VehicleTest
