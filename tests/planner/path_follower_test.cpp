// The path follower on a made-up car that goes exactly where it is steered:
// it keeps to a planned path with a change of direction, slows before the
// change, stops there, and ends at the goal.
#include <gtest/gtest.h>

#include <cmath>

#include "planner/path_follower.h"

using namespace Planner;

TEST(PathFollower, KeepsToAPathWithAChangeOfDirectionAndStopsAtEachEnd) {
    // Into a parallel gap: pull alongside, one curve back, a touch forward.
    Problem p;
    p.minX = -10, p.maxX = 10, p.minY = -5, p.maxY = 40;
    p.start.pose = {0, 0, kPi / 2};
    p.obstacles = {{-3.2, 12.6, kPi / 2, 2.2, 0.9}, {-3.2, 28.4, kPi / 2, 2.2, 0.9}};
    p.goal.pose = {-3.2, 19.3, kPi / 2};
    p.goal.arrive = Arrival::Reverse;
    p.goal.finishForward = 0.6;
    p.goal.parallel = true;
    const Result plan = Plan(p);
    ASSERT_TRUE(plan.found) << plan.reason;
    PathFollower f;
    f.SetPath(plan.points);
    Pose car = p.start.pose;
    double v = 0, worst = 0, slowestAtChange = 1e9;
    int changes = 0;
    const double dt = 0.02;
    for (int step = 0; step < 3000; ++step) {
        FollowCommand c = f.Step(car, v);
        worst = std::max(worst, c.offPath);
        if (c.finished) break;
        if (c.changeGear) {
            slowestAtChange = std::min(slowestAtChange, std::fabs(v));
            ++changes;
            f.NextPart();
            continue;
        }
        // The car: speed eases to the command within its limits, the wheel follows at once.
        const double target = c.speed * c.direction;
        v += std::clamp(target - v, -3.0 * dt, 2.0 * dt);
        const double ds = v * dt;
        car.heading += ds * c.curvature;
        car.x += ds * std::cos(car.heading);
        car.y += ds * std::sin(car.heading);
    }
    EXPECT_EQ(changes, 2);
    EXPECT_LT(slowestAtChange, 0.06);  // stood still to change gear
    EXPECT_LT(worst, 0.25);
    EXPECT_NEAR(car.x, p.goal.pose.x, 0.15);
    EXPECT_NEAR(car.y, p.goal.pose.y, 0.15);
    EXPECT_NEAR(WrapAngle(car.heading - p.goal.pose.heading), 0, 0.08);
}
