#include "planner/path_follower.h"

#include <algorithm>
#include <cmath>

namespace Planner {

void PathFollower::SetPath(std::vector<PathPoint> points, bool towing) {
    _points = std::move(points);
    _at = 0;
    _towing = towing;
}

std::size_t PathFollower::PartEnd(std::size_t from) const {
    std::size_t i = from;
    while (i + 1 < _points.size() && _points[i + 1].direction == _points[from].direction) ++i;
    return i;
}

void PathFollower::NextPart() {
    if (_points.empty()) return;
    const std::size_t end = PartEnd(_at);
    if (end + 1 < _points.size()) _at = end + 1;
}

FollowCommand PathFollower::Step(const Pose& car, double speed) {
    FollowCommand cmd;
    if (_points.empty()) {
        cmd.finished = true;
        return cmd;
    }
    const std::size_t end = PartEnd(_at);
    // The nearest point, searched forwards within this part only.
    double best = 1e18;
    std::size_t nearest = _at;
    for (std::size_t i = _at; i <= end && i <= _at + 60; ++i) {
        const double d = std::hypot(_points[i].x - car.x, _points[i].y - car.y);
        if (d < best) best = d, nearest = i;
    }
    _at = nearest;
    const PathPoint& p = _points[_at];
    cmd.direction = p.direction;
    cmd.offPath = best;
    cmd.strayed = best > _s.strayed;
    // How far the car still has to go in this part (beyond the nearest point, along it).
    const double tx = std::cos(p.heading), ty = std::sin(p.heading);
    const double ahead = ((car.x - p.x) * tx + (car.y - p.y) * ty) * p.direction;
    const double remaining = _points[end].s - p.s - ahead;
    const bool last = end + 1 == _points.size();
    if (remaining <= _s.stopWithin) {
        cmd.speed = 0;
        cmd.finished = last;
        cmd.changeGear = !last && std::fabs(speed) < 0.05;
        cmd.curvature = p.curvature;
        return cmd;
    }
    // Speed: the part's cruise, less before the stop at its end.
    const double cruise = p.direction > 0 ? (_towing ? _s.trailerCruise : _s.cruise) : _s.reverseCruise;
    cmd.speed = std::min(cruise, std::max(_s.creep, std::sqrt(2 * _s.decel * std::max(0.0, remaining - 0.1))));
    // Pure pursuit on the rear axle: the circle tangent to the car through a point ahead.
    const double look = std::min(_s.maxLookahead, _s.lookahead + _s.lookaheadPerSpeed * std::fabs(speed));
    double gx, gy;
    const double want = p.s + look;
    std::size_t k = _at;
    while (k < end && _points[k].s < want) ++k;
    if (_points[k].s >= want || k < end) {
        gx = _points[k].x, gy = _points[k].y;
    } else {
        // Past the part's end: along its last heading, so the car arrives straight.
        const PathPoint& e = _points[end];
        const double over = want - e.s;
        gx = e.x + over * std::cos(e.heading) * e.direction;
        gy = e.y + over * std::sin(e.heading) * e.direction;
    }
    const double dx = gx - car.x, dy = gy - car.y;
    const double c = std::cos(car.heading), s = std::sin(car.heading);
    const double lx = dx * c + dy * s, ly = -dx * s + dy * c;
    const double d2 = lx * lx + ly * ly;
    cmd.curvature = d2 > 1e-6 ? 2 * ly / d2 : p.curvature;
    return cmd;
}

}  // namespace Planner
