/*
 * Plans a drivable path for a car, with or without a trailer, among oriented boxes. Plan first
 * pulls the car clear if it starts in contact, then PlanClear tries a single reversing curve for a
 * parallel gap and otherwise runs the general search. Search grows a tree of short motions, best
 * estimate first, and from the nodes it expands also tries a direct Reeds-Shepp curve to the goal.
 * Checking and output both drive through Advance with the same step sizes, so the points returned
 * follow the motions that were tested.
 */
#include "planner/planner.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>
#include <unordered_map>

#include "planner/reeds_shepp.h"

namespace Planner {

double Car::MinRadius() const { return wheelbase / std::tan(std::max(maxSteer * lockShare, 0.05)); }

namespace {

constexpr double kSample = 0.1;        // metres between the poses checked along a motion
constexpr double kTrailerStep = 0.05;  // metres per step of the trailer's motion
constexpr double kInf = std::numeric_limits<double>::infinity();
// Shares of the planning lock tried from each node; with two directions this makes up to ten
// children per node.
const double kShares[] = {-1.0, -0.5, 0.0, 0.5, 1.0};

// One way of leaving a node: the direction and the share of the planning lock.
struct Motion {
    int direction = 0;  // 0: none (the start)
    double share = 0;   // +1 full left .. -1 full right
    double length = 0;
};

// Nodes refer to their parents by index into _nodes, because the vector moves its elements as it
// grows. The start has parent -1, which ends the walk back in Emit.
struct Node {
    State state;
    double g = 0;
    int parent = -1;
    Motion motion;      // the motion from the parent to here
};

struct Open {
    double f;
    // Breaks ties between equal estimates: the entry pushed first comes out first, so the same
    // problem gives the same path.
    std::uint64_t order;
    int node;
    bool operator<(const Open& o) const { return f != o.f ? f > o.f : order > o.order; }  // the smallest on top
};

// The trailer's new heading after the car moved from `a` to `b` (a short step).
double TowTrailer(const Trailer& t, const Pose& a, const Pose& b, double heading) {
    const double hax = a.x - t.hitch * std::cos(a.heading), hay = a.y - t.hitch * std::sin(a.heading);
    const double hbx = b.x - t.hitch * std::cos(b.heading), hby = b.y - t.hitch * std::sin(b.heading);
    // Only the part of this movement across the trailer counts. With the trailer at heading 0 and
    // a length of 3 m, a hitch moving 0.05 m to the left turns it by 0.05 / 3, about 0.017 rad.
    // This holds for small movements only, hence the short steps in Advance.
    const double dx = hbx - hax, dy = hby - hay;
    // The hitch's motion across the drawbar turns the trailer about its axle.
    return WrapAngle(heading + (-dx * std::sin(heading) + dy * std::cos(heading)) / t.length);
}

// Drives `length` metres (signed) on a circle of curvature `k` from `p`.
Pose Drive(const Pose& p, double length, double k) {
    Pose q = p;
    // The arc formula below divides by the curvature, so a nearly straight motion is handled as a
    // line.
    if (std::fabs(k) < 1e-9) {
        q.x += length * std::cos(p.heading);
        q.y += length * std::sin(p.heading);
        return q;
    }
    // From the origin at heading 0 with k = 0.2, driving 7.854 m turns the car by pi/2 and puts it
    // at (5, 5). A negative length runs the same circle backwards.
    const double turn = length * k;
    q.heading = p.heading + turn;
    q.x = p.x + (std::sin(q.heading) - std::sin(p.heading)) / k;
    q.y = p.y - (std::cos(q.heading) - std::cos(p.heading)) / k;
    q.heading = WrapAngle(q.heading);
    return q;
}

// One planning run over one problem. It keeps references to the problem and its settings, so the
// problem must outlive it. Run does not clear the nodes or the best-cell table, so use a fresh
// Search for each run; Collides, Staging, Advance and AppendShot leave it unchanged.
class Search {
public:
    explicit Search(const Problem& p) : _p(p), _s(p.settings), _c(p.settings.costs) {
        // The margin is added to the obstacles, not to the car, so the boxes built in Collides
        // keep the vehicle's real size.
        for (const Box& b : p.obstacles) _obstacles.emplace_back(b, _s.margin);
        _kmax = 1.0 / p.car.MinRadius();
        _minX = p.minX;
        _minY = p.minY;
        _maxX = p.maxX;
        _maxY = p.maxY;
        // The distance field allocates a cell for each half metre of the area, so a practically
        // unlimited area has to be cut down first.
        if (_maxX - _minX > 1e6 || _maxY - _minY > 1e6) {  // no area given: round the start, goal and obstacles
            double x0 = std::min(p.start.pose.x, p.goal.pose.x), x1 = std::max(p.start.pose.x, p.goal.pose.x);
            double y0 = std::min(p.start.pose.y, p.goal.pose.y), y1 = std::max(p.start.pose.y, p.goal.pose.y);
            for (const Box& b : p.obstacles) {
                // The half diagonal covers the box at whatever heading it has.
                const double r = std::hypot(b.halfLength, b.halfWidth);
                x0 = std::min(x0, b.x - r), x1 = std::max(x1, b.x + r), y0 = std::min(y0, b.y - r), y1 = std::max(y1, b.y + r);
            }
            _minX = x0 - 15, _maxX = x1 + 15, _minY = y0 - 15, _maxY = y1 + 15;
        }
        _goal = p.goal.pose;
        // The search aims short of the requested pose by the final forward roll, which then ends
        // on it. With the goal at x = 10, heading 0 and a roll of 0.5 m, the search aims for x =
        // 9.5.
        if (p.goal.arrive == Arrival::Reverse && p.goal.finishForward > 0) {
            _goal.x -= p.goal.finishForward * std::cos(_goal.heading);
            _goal.y -= p.goal.finishForward * std::sin(_goal.heading);
        }
    }

