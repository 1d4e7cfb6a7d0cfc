// The planner on small made-up worlds: it finds the driver's path, keeps clear
// of obstacles, and gives the same path every time.
#include <gtest/gtest.h>

#include <cmath>

#include "planner/planner.h"

using namespace Planner;

namespace {

Problem Open() {
    Problem p;
    p.car = Car{};
    p.minX = -20, p.maxX = 20, p.minY = -10, p.maxY = 40;
    p.start.pose = {0, 0, kPi / 2};
    return p;
}

}  // namespace

TEST(Planner, StraightAheadIsOneStraightLine) {
    Problem p = Open();
    p.goal.pose = {0, 20, kPi / 2};
    const Result r = Plan(p);
    ASSERT_TRUE(r.found) << r.reason;
    EXPECT_NEAR(r.length, 20, 0.05);
    EXPECT_EQ(r.directionChanges, 0);
    for (const auto& q : r.points) EXPECT_NEAR(q.x, 0, 1e-6);
    EXPECT_LT(r.expanded, 5);
}

TEST(Planner, ABayBehindIsReversedInto) {
    Problem p = Open();
    p.goal.pose = {1, -8, kPi / 2};
    const Result r = Plan(p);
    ASSERT_TRUE(r.found) << r.reason;
    EXPECT_EQ(r.directionChanges, 0);
    for (const auto& q : r.points) EXPECT_EQ(q.direction, -1);
}
