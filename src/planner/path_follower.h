#pragma once
// Follows a planned path as a driver does: steers by pure pursuit (aims at a
// point a little ahead on the path, never past the next change of direction),
// slows before each change of direction and before the end, stops there, and
// says when to change gear. Plain data in and out; the caller turns the
// command into pedals and the wheel.
#include <cstddef>
#include <vector>

#include "planner/planner.h"

namespace Planner {

struct FollowerSettings {
    double lookahead = 1.2;          // metres ahead at a standstill
    double lookaheadPerSpeed = 0.4;  // more metres per m/s
    double maxLookahead = 3.0;
    double cruise = 2.2;             // m/s forwards
    double reverseCruise = 1.6;      // m/s backwards
    double trailerCruise = 1.8;      // m/s forwards towing
    double creep = 0.45;             // m/s for the last few centimetres before a stop
    double decel = 0.55;             // m/s^2 planned when slowing for a stop
    double stopWithin = 0.08;        // metres short of a stop that count as there
    double strayed = 1.0;            // metres off the path that call for a new one
};

struct FollowCommand {
    int direction = 1;        // the gear the path wants now: +1 forward, -1 reverse
    double curvature = 0;     // 1/m to steer, positive to the left
    double speed = 0;         // m/s to hold (0: stop and hold)
    bool changeGear = false;  // stopped at a change of direction: change gear, then go on
    bool finished = false;    // at the end of the path
    bool strayed = false;     // too far off the path to follow it
    double offPath = 0;       // metres from the path
};

class PathFollower {
public:
    explicit PathFollower(FollowerSettings settings = {}) : _s(settings) {}

    void SetPath(std::vector<PathPoint> points, bool towing = false);
    const std::vector<PathPoint>& Path() const { return _points; }
    bool HasPath() const { return !_points.empty(); }
    std::size_t At() const { return _at; }  // the path point nearest the car

    // One step: the car's rear axle pose and its speed (signed, m/s along its heading).
    FollowCommand Step(const Pose& axle, double speed);

    // After a change of gear: go on with the next part of the path.
    void NextPart();

private:
    std::size_t PartEnd(std::size_t from) const;

    FollowerSettings _s;
    std::vector<PathPoint> _points;
    std::size_t _at = 0;
    bool _towing = false;
};

}  // namespace Planner