    // Tests the car body, then the trailer, against the area and the grown obstacles. With
    // hitchToo false only the limit on the hitch angle is skipped; the trailer's box is still
    // tested.
    bool Collides(const State& st, bool hitchToo = true) const {
        const Car& car = _p.car;
        const Pose& p = st.pose;
        PreparedBox body;
        // Front and rear are measured from the pose, so the body's centre lies half their
        // difference ahead: with 3.5 m in front and 0.9 m behind, it is 1.3 m ahead and the half
        // length is 2.2 m.
        Offset(p, (car.front - car.rear) / 2, 0, body.x, body.y);
        body.ax = std::cos(p.heading), body.ay = std::sin(p.heading);
        body.hl = (car.front + car.rear) / 2, body.hw = car.halfWidth;
        body.radius = std::hypot(body.hl, body.hw);
        if (Outside(body) || HitsObstacle(body)) return true;
        if (!_p.trailer.present) return false;
        const Trailer& t = _p.trailer;
        if (hitchToo && std::fabs(WrapAngle(p.heading - st.trailerHeading)) > t.maxAngle) return true;  // jack-knifed
        // Works back from the car: first to the hitch along the car's heading, then to the
        // trailer's axle along the trailer's own heading. The trailer's front and rear are
        // measured from that axle.
        const double hx = p.x - t.hitch * std::cos(p.heading), hy = p.y - t.hitch * std::sin(p.heading);
        const double ax = hx - t.length * std::cos(st.trailerHeading), ay = hy - t.length * std::sin(st.trailerHeading);
        PreparedBox tb;
        tb.ax = std::cos(st.trailerHeading), tb.ay = std::sin(st.trailerHeading);
        tb.x = ax + tb.ax * (t.front - t.rear) / 2, tb.y = ay + tb.ay * (t.front - t.rear) / 2;
        tb.hl = (t.front + t.rear) / 2, tb.hw = t.halfWidth;
        tb.radius = std::hypot(tb.hl, tb.hw);
        return Outside(tb) || HitsObstacle(tb);
    }

    // Alongside a parallel gap: the pose from which one curve backwards (all of it reversing)
    // reaches `target` clear of everything, with the least cost; false when there is none.
    bool Staging(const Pose& target, Pose& staging, RsPath& curve) const {
        // Works in the target's own frame and tries a grid of poses parallel to the target, on the
        // start's side of it.
        const double c = std::cos(target.heading), s = std::sin(target.heading);
        // The side of the gap the start is on.
        const double startLeft = -(_p.start.pose.x - target.x) * s + (_p.start.pose.y - target.y) * c;
        const double side = startLeft >= 0 ? 1 : -1;
        double best = kInf;
        // Sideways offsets run from 1.6 m to 4.0 m and forward offsets from 0 to 10 m.
        for (int li = 0; li <= 12; ++li) {
            const double lat = side * (1.6 + 0.2 * li);
            for (int ai = 0; ai <= 20; ++ai) {
                const double along = 0.5 * ai;
                const Pose st{target.x + along * c - lat * s, target.y + along * s + lat * c, target.heading};
                if (Collides(State{st, st.heading})) continue;
                for (const RsPath& path : RsCandidates(st, target, 1.0 / _kmax)) {
                    bool back = !path.segments.empty();
                    // Negative lengths are reversing; a single forward segment rules the curve
                    // out.
                    for (const auto& g : path.segments) back = back && g.length < 0;
                    if (!back) continue;
                    // On top of the driving cost, each metre of staging ahead of the target adds
                    // 0.4, and each metre of sideways difference from the start's own line adds 4.
                    // This favours a pose the car can reach without much shifting sideways.
                    const double cost = ShotCost(Motion{-1, 0, 0}, path) + 0.4 * along + 4.0 * std::fabs(lat - startLeft);
                    if (cost >= best) continue;
                    State end;
                    // Driving the curve with collision checks is the costly part, so it comes
                    // after the price comparison.
                    if (!FollowShot(State{st, st.heading}, path, nullptr, end)) continue;
                    best = cost, staging = st, curve = path;
                }
            }
        }
        return best < kInf;
    }

