#pragma once
// Plain 2D geometry for the planner: poses on the ground plane, oriented boxes
// and the separating-axis test between two of them. Angles are radians,
// counter-clockwise, heading 0 along +x.
#include <cmath>

namespace Planner {

constexpr double kPi = 3.14159265358979323846;

struct Pose {
    double x = 0, y = 0, heading = 0;
};

// An oriented box: its centre, the heading of its long axis and the half
// extents along that axis and across it.
struct Box {
    double x = 0, y = 0, heading = 0;
    double halfLength = 0, halfWidth = 0;
};

// The angle brought into (-pi, pi].
inline double WrapAngle(double a) {
    a = std::fmod(a, 2 * kPi);
    if (a <= -kPi) a += 2 * kPi;
    else if (a > kPi) a -= 2 * kPi;
    return a;
}

// A box prepared for many overlap tests: axes and a bounding radius.
struct PreparedBox {
    double x = 0, y = 0;
    double ax = 1, ay = 0;  // long axis (unit)
    double hl = 0, hw = 0;
    double radius = 0;

    PreparedBox() = default;
    explicit PreparedBox(const Box& b, double grow = 0)
        : x(b.x), y(b.y), ax(std::cos(b.heading)), ay(std::sin(b.heading)), hl(b.halfLength + grow),
          hw(b.halfWidth + grow), radius(std::sqrt(hl * hl + hw * hw)) {}
};

// True when the two boxes overlap (touching counts as overlap).
inline bool Overlap(const PreparedBox& a, const PreparedBox& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double r = a.radius + b.radius;
    if (dx * dx + dy * dy > r * r) return false;
    // The four candidate separating axes: each box's two axes.
    const double axes[4][2] = {{a.ax, a.ay}, {-a.ay, a.ax}, {b.ax, b.ay}, {-b.ay, b.ax}};
    for (const auto& n : axes) {
        const double d = std::fabs(dx * n[0] + dy * n[1]);
        const double ra = a.hl * std::fabs(a.ax * n[0] + a.ay * n[1]) + a.hw * std::fabs(-a.ay * n[0] + a.ax * n[1]);
        const double rb = b.hl * std::fabs(b.ax * n[0] + b.ay * n[1]) + b.hw * std::fabs(-b.ay * n[0] + b.ax * n[1]);
        if (d > ra + rb) return false;
    }
    return true;
}

// The point `along` ahead of and `left` to the left of a pose.
inline void Offset(const Pose& p, double along, double left, double& x, double& y) {
    const double c = std::cos(p.heading), s = std::sin(p.heading);
    x = p.x + along * c - left * s;
    y = p.y + along * s + left * c;
}

}  // namespace Planner
