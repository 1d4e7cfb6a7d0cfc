#pragma once
// A parking planner: a hybrid A* search over position, heading and direction
// of travel (and the trailer's angle when one is towed), with Reeds-Shepp
// curves as the shot to the goal. Plain data in, a path out; it knows nothing
// of the game. Distances are metres, angles radians, the ground is the x-y plane.
//
// A pose is the car's rear axle centre and heading. The costs make the path
// what a good driver does: forward is cheaper than backwards, each change of
// direction and each turn of the wheel costs, so a car drives straight into a
// bay ahead, reverses into one behind it, and backs into a parallel gap in one
// curve. The search has no time limit: the same problem gives the same path.
#include <cstdint>
#include <string>
#include <vector>

#include "planner/geometry.h"

namespace Planner {

struct Car {
    double wheelbase = 2.6;
    double maxSteer = 0.6;        // front wheel angle at full lock
    double lockShare = 0.85;      // share of full lock the paths use, leaving the driver some in hand
    double front = 3.5;           // rear axle to the front bumper
    double rear = 0.9;            // rear axle to the back bumper
    double halfWidth = 0.9;
    double MinRadius() const;     // of the rear axle at the planning lock
};

struct Trailer {
    bool present = false;
    double hitch = 2.0;           // car's rear axle to the hitch point, behind it
    double length = 2.3;          // hitch point to the trailer's axle
    double front = 1.3;           // trailer axle to the front of its body
    double rear = 1.3;            // trailer axle to the back of its body
    double halfWidth = 0.8;
    double maxAngle = 0.9;        // hitch angle beyond which it jack-knifes
};

struct State {
    Pose pose;
    double trailerHeading = 0;    // ignored without a trailer
};

enum class Arrival { Any, Forward, Reverse };

struct Goal {
    Pose pose;
    Arrival arrive = Arrival::Any;
    double finishForward = 0;     // after arriving backwards, this far forward to end (a parallel gap)
    bool parallel = false;        // a parallel gap: pull alongside, back in in one curve, a touch forward
    double trailerTolerance = 0.09;  // largest hitch angle accepted at the goal
};

struct Costs {
    double reverse = 1.6;         // per metre backwards, against 1 forwards
    double trailerReverse = 5.0;  // per metre backwards with a trailer
    double directionChange = 6.0; // per change between forward and reverse
    double steering = 0.25;       // per metre at full lock (in proportion below it)
    double steeringChange = 0.6;  // per change of the wheel from lock to lock's half
};

struct Settings {
    double cell = 0.25;           // metres
    int headingBins = 72;         // 5 degrees
    int hitchBins = 24;
    double step = 0.5;            // metres per motion of the search
    double margin = 0.15;         // kept clear of every obstacle
    double heuristicWeight = 1.3; // >1 trades optimality for speed
    int maxExpansions = 60000;
    Costs costs;
};

struct Problem {
    Car car;
    Trailer trailer;
    std::vector<Box> obstacles;
    double minX = -1e9, minY = -1e9, maxX = 1e9, maxY = 1e9;  // the car stays inside
    State start;
    Goal goal;
    Settings settings;
};

struct PathPoint {
    double x = 0, y = 0, heading = 0;
    int direction = 1;            // +1 forward, -1 backwards
    double curvature = 0;         // 1/m of the rear axle's track, positive to the left
    double s = 0;                 // metres from the start
    double trailerHeading = 0;
};

struct Result {
    bool found = false;
    std::string reason;           // why not, when not found
    std::vector<PathPoint> points;// every 0.1 m or closer
    int expanded = 0;             // nodes taken from the open list
    double length = 0;
    int directionChanges = 0;
    double cost = 0;
};

Result Plan(const Problem& problem);

// True when the car (and trailer) at this state touches an obstacle or leaves the area.
bool Collides(const Problem& problem, const State& state);

// The path's points where the direction changes (the places to change gear).
std::vector<std::size_t> GearChanges(const std::vector<PathPoint>& points);

// A bay with something in line ahead of it and behind it, and room beside it,
// is a parallel gap: a driver backs into it and ends with a touch forward.
bool IsParallelGap(const Box& bay, const std::vector<Box>& obstacles);

}  // namespace Planner