    // Appends a shot (and the finishing touch forward) to a found path.
    void AppendShot(const RsPath& shot, Result& r) const {
        // Continues from the last point already found, so position, trailer heading and travelled
        // distance carry on without a jump.
        const PathPoint last = r.points.back();
        State st{{last.x, last.y, last.heading}, last.trailerHeading};
        double s = last.s;
        auto push = [&](int dir, double k) {
            // The reference is read before push_back, which may move the points and leave it
            // dangling.
            const PathPoint& prev = r.points.back();
            s += std::hypot(st.pose.x - prev.x, st.pose.y - prev.y);
            r.points.push_back({st.pose.x, st.pose.y, st.pose.heading, dir, k, s, st.trailerHeading});
        };
        for (const RsSegment& g : shot.segments) {
            const double k = g.kind == 'L' ? _kmax : g.kind == 'R' ? -_kmax : 0.0;
            const int steps = std::max(1, int(std::ceil(std::fabs(g.length) / kSample)));
            for (int i = 1; i <= steps; ++i) {
                Advance(st, g.length / steps, k);
                push(g.length > 0 ? 1 : -1, k);
            }
        }
        if (_p.goal.finishForward > 0) {
            const int steps = std::max(1, int(std::ceil(_p.goal.finishForward / kSample)));
            for (int i = 1; i <= steps; ++i) {
                Advance(st, _p.goal.finishForward / steps, 0);
                push(1, 0);
            }
        }
        r.length = s;
        // Counted again over the whole path, since the joint between the old points and the shot
        // can itself be a change of direction.
        r.directionChanges = int(GearChanges(r.points).size());
    }

    const Pose& PlanningGoal() const { return _goal; }

    // Best-first search over cells of position, heading, direction and, when towing, hitch angle.
    // The incumbent is the cheapest complete path so far: a node plus the shot from it to the
    // goal. It is returned even if the expansion limit stops the search before it is proven best.
    Result Run() {
        Result r;
        if (Collides(_p.start)) {
            r.reason = "the start touches an obstacle";
            return r;
        }
        // Must come before the first call of Heuristic, which reads the field.
        BuildDistanceField();
        _nodes.push_back({_p.start, 0, -1, {}});
        std::priority_queue<Open> open;
        open.push({Heuristic(_p.start), _order++, 0});
        _best[Key(_p.start, 0)] = 0;
        double incumbent = kInf;
        int incumbentNode = -1;
        RsPath incumbentShot;
        while (!open.empty() && r.expanded < _s.maxExpansions) {
            const Open top = open.top();
            open.pop();
            // The queue gives the smallest estimate first, so once that one cannot beat the
            // incumbent, no remaining entry can.
            if (top.f >= incumbent) break;
            // A copy, not a reference: the push_back further down may move the nodes while this
            // one is still in use.
            const Node node = _nodes[std::size_t(top.node)];
            const auto it = _best.find(Key(node.state, node.motion.direction));
            if (it != _best.end() && it->second != top.node) continue;  // a cheaper way into this cell came later
            ++r.expanded;
            // The shot to the goal from here.
            RsPath shot;
            double shotCost = 0;
            // Only the cost still left below the incumbent is offered, so a shot that is accepted
            // always improves on it.
            if (TryShot(node, incumbent - node.g, shot, shotCost)) {
                incumbent = node.g + shotCost;
                incumbentNode = top.node;
                incumbentShot = shot;
            }
            for (int direction : {1, -1}) {
                for (double share : kShares) {
                    Motion m{direction, share, _s.step};
                    State next;
                    if (!Move(node.state, m, next)) continue;
                    const double g = node.g + MotionCost(node.motion, m);
                    // The direction is part of the key: arriving forwards and arriving in reverse
                    // stay separate, because the next motion may cost a gear change from one and
                    // not from the other.
                    const std::uint64_t key = Key(next, direction);
                    const auto found = _best.find(key);
                    if (found != _best.end() && _nodes[std::size_t(found->second)].g <= g) continue;
                    const double h = Heuristic(next);
                    if (h == kInf) continue;
                    const int index = int(_nodes.size());
                    _nodes.push_back({next, g, top.node, m});
                    _best[key] = index;
                    // The older entry for this cell, if there was one, stays in the queue and is
                    // dropped when it comes up. A weight above 1 pulls the search towards the goal
                    // at the price of possibly dearer paths.
                    open.push({g + _s.heuristicWeight * h, _order++, index});
                }
            }
        }
        if (incumbentNode < 0) {
            r.reason = r.expanded >= _s.maxExpansions ? "no path within the search's limit" : "no path";
            return r;
        }
        Emit(incumbentNode, incumbentShot, r);
        r.cost = incumbent;
        return r;
    }

private:
    bool Outside(const PreparedBox& b) const {
        // Half the width and height of the upright rectangle round the turned box. At heading 0
        // these are hl and hw; at a right angle they swap. Touching the edge of the area is
        // allowed.
        const double ex = b.hl * std::fabs(b.ax) + b.hw * std::fabs(b.ay);
        const double ey = b.hl * std::fabs(b.ay) + b.hw * std::fabs(b.ax);
        return b.x - ex < _minX || b.x + ex > _maxX || b.y - ey < _minY || b.y + ey > _maxY;
    }
    bool HitsObstacle(const PreparedBox& b) const {
        for (const PreparedBox& o : _obstacles)
            if (Overlap(b, o)) return true;
        return false;
    }

