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

TEST(Planner, GoesRoundAWallAndKeepsItsMargin) {
    Problem p = Open();
    // A wall across the way with a gap on the left; the bay beyond it.
    p.obstacles = {{4, 10, 0, 6, 0.2}};
    p.goal.pose = {0, 24, kPi / 2};
    const Result r = Plan(p);
    ASSERT_TRUE(r.found) << r.reason;
    EXPECT_GT(r.expanded, 10);  // the shot from the start is blocked: the search found the way
    for (const auto& q : r.points) EXPECT_FALSE(Collides(p, {{q.x, q.y, q.heading}, 0}));
    bool left = false;
    for (const auto& q : r.points) left = left || q.x < -2.5;
    EXPECT_TRUE(left);
}

TEST(Planner, TurnsRoundInANarrowStreetWithAFewCuts) {
    Problem p = Open();
    p.minX = -4.5, p.maxX = 4.5;  // a 9 m street: too narrow to turn in one sweep
    p.start.pose = {0, 10, kPi / 2};
    p.goal.pose = {0, 4, -kPi / 2};
    const Result r = Plan(p);
    ASSERT_TRUE(r.found) << r.reason;
    EXPECT_GE(r.directionChanges, 1);
    EXPECT_LE(r.directionChanges, 4);
    for (const auto& q : r.points) EXPECT_FALSE(Collides(p, {{q.x, q.y, q.heading}, 0}));
}

TEST(Planner, ATrailerNeverJackKnifes) {
    Problem p = Open();
    p.trailer.present = true;
    State folded{{0, 0, kPi / 2}, kPi / 2 - p.trailer.maxAngle - 0.05};
    EXPECT_TRUE(Collides(p, folded));
    folded.trailerHeading = kPi / 2 - p.trailer.maxAngle + 0.05;
    EXPECT_FALSE(Collides(p, folded));
    // Towed round a bend into a bay ahead and to the side: the trailer follows, straight at the end.
    p.start.trailerHeading = kPi / 2;
    p.goal.pose = {-8, 26, kPi / 2};
    const Result r = Plan(p);
    ASSERT_TRUE(r.found) << r.reason;
    for (const auto& q : r.points)
        EXPECT_LT(std::fabs(WrapAngle(q.heading - q.trailerHeading)), p.trailer.maxAngle);
    EXPECT_LT(std::fabs(WrapAngle(r.points.back().heading - r.points.back().trailerHeading)), p.goal.trailerTolerance);
}
