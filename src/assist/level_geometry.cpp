/*
 * Turns the colliders of a level, car and trailer into the flat boxes, poses and goals the planner
 * works on. World x becomes the planner's x and world z its y, with headings in radians from +x
 * towards +z. ReadLevel sorts the level's colliders and must succeed before its result is used;
 * ReadCar and ReadTrailer measure the vehicles about their axles. ParkingProblem and HitchProblem
 * join these with a start state. The trailer is a loose body, so RefreshTrailer measures it again,
 * and ReadTrailer relies on that measurement being current.
 */
#include "assist/level_geometry.h"

#include <algorithm>
#include <functional>
#include <cmath>

#include "game/collision_item.h"
#include "game/parking_manager.h"
#include "game/parking_trigger.h"
#include "game/trailer.h"
#include "game/trailer_hitch.h"
#include "game/trigger_front_back.h"
#include "platform/engine/scene_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/wheel_collider.h"

namespace TorvikGame::Assist {
namespace {

using Platform::BoxCollider;
using Platform::SceneObject;
using Platform::Vec3;

constexpr double kRaised = 0.4;     // a floor this far above the level's ground has edges a car cannot cross
constexpr double kAreaMargin = 2.5; // the car may go this far beyond the level's outermost things

void Walk(const SceneObject& o, const std::function<void(const SceneObject&)>& f) {
    f(o);
    for (const auto& c : o.Children()) Walk(*c, f);
}

// The eight corners of a box collider in the world.
std::vector<Vec3> Corners(const BoxCollider& b) {
    const Platform::Transform& t = b.transform();
    std::vector<Vec3> out;
    // Bits 0, 1 and 2 of i pick the side in x, y and z: i = 5 gives +x, -y, +z.
    for (int i = 0; i < 8; ++i) {
        const Vec3 local = b.center + 0.5f * Vec3((i & 1 ? 1 : -1) * b.size.x, (i & 2 ? 1 : -1) * b.size.y,
                                                  (i & 4 ? 1 : -1) * b.size.z);
        out.push_back(t.TransformPoint(local));
    }
    return out;
}

// A collider's footprint on the ground, along the box's own forward axis.
Planner::Box Footprint(const BoxCollider& b) {
    const Platform::Transform& t = b.transform();
    Vec3 f = t.Forward();
    if (std::fabs(f.x) + std::fabs(f.z) < 1e-3) f = t.Up();  // stood on end: its up lies on the ground
    const double heading = std::atan2(double(f.z), double(f.x));
    const Vec3 c = t.TransformPoint(b.center);
    const double ax = std::cos(heading), ay = std::sin(heading);
    Planner::Box out{c.x, c.z, heading, 0, 0};
    // Taking the farthest corner along and across the heading makes the box cover the whole shadow
    // of a tilted collider, not just its nominal size.
    for (const Vec3& p : Corners(b)) {
        const double dx = p.x - c.x, dy = p.z - c.z;
        out.halfLength = std::max(out.halfLength, std::fabs(dx * ax + dy * ay));
        out.halfWidth = std::max(out.halfWidth, std::fabs(-dx * ay + dy * ax));
    }
    return out;
}

bool OnBody(const SceneObject& o, const SceneObject& root) {
    // The walk ends after root itself, so a body on the root counts and one above it does not.
    for (const SceneObject* p = &o; p && p != root.Parent(); p = p->Parent())
        if (p->GetComponent<Platform::RigidBody>()) return true;
    return false;
}

// Finds the nearest body at or above o with no stop at the level. ReadLevel asks only after OnBody
// has said yes, so both mean the same body.
const SceneObject* BodyRoot(const SceneObject& o) {
    for (const SceneObject* p = &o; p; p = p->Parent())
        if (p->GetComponent<Platform::RigidBody>()) return p;
    return nullptr;
}

// The edges of a raised floor a car cannot drive over: all four, less where a slope meets it.
void Ledges(const Planner::Box& floor, const std::vector<Planner::Box>& slopes, std::vector<Planner::Box>& out) {
    const double c = std::cos(floor.heading), s = std::sin(floor.heading);
    for (int e = 0; e < 4; ++e) {
        const bool alongX = e < 2;  // edges at +-halfLength across the long axis, or at +-halfWidth along it
        const double sign = (e % 2) ? -1 : 1;
        const double off = alongX ? floor.halfLength : floor.halfWidth;
        const double half = alongX ? floor.halfWidth : floor.halfLength;
        // The edge's line: its middle and its direction.
        const double nx = alongX ? c : -s, ny = alongX ? s : c;  // outward normal (times sign)
        const double mx = floor.x + sign * off * nx, my = floor.y + sign * off * ny;
        const double dx = -ny, dy = nx;
        std::vector<std::pair<double, double>> open;  // spans along the edge a slope reaches
        // Each slope's corners are projected onto the edge: lo to hi is the stretch it covers,
        // nearest its closest corner's distance from the edge's line.
        for (const Planner::Box& sl : slopes) {
            const double sc = std::cos(sl.heading), ss = std::sin(sl.heading);
            double lo = 1e9, hi = -1e9, nearest = 1e9;
            for (int k = 0; k < 4; ++k) {
                const double px = sl.x + ((k & 1) ? 1 : -1) * sl.halfLength * sc - ((k & 2) ? 1 : -1) * sl.halfWidth * ss;
                const double py = sl.y + ((k & 1) ? 1 : -1) * sl.halfLength * ss + ((k & 2) ? 1 : -1) * sl.halfWidth * sc;
                const double along = (px - mx) * dx + (py - my) * dy;
                lo = std::min(lo, along), hi = std::max(hi, along);
                nearest = std::min(nearest, std::fabs((px - mx) * nx * sign + (py - my) * ny * sign));
            }
            // The distance is to the endless line, so a slope past the edge's end passes too. The
            // clamping below makes that harmless: a span of 6 to 8 on an edge with half = 5 still
            // leaves the whole edge closed.
            if (nearest < 0.6) open.push_back({lo, hi});
        }
        std::sort(open.begin(), open.end());
        // Sweeps the sorted spans and emits what lies between them. With half = 5 and one span
        // from -1 to 1.5, the ledges run from -5 to -1 (middle -3, half length 2) and from 1.5 to
        // 5 (middle 3.25, half length 1.75).
        double from = -half;
        auto emit = [&](double a, double b) {
            // Drops slivers, and also the negative lengths that overlapping or outlying spans
            // produce.
            if (b - a < 0.05) return;
            const double mid = (a + b) / 2;
            out.push_back({mx + mid * dx, my + mid * dy, std::atan2(dy, dx), (b - a) / 2, 0.1});
        };
        for (const auto& [a, b] : open) {
            emit(from, std::min(a, half));
            // The max keeps a short span inside a longer one from moving the sweep back and
            // closing an open stretch.
            from = std::max(from, b);
        }
        emit(from, half);
    }
}

}  // namespace

Planner::Pose GroundPose(const Platform::Transform& t) {
    // Height is dropped. Facing world +x gives heading 0, facing +z gives a quarter turn.
    const Vec3 p = t.Position(), f = t.Forward();
    return {p.x, p.z, std::atan2(double(f.z), double(f.x))};
}

CarShape ReadCar(const SceneObject& car, float maxSteerDegrees) {
    CarShape out;
    const Platform::Transform& t = car.GetTransform();
    double front = -1e9, rear = 1e9;
    std::vector<Platform::WheelCollider*> wheels;
    car.GetComponentsInChildren(wheels, true);
    for (auto* w : wheels) {
        // Wheels are measured in the car's own frame, so the result does not depend on where the
        // car stands; the rearmost z becomes the reference axle.
        const double z = t.InverseTransformPoint(w->transform().Position()).z;
        front = std::max(front, z), rear = std::min(rear, z);
    }
    if (wheels.empty()) front = 1.3, rear = -1.3;
    out.axleZ = rear;
    // The floor of 0.5 keeps the wheelbase above zero when all wheels share one z.
    out.car.wheelbase = std::max(front - rear, 0.5);
    out.car.maxSteer = maxSteerDegrees * Planner::kPi / 180.0;
    double minZ = 1e9, maxZ = -1e9, halfW = 0, frontZ = 0, backZ = 0;
    std::vector<BoxCollider*> boxes;
    car.GetComponentsInChildren(boxes, true);
    for (auto* b : boxes) {
        if (b->isTrigger) continue;
        const Platform::Transform& bt = b->transform();
        // The tagged colliders' centres give the car's middle, which may differ from the middle of
        // its body. An untagged end stays at 0.
        if (b->gameObject().CompareTag("Front")) frontZ = t.InverseTransformPoint(bt.TransformPoint(b->center)).z;
        if (b->gameObject().CompareTag("Back")) backZ = t.InverseTransformPoint(bt.TransformPoint(b->center)).z;
        for (const Vec3& p : Corners(*b)) {
            const Vec3 l = t.InverseTransformPoint(p);
            minZ = std::min(minZ, double(l.z)), maxZ = std::max(maxZ, double(l.z));
            halfW = std::max(halfW, std::fabs(double(l.x)));
        }
    }
    // True only when no solid box was found; a plain body of 4 by 1.8 stands in.
    if (minZ > maxZ) minZ = -2, maxZ = 2, halfW = 0.9;
    // Both reaches count from the rear axle. With the axle at -1.2 and a body from -2.0 to 2.2,
    // front is 3.4 and rear 0.8.
    out.car.front = maxZ - rear;
    out.car.rear = rear - minZ;
    out.car.halfWidth = halfW;
    out.middleZ = (frontZ + backZ) / 2;
    out.frontZ = frontZ;
    return out;
}

// Moves the pose from the car's origin to its rear axle, the point the goals below are given for.
// At heading 0 with axleZ = -1.2, x falls by 1.2.
Planner::Pose AxlePose(const CarShape& shape, const Platform::Transform& t) {
    Planner::Pose p = GroundPose(t);
    p.x += shape.axleZ * std::cos(p.heading);
    p.y += shape.axleZ * std::sin(p.heading);
    return p;
}

bool ReadLevel(const SceneObject& level, LevelGeometry& out, std::string& error) {
    out = {};
    const double groundY = level.GetTransform().Position().y;
    std::vector<Planner::Box> floors, slopes;
    const TriggerFrontBack* front = nullptr;
    const TriggerFrontBack* back = nullptr;
    std::vector<const BoxCollider*> corners;
    Walk(level, [&](const SceneObject& o) {
        for (auto* b : o.GetComponents<BoxCollider>()) {
            if (b->isTrigger) continue;
            const Planner::Box box = Footprint(*b);
            // Tested before the body check, so a CollisionItem is an obstacle even when it sits on
            // a loose body.
            if (o.GetComponent<CollisionItem>()) {
                out.obstacles.push_back(box);
            } else if (OnBody(o, level)) {
                // A loose body (the trailer): in the way until it is hitched.
                const SceneObject* body = BodyRoot(o);
                if (body && body->GetComponent<Trailer>()) {
                    // Only a box on the trailer's own object is its body; boxes on its children
                    // are passed over and do not become obstacles.
                    if (&o == body) out.trailerBody = box, out.trailer = body;
                } else {
                    out.obstacles.push_back(box);
                }
            } else {
                double top = -1e9;
                for (const Vec3& p : Corners(*b)) top = std::max(top, double(p.y));
                // Up to about 5.7 degrees of lean still counts as flat. A flat box matters only if
                // its top is more than kRaised above the level's origin; lower ones are left out
                // as drivable.
                const bool level_ = std::fabs(b->transform().Up().y) > 0.995;
                if (!level_) slopes.push_back(box);
                else if (top - groundY > kRaised) floors.push_back(box);
            }
        }
        if (auto* fb = o.GetComponent<TriggerFrontBack>()) (fb->triggerType == TriggerType::Front ? front : back) = fb;
        if (o.GetComponent<ParkingTrigger>())
            if (auto* b = o.GetComponent<BoxCollider>()) corners.push_back(b);
        if (auto* h = o.GetComponent<TrailerHitch>()) out.hitch = h;
    });
    // On failure out is already partly filled, so the caller must not use it.
    if (!front || !back || corners.empty()) {
        error = "the level " + level.name + " has no bay with front and back zones";
        return false;
    }
    // Waits until the walk is over, because a slope found late may open an edge of a floor found
    // early.
    for (const Planner::Box& f : floors) Ledges(f, slopes, out.obstacles);
    const Planner::Pose fp = GroundPose(front->transform()), bp = GroundPose(back->transform());
    Planner::Box& bay = out.bay;
    bay.x = (fp.x + bp.x) / 2, bay.y = (fp.y + bp.y) / 2;
    // The bay points from the back zone to the front zone, so a car parked along this heading has
    // its nose at the front. The parking triggers' corners then set its size.
    bay.heading = std::atan2(fp.y - bp.y, fp.x - bp.x);
    const double c = std::cos(bay.heading), s = std::sin(bay.heading);
    for (auto* b : corners)
        for (const Vec3& p : Corners(*b)) {
            const double dx = p.x - bay.x, dy = p.z - bay.y;
            bay.halfLength = std::max(bay.halfLength, std::fabs(dx * c + dy * s));
            bay.halfWidth = std::max(bay.halfWidth, std::fabs(-dx * s + dy * c));
        }
    // Needs the finished bay and the full obstacle list, ledges included.
    out.parallelGap = Planner::IsParallelGap(bay, out.obstacles);
    // The area: round everything in the level, and the start.
    double x0 = bay.x, x1 = bay.x, y0 = bay.y, y1 = bay.y;
    auto grow = [&](double x, double y, double r) {
        x0 = std::min(x0, x - r), x1 = std::max(x1, x + r), y0 = std::min(y0, y - r), y1 = std::max(y1, y + r);
    };
    // The half diagonal is the radius of a circle round the box, so its heading can be ignored:
    // half sizes 2 and 1.5 give 2.5.
    grow(bay.x, bay.y, std::hypot(bay.halfLength, bay.halfWidth));
    for (const auto& o : out.obstacles) grow(o.x, o.y, std::hypot(o.halfLength, o.halfWidth));
    Walk(level, [&](const SceneObject& o) {
        if (o.name == "Start") grow(o.GetTransform().Position().x, o.GetTransform().Position().z, 3.0);
    });
    // The trailer is not among the obstacles, so it has to widen the area itself.
    if (out.trailer) grow(out.trailerBody.x, out.trailerBody.y, 3.0);
    out.minX = x0 - kAreaMargin, out.maxX = x1 + kAreaMargin, out.minY = y0 - kAreaMargin, out.maxY = y1 + kAreaMargin;
    RefreshTrailer(out);
    return true;
}

// Call again once the trailer has moved: trailerBody and hitchTarget are copies, not live values.
// Without a hitch, hitchTarget keeps its old value.
void RefreshTrailer(LevelGeometry& level) {
    if (!level.trailer) return;
    if (auto* b = level.trailer->GetComponent<BoxCollider>()) level.trailerBody = Footprint(*b);
    if (!level.hitch) return;
    // The hitch volume's far end, less a little: the tail collider reaches into it there.
    const Planner::Pose tp = GroundPose(level.trailer->GetTransform());
    const Planner::Pose hp = GroundPose(level.hitch->transform());
    const auto* hb = level.hitch->gameObject().GetComponent<BoxCollider>();
    // A hitch box 3 long at scale 1 puts the target 1.0 from the hitch's origin, along the
    // trailer's heading.
    const double reach = hb ? 0.5 * hb->size.z * level.hitch->transform().LossyScale().z - 0.5 : 0.5;
    level.hitchTarget = {hp.x + reach * std::cos(tp.heading), hp.y + reach * std::sin(tp.heading), tp.heading};
}

Planner::Trailer ReadTrailer(const LevelGeometry& level, const CarShape& shape, const Platform::Transform& car,
                             double& trailerHeading) {
    Planner::Trailer t;
    // With no trailer, trailerHeading is left as the caller set it.
    if (!level.trailer) return t;
    const Platform::Transform& tt = level.trailer->GetTransform();
    const Planner::Pose tp = GroundPose(tt);
    trailerHeading = tp.heading;
    const auto* joint = level.trailer->GetComponent<Platform::Joint>();
    const Vec3 anchor = joint ? joint->anchor : Vec3(0, 0, 2);
    std::vector<Platform::WheelCollider*> wheels;
    level.trailer->GetComponentsInChildren(wheels, true);
    double axle = 0;
    // Several axles are treated as one at their mean z; with no wheels it lies at the trailer's
    // origin.
    for (auto* w : wheels) axle += tt.InverseTransformPoint(w->transform().Position()).z;
    if (!wheels.empty()) axle /= double(wheels.size());
    t.present = true;
    const Vec3 hitchWorld = tt.TransformPoint(anchor);
    // How far the coupling lies behind the car's rear axle, from where the trailer stands now:
    // axle at -1.2 and coupling at -2.0 give 0.8. The lower limit keeps it positive.
    t.hitch = std::max(0.1, shape.axleZ - double(car.InverseTransformPoint(hitchWorld).z));
    t.length = std::max(0.5, double(anchor.z) - axle);
    // The body about the axle.
    const double bx = level.trailerBody.x - (tp.x + axle * std::cos(tp.heading));
    const double by = level.trailerBody.y - (tp.y + axle * std::sin(tp.heading));
    // How far the body's centre lies ahead of the trailer's axle. At 0.5 with a half length of 2,
    // front becomes 2.5 and rear 1.5. This mixes trailerBody with the live transform, so both must
    // describe the same moment.
    const double along = bx * std::cos(tp.heading) + by * std::sin(tp.heading);
    t.front = along + level.trailerBody.halfLength;
    t.rear = level.trailerBody.halfLength - along;
    t.halfWidth = level.trailerBody.halfWidth;
    return t;
}

Planner::Problem ParkingProblem(const LevelGeometry& level, const CarShape& shape, const Planner::State& start,
                                const Planner::Trailer& trailer) {
    Planner::Problem p;
    p.car = shape.car;
    p.trailer = trailer;
    p.obstacles = level.obstacles;
    // A trailer that is not being towed blocks the way like any other obstacle.
    if (level.trailer && !trailer.present) p.obstacles.push_back(level.trailerBody);
    p.minX = level.minX, p.maxX = level.maxX, p.minY = level.minY, p.maxY = level.maxY;
    p.start = start;
    // Wherever the car stands now, it may drive from there.
    const double reach = std::hypot(shape.car.front + 1.0, shape.car.halfWidth + 1.0) + 1.0;
    // Widens the area round a start near or beyond its border, with room for the car's front
    // corners plus a margin; it never shrinks it.
    p.minX = std::min(p.minX, start.pose.x - reach), p.maxX = std::max(p.maxX, start.pose.x + reach);
    p.minY = std::min(p.minY, start.pose.y - reach), p.maxY = std::max(p.maxY, start.pose.y + reach);
    const Planner::Box& bay = level.bay;
    const double c = std::cos(bay.heading), s = std::sin(bay.heading);
    // The car's middle (or the middle of car and trailer) on the bay's centre.
    double axleFromCentre = shape.axleZ - shape.middleZ;
    if (trailer.present) {
        // With nose 3.2 and tail 4.8 the axle goes 0.8 ahead of the bay's centre, leaving 4.0 of
        // vehicle on either side.
        const double nose = shape.frontZ - shape.axleZ;                // axle to the nose collider
        const double tail = trailer.hitch + trailer.length + trailer.rear;  // axle to the trailer's back
        axleFromCentre = (tail - nose) / 2;
    }
    p.goal.pose = {bay.x + axleFromCentre * c, bay.y + axleFromCentre * s, bay.heading};
    // With a trailer the default arrival stands, even in a parallel gap.
    if (level.parallelGap && !trailer.present) {
        p.goal.arrive = Planner::Arrival::Reverse;
        p.goal.finishForward = 0.6;
        p.goal.parallel = true;
    }
    return p;
}

Planner::Problem HitchProblem(const LevelGeometry& level, const CarShape& shape, const Planner::State& start) {
    Planner::Problem p = ParkingProblem(level, shape, start);
    const Planner::Pose& h = level.hitchTarget;
    // The tail collider is about 0.1 m inside the car's back; the axle is ahead of it.
    const double axleAhead = shape.axleZ - (2 * shape.middleZ - shape.frontZ);
    // Clears the parking goal first, so that no parallel-gap settings carry over into the hitching
    // move.
    p.goal = {};
    p.goal.pose = {h.x + axleAhead * std::cos(h.heading), h.y + axleAhead * std::sin(h.heading), h.heading};
    p.goal.arrive = Planner::Arrival::Reverse;
    return p;
}

}  // namespace TorvikGame::Assist