    std::uint64_t Key(const State& st, int direction) const {
        // Packs the cell into one number: x in bits 0 to 15, y in 16 to 31, heading from 32,
        // direction from 48 and hitch angle from 52. Cells 65536 apart on an axis would share a
        // key, and the bin counts must fit their own bits too.
        const auto ix = std::uint64_t(std::int64_t(std::floor((st.pose.x - _minX) / _s.cell)) & 0xffff);
        const auto iy = std::uint64_t(std::int64_t(std::floor((st.pose.y - _minY) / _s.cell)) & 0xffff);
        const auto ih = std::uint64_t(HeadingBin(st.pose.heading, _s.headingBins));
        std::uint64_t key = ix | (iy << 16) | (ih << 32) | (std::uint64_t(direction > 0 ? 1 : direction < 0 ? 2 : 0) << 48);
        if (_p.trailer.present)
            key |= std::uint64_t(HeadingBin(st.pose.heading - st.trailerHeading, _s.hitchBins)) << 52;
        return key;
    }
    static int HeadingBin(double a, int bins) {
        // Rounds to the nearest bin, and the remainder joins the two ends of the circle. With 72
        // bins, heading 0 gives bin 36, while pi gives 72, which becomes 0, the same bin as a
        // heading just above -pi.
        const double u = (WrapAngle(a) + kPi) / (2 * kPi);
        return std::clamp(int(std::floor(u * bins + 0.5)) % bins, 0, bins - 1);
    }

    // Drives one motion from `from`, checking every few centimetres; false when it hits something.
    bool Move(const State& from, const Motion& m, State& to) const {
        // Rounded up, so a step is never longer than the sample distance: 0.45 m becomes five
        // steps of 0.09 m. The result is written only when the whole motion is clear.
        const int n = std::max(1, int(std::ceil(m.length / kSample)));
        State st = from;
        for (int i = 1; i <= n; ++i) {
            const double ds = m.direction * m.length / n;
            Advance(st, ds, m.share * _kmax);
            if (Collides(st)) return false;
        }
        to = st;
        return true;
    }
  public:
    void Advance(State& st, double ds, double k) const {
        // Without a trailer the arc formula is exact, so one step of whatever length is enough.
        // The trailer's turn is an approximation and needs the short steps below.
        if (!_p.trailer.present) {
            st.pose = Drive(st.pose, ds, k);
            return;
        }
        const int n = std::max(1, int(std::ceil(std::fabs(ds) / kTrailerStep)));
        for (int i = 0; i < n; ++i) {
            const Pose next = Drive(st.pose, ds / n, k);
            // The trailer is turned before the pose is overwritten, since it needs the car's
            // position at both ends of the step.
            st.trailerHeading = TowTrailer(_p.trailer, st.pose, next, st.trailerHeading);
            st.pose = next;
        }
    }

