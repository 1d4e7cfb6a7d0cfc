// The planner in the real career levels with every car of the garage: a path
// from the start into the bay, clear of everything, shaped as a driver would
// drive it.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "planner/level_worlds.h"

using namespace PlannerTest;
using TorvikGame::Assist::ParkingProblem;

namespace {

enum class Shape { Forward, Reverse, Parallel, Towed };

// The directions of a path's parts, in order (+1 forward, -1 backwards).
std::vector<int> Parts(const Planner::Result& r) {
    std::vector<int> out;
    for (const auto& q : r.points)
        if (out.empty() || out.back() != q.direction) out.push_back(q.direction);
    return out;
}

// Turns of the wheel from one side to the other while reversing.
int ReverseCountersteers(const Planner::Result& r) {
    int n = 0;
    double last = 0;
    for (const auto& q : r.points) {
        if (q.direction > 0 || std::fabs(q.curvature) < 1e-9) continue;
        if (last != 0 && (q.curvature > 0) != (last > 0)) ++n;
        last = q.curvature;
    }
    return n;
}

// The problem a player's car meets at the level's start (level 9: already hitched there).
Planner::Problem StartProblem(LevelWorld& w) {
    Planner::State start{w.start, w.start.heading};
    Planner::Trailer trailer;
    if (w.level.trailer) trailer = TorvikGame::Assist::ReadTrailer(w.level, w.car, w.carObject->GetTransform(), start.trailerHeading);
    return ParkingProblem(w.level, w.car, start, trailer);
}

}  // namespace

TEST(LevelPlans, EveryLevelAndCarHasTheDriversPath) {
    const Shape shapes[kLevels] = {Shape::Forward, Shape::Reverse, Shape::Parallel, Shape::Forward, Shape::Forward,
                                   Shape::Forward, Shape::Forward, Shape::Forward, Shape::Towed, Shape::Parallel};
    for (int level = 1; level <= kLevels; ++level)
        for (int car = 0; car < kCars; ++car) {
            SCOPED_TRACE("level " + std::to_string(level) + " car " + std::to_string(car));
            LevelWorld w = LoadLevelWorld(level, car);
            ASSERT_TRUE(w.error.empty()) << w.error;
            const Planner::Problem p = StartProblem(w);
            const Planner::Result r = Planner::Plan(p);
            ASSERT_TRUE(r.found) << r.reason;
            // Clear of every obstacle all the way, and in the bay at the end.
            for (const auto& q : r.points)
                ASSERT_FALSE(Planner::Collides(p, {{q.x, q.y, q.heading}, q.trailerHeading})) << "at " << q.s << " m";
            const auto& end = r.points.back();
            EXPECT_NEAR(end.x, p.goal.pose.x, 0.01);
            EXPECT_NEAR(end.y, p.goal.pose.y, 0.01);
            EXPECT_NEAR(Planner::WrapAngle(end.heading - p.goal.pose.heading), 0, 0.01);
            switch (shapes[level - 1]) {
                case Shape::Forward: EXPECT_EQ(Parts(r), std::vector<int>{1}); break;
                case Shape::Reverse: EXPECT_EQ(Parts(r), std::vector<int>{-1}); break;
                case Shape::Parallel:
                    // Pull alongside, one curve back (one turn of the wheel across), a touch forward.
                    EXPECT_EQ(Parts(r), (std::vector<int>{1, -1, 1}));
                    EXPECT_LE(ReverseCountersteers(r), 1);
                    EXPECT_NEAR(r.points.back().s - r.points[Planner::GearChanges(r.points).back()].s, 0.6, 0.05);
                    break;
                case Shape::Towed:
                    EXPECT_EQ(Parts(r), std::vector<int>{1});
                    EXPECT_LT(std::fabs(Planner::WrapAngle(end.heading - end.trailerHeading)), p.goal.trailerTolerance);
                    break;
            }
        }
}

TEST(LevelPlans, TheSameProblemGivesTheSamePath) {
    LevelWorld w = LoadLevelWorld(3, 4);
    Planner::Problem p = StartProblem(w);
    p.start.pose.x += 0.37, p.start.pose.heading += 0.11;  // off the lane's line, so the search has work to do
    const Planner::Result a = Planner::Plan(p), b = Planner::Plan(p);
    ASSERT_TRUE(a.found);
    ASSERT_EQ(a.points.size(), b.points.size());
    EXPECT_EQ(a.expanded, b.expanded);
    for (std::size_t i = 0; i < a.points.size(); ++i) {
        EXPECT_EQ(a.points[i].x, b.points[i].x);
        EXPECT_EQ(a.points[i].y, b.points[i].y);
        EXPECT_EQ(a.points[i].heading, b.points[i].heading);
    }
}

TEST(LevelPlans, FromStartsMovedAndTurned) {
    // Where a player may stand after a false start: up to 3 m along, 0.5 m across and 10 degrees off.
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> along(-1.0, 3.0), across(-0.5, 0.5), turn(-0.1745, 0.1745);
    int worst = 0;
    for (int level = 1; level <= kLevels; ++level)
        for (int car = 0; car < kCars; ++car) {
            LevelWorld w = LoadLevelWorld(level, car);
            for (int k = 0; k < 4; ++k) {
                Planner::Problem p = StartProblem(w);
                Planner::Pose& s = p.start.pose;
                const double a = along(rng), c = across(rng);
                s.x += a * std::cos(s.heading) - c * std::sin(s.heading);
                s.y += a * std::sin(s.heading) + c * std::cos(s.heading);
                s.heading += turn(rng);
                if (p.trailer.present) p.start.trailerHeading = s.heading;
                if (Planner::Collides(p, p.start)) continue;
                const Planner::Result r = Planner::Plan(p);
                EXPECT_TRUE(r.found) << "level " << level << " car " << car << ": " << r.reason;
                worst = std::max(worst, r.expanded);
            }
        }
    RecordProperty("most_expanded", worst);
}