  private:
    double MotionCost(const Motion& before, const Motion& m) const {
        const double back = _p.trailer.present ? _c.trailerReverse : _c.reverse;
        double c = m.length * (m.direction > 0 ? 1.0 : back) + m.length * _c.steering * std::fabs(m.share);
        if (before.direction != 0) {
            if (before.direction != m.direction) c += _c.directionChange;
            // Shares lie half a lock apart, so the factor 2 charges one unit per notch: from
            // straight to half lock is one unit, from full left to full right four. The start has
            // direction 0 and so pays for neither change.
            c += _c.steeringChange * std::fabs(before.share - m.share) * 2;
        }
        return c;
    }

    // The cost of a Reeds-Shepp shot taken after `before`.
    double ShotCost(const Motion& before, const RsPath& path) const {
        // Each segment is priced as an ordinary motion, so shots and tree motions can be compared
        // directly.
        Motion last = before;
        double c = 0;
        for (const RsSegment& g : path.segments) {
            Motion m{g.length > 0 ? 1 : -1, g.kind == 'L' ? 1.0 : g.kind == 'R' ? -1.0 : 0.0, std::fabs(g.length)};
            c += MotionCost(last, m);
            last = m;
        }
        return c;
    }
    // Judged by the sign of the last segment, the direction in which the car rolls into the goal.
    // An empty path means it is there already and passes for each kind of arrival.
    bool Arrives(const RsPath& path) const {
        if (path.segments.empty()) return true;
        const double last = path.segments.back().length;
        if (_p.goal.arrive == Arrival::Forward) return last > 0;
        if (_p.goal.arrive == Arrival::Reverse) return last < 0;
        return true;
    }

    // The cheapest shot from `node` that costs less than `budget` and is free; false when none.
    bool TryShot(const Node& node, double budget, RsPath& out, double& cost) {
        // Candidates are first filtered by arrival and price, which is cheap, then driven in order
        // of cost until one is clear.
        auto candidates = RsCandidates(node.state.pose, _goal, 1.0 / _kmax);
        std::vector<std::pair<double, std::size_t>> ranked;
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            if (!Arrives(candidates[i])) continue;
            const double c = ShotCost(node.motion, candidates[i]);
            if (c < budget) ranked.push_back({c, i});
        }
        std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        int tried = 0;
        for (const auto& [c, i] : ranked) {
            // At most four are driven per node, which bounds the collision checks spent on it.
            if (++tried > 4) break;
            State end;
            if (!FollowShot(node.state, candidates[i], nullptr, end)) continue;
            // The curve is planned for the car alone, so the trailer's final angle is known only
            // after driving it.
            if (_p.trailer.present &&
                std::fabs(WrapAngle(end.pose.heading - end.trailerHeading)) > _p.goal.trailerTolerance)
                continue;
            // The forward roll must be clear as well. Its length is not added to the cost, being
            // the same for each candidate.
            if (_p.goal.arrive == Arrival::Reverse && _p.goal.finishForward > 0) {
                State done;
                if (!Move(end, Motion{1, 0, _p.goal.finishForward}, done)) continue;
            }
            out = candidates[i];
            cost = c;
            return true;
        }
        return false;
    }

    // Drives a shot, checking it; fills `points` when given.
    bool FollowShot(const State& from, const RsPath& path, std::vector<State>* points, State& end) const {
        State st = from;
        for (const RsSegment& g : path.segments) {
            const double k = g.kind == 'L' ? _kmax : g.kind == 'R' ? -_kmax : 0.0;
            const int n = std::max(1, int(std::ceil(std::fabs(g.length) / kSample)));
            for (int i = 1; i <= n; ++i) {
                Advance(st, g.length / n, k);
                if (!points && Collides(st)) return false;
                if (points) points->push_back(st);
            }
        }
        end = st;
        return true;
    }

    // Metres on foot from each cell to the goal round the obstacles, for the heuristic.
    void BuildDistanceField() {
        // Spreads outwards from the goal over a half-metre grid with eight neighbours (Dijkstra).
        // Cells that cannot be reached keep an infinite distance.
        _fieldCell = 0.5;
        // One more than the number of intervals, so both edges have a grid point: 10 m gives 21.
        _fw = int(std::ceil((_maxX - _minX) / _fieldCell)) + 1;
        _fh = int(std::ceil((_maxY - _minY) / _fieldCell)) + 1;
        std::vector<char> blocked(std::size_t(_fw * _fh), 0);
        // Less than the car's half width, so the field may lead through gaps the car cannot take.
        // It only guides the search; Collides decides.
        const double clear = _p.car.halfWidth * 0.7;
        for (const PreparedBox& o : _obstacles) {
            const double r = o.radius + clear;
            const int x0 = std::max(0, int((o.x - r - _minX) / _fieldCell)), x1 = std::min(_fw - 1, int((o.x + r - _minX) / _fieldCell) + 1);
            const int y0 = std::max(0, int((o.y - r - _minY) / _fieldCell)), y1 = std::min(_fh - 1, int((o.y + r - _minY) / _fieldCell) + 1);
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    const double px = _minX + x * _fieldCell - o.x, py = _minY + y * _fieldCell - o.y;
                    // How far the grid point lies beyond the box's sides, in the box's own axes; a
                    // negative value means within that side.
                    const double a = std::fabs(px * o.ax + py * o.ay) - o.hl, b = std::fabs(-px * o.ay + py * o.ax) - o.hw;
                    const double d = std::hypot(std::max(a, 0.0), std::max(b, 0.0));
                    if (d < clear && (a < clear && b < clear)) blocked[std::size_t(y * _fw + x)] = 1;
                }
        }
        _field.assign(std::size_t(_fw * _fh), kInf);
        using Item = std::pair<double, int>;
        std::priority_queue<Item, std::vector<Item>, std::greater<Item>> q;
        const int gx = std::clamp(int(std::lround((_goal.x - _minX) / _fieldCell)), 0, _fw - 1);
        const int gy = std::clamp(int(std::lround((_goal.y - _minY) / _fieldCell)), 0, _fh - 1);
        // Set even if the cell is blocked, so the spread can still begin when the goal lies close
        // to an obstacle.
        _field[std::size_t(gy * _fw + gx)] = 0;
        q.push({0, gy * _fw + gx});
        const int dx[8] = {1, -1, 0, 0, 1, 1, -1, -1}, dy[8] = {0, 0, 1, -1, 1, -1, 1, -1};
        while (!q.empty()) {
            const auto [d, i] = q.top();
            q.pop();
            // An outdated entry: a shorter way to this cell was found after it was queued.
            if (d > _field[std::size_t(i)]) continue;
            const int x = i % _fw, y = i / _fw;
            for (int k = 0; k < 8; ++k) {
                const int nx = x + dx[k], ny = y + dy[k];
                if (nx < 0 || ny < 0 || nx >= _fw || ny >= _fh) continue;
                const int j = ny * _fw + nx;
                if (blocked[std::size_t(j)]) continue;
                // Straight neighbours are 0.5 m away, diagonal ones about 0.71 m.
                const double nd = d + _fieldCell * (k < 4 ? 1.0 : 1.41421356);
                if (nd < _field[std::size_t(j)]) {
                    _field[std::size_t(j)] = nd;
                    q.push({nd, j});
                }
            }
        }
    }

    double Heuristic(const State& st) {
        // Takes the larger of two estimates. The field knows the obstacles but not the steering;
        // the Reeds-Shepp cost knows steering, reversing and gear changes but not the obstacles.
        const int x = std::clamp(int(std::lround((st.pose.x - _minX) / _fieldCell)), 0, _fw - 1);
        const int y = std::clamp(int(std::lround((st.pose.y - _minY) / _fieldCell)), 0, _fh - 1);
        double h = _field[std::size_t(y * _fw + x)];
        if (h == kInf) h = std::hypot(st.pose.x - _goal.x, st.pose.y - _goal.y);  // squeezed past the field's margin
        // Cached per cell without the direction, so the first pose seen in a cell sets the curve
        // estimate for later ones there.
        const std::uint64_t key = Key(st, 0);
        auto it = _rsCache.find(key);
        double rs;
        if (it != _rsCache.end()) {
            rs = it->second;
        } else {
            rs = kInf;
            for (const RsPath& path : RsCandidates(st.pose, _goal, 1.0 / _kmax))
                if (Arrives(path)) rs = std::min(rs, ShotCost(Motion{}, path));
            _rsCache.emplace(key, rs);
        }
        // When no candidate arrives in the required direction, the field's distance stands alone.
        return std::max(h, rs == kInf ? 0.0 : rs);
    }

    void Emit(int last, const RsPath& shot, Result& r) const {
        std::vector<int> chain;
        // The chain runs from the last node back to the start, so it is reversed before driving.
        for (int i = last; i >= 0; i = _nodes[std::size_t(i)].parent) chain.push_back(i);
        std::reverse(chain.begin(), chain.end());
        std::vector<State> states{_p.start};
        std::vector<int> dirs{0};
        std::vector<double> curv{0};
        for (std::size_t c = 1; c < chain.size(); ++c) {
            const Node& n = _nodes[std::size_t(chain[c])];
            // Each motion is driven again from its parent's stored state with the step count Move
            // used, which restores the poses between nodes that were not kept.
            State st = _nodes[std::size_t(chain[c - 1])].state;
            const int steps = std::max(1, int(std::ceil(n.motion.length / kSample)));
            for (int i = 1; i <= steps; ++i) {
                Advance(st, n.motion.direction * n.motion.length / steps, n.motion.share * _kmax);
                states.push_back(st);
                dirs.push_back(n.motion.direction);
                curv.push_back(n.motion.share * _kmax);
            }
        }
        State st = _nodes[std::size_t(last)].state;
        for (const RsSegment& g : shot.segments) {
            const double k = g.kind == 'L' ? _kmax : g.kind == 'R' ? -_kmax : 0.0;
            const int steps = std::max(1, int(std::ceil(std::fabs(g.length) / kSample)));
            for (int i = 1; i <= steps; ++i) {
                Advance(st, g.length / steps, k);
                states.push_back(st);
                dirs.push_back(g.length > 0 ? 1 : -1);
                curv.push_back(k);
            }
        }
        if (_p.goal.arrive == Arrival::Reverse && _p.goal.finishForward > 0) {
            const int steps = std::max(1, int(std::ceil(_p.goal.finishForward / kSample)));
            for (int i = 1; i <= steps; ++i) {
                Advance(st, _p.goal.finishForward / steps, 0);
                states.push_back(st);
                dirs.push_back(1);
                curv.push_back(0);
            }
        }
        // The start was entered with direction 0, which would count as a gear change; it takes the
        // first motion's values instead.
        if (dirs.size() > 1) dirs[0] = dirs[1], curv[0] = curv[1];
        r.found = true;
        double s = 0;
        for (std::size_t i = 0; i < states.size(); ++i) {
            // Distance is summed over the straight lines between points, so on curves it comes out
            // slightly below the arc length.
            if (i > 0) s += std::hypot(states[i].pose.x - states[i - 1].pose.x, states[i].pose.y - states[i - 1].pose.y);
            r.points.push_back({states[i].pose.x, states[i].pose.y, states[i].pose.heading, dirs[i], curv[i], s,
                                states[i].trailerHeading});
        }
        r.length = s;
        r.directionChanges = int(GearChanges(r.points).size());
    }

    const Problem& _p;
    const Settings& _s;
    const Costs& _c;
    std::vector<PreparedBox> _obstacles;
    double _kmax = 0.2;
    double _minX, _minY, _maxX, _maxY;
    Pose _goal;
    std::vector<Node> _nodes;
    // The index in _nodes of the cheapest node found so far for each cell.
    std::unordered_map<std::uint64_t, int> _best;
    std::unordered_map<std::uint64_t, double> _rsCache;
    std::uint64_t _order = 0;
    double _fieldCell = 0.5;
    int _fw = 0, _fh = 0;
    std::vector<double> _field;
};

}  // namespace

namespace {

// A car standing against something first pulls away from it: the shortest short, straight or
// full-lock move that ends clear (never through anything), prepended to the path from there.
Result PlanClear(const Problem& problem);

}  // namespace

// Tries to plan directly, and only when the start collides looks for a short escape move first.
// Escapes are tried from shortest to longest, forwards before backwards and straight before full
// lock; the first one from which a complete plan succeeds is used.
Result Plan(const Problem& problem) {
    if (!Collides(problem, problem.start)) return PlanClear(problem);
    Problem bare = problem;
    // Without the margin, obstacles have their real size: "loose" tells whether the car would
    // drive through something, "tight" whether it ends with the full clearance.
    bare.settings.margin = 0;
    const Search loose(bare), tight(problem);
    const double kmax = 1.0 / problem.car.MinRadius();
    std::string last = "nothing clear within reach";
    // Folded trailers straighten by pulling forward: give them longer.
    const int most = problem.trailer.present ? 60 : 20;
    // In tenths of a metre: up to 2 m, or 6 m with a trailer.
    for (int tenths = 1; tenths <= most; ++tenths) {
        for (int direction : {1, -1}) {
            for (double share : {0.0, 1.0, -1.0}) {
                const double length = 0.1 * tenths;
                State st = problem.start;
                std::vector<PathPoint> escape{{st.pose.x, st.pose.y, st.pose.heading, direction, share * kmax, 0, st.trailerHeading}};
                bool through = false;
                for (int i = 1; i <= tenths && !through; ++i) {
                    loose.Advance(st, direction * 0.1, share * kmax);
                    // The first steps go unchecked because the car may begin in contact. The hitch
                    // limit is left out here, so a folded trailer can still be pulled straight.
                    if (i * 0.1 > 0.3 && loose.Collides(st, false)) through = true;
                    escape.push_back({st.pose.x, st.pose.y, st.pose.heading, direction, share * kmax, i * 0.1, st.trailerHeading});
                }
                // The end must pass the full test, hitch angle included, because PlanClear needs a
                // clear start.
                if (through || tight.Collides(st)) continue;
                Problem rest = problem;
                rest.start = st;
                Result r = PlanClear(rest);
                if (!r.found) {
                    last = r.reason;
                    continue;
                }
                // Distances along the rest are shifted by the escape's length, so s keeps rising
                // across the joint.
                for (auto& q : r.points) q.s += length;
                // The escape's last pose is also the first point of the rest; dropping it avoids a
                // duplicate.
                escape.pop_back();
                r.points.insert(r.points.begin(), escape.begin(), escape.end());
                r.length += length;
                r.directionChanges = int(GearChanges(r.points).size());
                return r;
            }
        }
    }
    Result r;
    r.reason = "the car stands against something and cannot pull away (" + last + ")";
    return r;
}

namespace {

Result PlanClear(const Problem& problem) {
    if (problem.goal.parallel && problem.goal.arrive == Arrival::Reverse && !problem.trailer.present) {
        // The textbook way into a parallel gap: pull alongside, one curve back, a touch forward.
        Problem roomy = problem;
        roomy.settings.margin += 0.2;  // the curve back keeps a little more room than the search needs
        // "whole" holds the real goal and adds the curve at the end, while "check" tests staging
        // poses against the wider margin.
        const Search whole(problem);
        const Search check(roomy);
        Pose staging;
        RsPath curve;
        if (check.Staging(whole.PlanningGoal(), staging, curve)) {
            Problem first = problem;
            // Cleared to the defaults first, so the gap's own arrival settings do not carry over
            // to the drive to the staging pose.
            first.goal = {};
            first.goal.pose = staging;
            first.goal.arrive = Arrival::Forward;
            Result r = Search(first).Run();
            if (r.found) {
                whole.AppendShot(curve, r);
                return r;
            }
        }
    }
    // Also reached when no staging pose fits or the car cannot get to the one chosen.
    return Search(problem).Run();
}

}  // namespace

// Prepares the obstacles anew on each call; the answer includes the margin, the area's edges and
// the hitch limit.
bool Collides(const Problem& problem, const State& state) { return Search(problem).Collides(state); }

std::vector<std::size_t> GearChanges(const std::vector<PathPoint>& points) {
    std::vector<std::size_t> out;
    // Yields the index of the last point before each change: directions 1, 1, -1, -1 give index 1.
    for (std::size_t i = 1; i < points.size(); ++i)
        if (points[i].direction != points[i - 1].direction) out.push_back(i - 1);
    return out;
}

bool IsParallelGap(const Box& bay, const std::vector<Box>& obstacles) {
    // Something within the bay's width, just ahead of it and just behind it along its axis.
    bool ahead = false, behind = false;
    const double c = std::cos(bay.heading), s = std::sin(bay.heading);
    for (const Box& o : obstacles) {
        const double dx = o.x - bay.x, dy = o.y - bay.y;
        // The obstacle's centre in the bay's frame, along its axis and across it.
        const double along = dx * c + dy * s, across = -dx * s + dy * c;
        if (std::fabs(across) > bay.halfWidth) continue;
        const double d = o.heading - bay.heading;
        // Half the obstacle's reach along the bay's axis and across it, allowing for its own
        // heading.
        const double extAlong = o.halfLength * std::fabs(std::cos(d)) + o.halfWidth * std::fabs(std::sin(d));
        const double extAcross = o.halfLength * std::fabs(std::sin(d)) + o.halfWidth * std::fabs(std::cos(d));
        // Free space between the bay's end and the obstacle's near side: a half length of 3 m, a
        // centre 6 m ahead and a reach of 2.2 m leave 0.8 m. An overlap of up to 0.5 m is still
        // accepted below.
        const double gap = std::fabs(along) - bay.halfLength - extAlong;
        if (gap < -0.5 || gap > 4.0 || extAcross < 0.6) continue;  // too far, or a cone rather than a car
        (along > 0 ? ahead : behind) = true;
    }
    return ahead && behind;
}

}  // namespace Planner
