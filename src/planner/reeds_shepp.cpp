#include "planner/reeds_shepp.h"

#include <cmath>

namespace Planner {
namespace {

// The words are worked out for a unit radius from the origin facing +x to
// (x, y, phi); the other cases come from three symmetries: driving the word
// backwards in time (x -> -x, phi -> -phi, every length negated), mirroring
// it (y -> -y, phi -> -phi, left and right swapped), and reading it from the
// goal's end (the segments in reverse order).
using Lengths = std::vector<double>;

double Mod2Pi(double a) { return WrapAngle(a); }

void Polar(double x, double y, double& r, double& theta) {
    r = std::sqrt(x * x + y * y);
    theta = std::atan2(y, x);
}

// L t, S u, L v.
bool LSL(double x, double y, double phi, Lengths& out) {
    double u, t;
    Polar(x - std::sin(phi), y - 1 + std::cos(phi), u, t);
    out = {t, u, Mod2Pi(phi - t)};
    return true;
}

// L t, S u, R v.
bool LSR(double x, double y, double phi, Lengths& out) {
    double u1, t1;
    Polar(x + std::sin(phi), y - 1 - std::cos(phi), u1, t1);
    if (u1 * u1 < 4) return false;
    const double u = std::sqrt(u1 * u1 - 4);
    const double t = Mod2Pi(t1 + std::atan2(2.0, u));
    out = {t, u, Mod2Pi(t - phi)};
    return true;
}

// L t, R u, L v (three arcs; the middle one the other way).
bool LRL(double x, double y, double phi, Lengths& out) {
    double u1, theta;
    Polar(x - std::sin(phi), y - 1 + std::cos(phi), u1, theta);
    if (u1 > 4) return false;
    const double u = -2 * std::asin(0.25 * u1);
    const double t = Mod2Pi(theta + 0.5 * u + kPi);
    out = {t, u, Mod2Pi(phi - t + u)};
    return true;
}

void TauOmega(double u, double v, double xi, double eta, double phi, double& tau, double& omega) {
    const double delta = Mod2Pi(u - v);
    const double a = std::sin(u) - std::sin(delta);
    const double b = std::cos(u) - std::cos(delta) - 1;
    const double t1 = std::atan2(eta * a - xi * b, xi * a + eta * b);
    const double t2 = 2 * (std::cos(delta) - std::cos(v) - std::cos(u)) + 3;
    tau = t2 < 0 ? Mod2Pi(t1 + kPi) : Mod2Pi(t1);
    omega = Mod2Pi(tau - u + v - phi);
}

// L t, R u, L -u, R v.
bool LRLRn(double x, double y, double phi, Lengths& out) {
    const double xi = x + std::sin(phi), eta = y - 1 - std::cos(phi);
    const double rho = 0.25 * (2 + std::sqrt(xi * xi + eta * eta));
    if (rho > 1) return false;
    const double u = std::acos(rho);
    double t, v;
    TauOmega(u, -u, xi, eta, phi, t, v);
    out = {t, u, -u, v};
    return true;
}

// L t, R u, L u, R v.
bool LRLRp(double x, double y, double phi, Lengths& out) {
    const double xi = x + std::sin(phi), eta = y - 1 - std::cos(phi);
    const double rho = (20 - xi * xi - eta * eta) / 16;
    if (rho < 0 || rho > 1) return false;
    const double u = -std::acos(rho);
    if (u < -kPi / 2) return false;
    double t, v;
    TauOmega(u, u, xi, eta, phi, t, v);
    out = {t, u, u, v};
    return true;
}

// L t, R -pi/2, S u, L v.
bool LRSL(double x, double y, double phi, Lengths& out) {
    double rho, theta;
    Polar(x - std::sin(phi), y - 1 + std::cos(phi), rho, theta);
    if (rho < 2) return false;
    const double r = std::sqrt(rho * rho - 4);
    const double u = 2 - r;
    const double t = Mod2Pi(theta + std::atan2(r, -2.0));
    out = {t, -kPi / 2, u, Mod2Pi(phi - kPi / 2 - t)};
    return true;
}

// L t, R -pi/2, S u, R v.
bool LRSR(double x, double y, double phi, Lengths& out) {
    double rho, theta;
    Polar(-(y - 1 - std::cos(phi)), x + std::sin(phi), rho, theta);
    if (rho < 2) return false;
    const double t = theta;
    out = {t, -kPi / 2, 2 - rho, Mod2Pi(t + kPi / 2 - phi)};
    return true;
}

// L t, R -pi/2, S u, L -pi/2, R v.
bool LRSLR(double x, double y, double phi, Lengths& out) {
    const double xi = x + std::sin(phi), eta = y - 1 - std::cos(phi);
    double rho, theta;
    Polar(xi, eta, rho, theta);
    if (rho < 2) return false;
    const double u = 4 - std::sqrt(rho * rho - 4);
    const double a = 4 - u;
    const double t = Mod2Pi(std::atan2(a * xi - 2 * eta, -2 * xi - a * eta));
    out = {t, -kPi / 2, u, -kPi / 2, Mod2Pi(t - phi)};
    (void)theta;
    return true;
}

using Formula = bool (*)(double, double, double, Lengths&);

struct Family {
    Formula formula;
    const char* kinds;  // the word's letters as the formula returns them
    bool backwards;     // also read from the goal's end
};

const Family kFamilies[] = {
    {LSL, "LSL", false},   {LSR, "LSR", false},     {LRL, "LRL", true},    {LRLRn, "LRLR", false},
    {LRLRp, "LRLR", false}, {LRSL, "LRSL", true},   {LRSR, "LRSR", true},  {LRSLR, "LRSLR", false},
};

bool SamePose(const Pose& a, const Pose& b) {
    return std::fabs(a.x - b.x) < 1e-6 && std::fabs(a.y - b.y) < 1e-6 && std::fabs(WrapAngle(a.heading - b.heading)) < 1e-6;
}

}  // namespace

double RsPath::Length() const {
    double s = 0;
    for (const auto& g : segments) s += std::fabs(g.length);
    return s;
}

Pose RsDrive(const Pose& p, const RsSegment& g, double radius) {
    Pose q = p;
    if (g.kind == 'S') {
        q.x += g.length * std::cos(p.heading);
        q.y += g.length * std::sin(p.heading);
        return q;
    }
    const double turn = g.length / radius * (g.kind == 'L' ? 1 : -1);
    const double side = g.kind == 'L' ? radius : -radius;  // to the turning centre, leftwards
    const double cx = p.x - side * std::sin(p.heading), cy = p.y + side * std::cos(p.heading);
    q.heading = p.heading + turn;
    q.x = cx + side * std::sin(q.heading);
    q.y = cy - side * std::cos(q.heading);
    q.heading = WrapAngle(q.heading);
    return q;
}

std::vector<RsPath> RsCandidates(const Pose& from, const Pose& to, double radius) {
    // The goal in the start's frame, scaled to a unit radius.
    const double dx = to.x - from.x, dy = to.y - from.y;
    const double c = std::cos(from.heading), s = std::sin(from.heading);
    const double x = (dx * c + dy * s) / radius, y = (-dx * s + dy * c) / radius;
    const double phi = WrapAngle(to.heading - from.heading);
    std::vector<RsPath> out;
    Lengths l;
    for (const Family& f : kFamilies) {
        for (int backwards = 0; backwards <= (f.backwards ? 1 : 0); ++backwards) {
            double bx = x, by = y;
            if (backwards) {
                bx = x * std::cos(phi) + y * std::sin(phi);
                by = x * std::sin(phi) - y * std::cos(phi);
            }
            for (int flip = 0; flip < 2; ++flip) {
                for (int mirror = 0; mirror < 2; ++mirror) {
                    const double fx = flip ? -bx : bx, fy = mirror ? -by : by;
                    const double fphi = (flip != mirror) ? -phi : phi;
                    if (!f.formula(fx, fy, fphi, l)) continue;
                    RsPath path;
                    const std::size_t n = l.size();
                    for (std::size_t i = 0; i < n; ++i) {
                        const std::size_t k = backwards ? n - 1 - i : i;
                        char kind = f.kinds[k];
                        if (mirror && kind != 'S') kind = kind == 'L' ? 'R' : 'L';
                        const double len = (flip ? -l[k] : l[k]) * radius;
                        if (std::fabs(len) < 1e-9) continue;
                        path.segments.push_back({kind, len});
                    }
                    // Kept only when driving it really arrives.
                    Pose p = from;
                    for (const auto& g : path.segments) p = RsDrive(p, g, radius);
                    if (SamePose(p, to)) out.push_back(std::move(path));
                }
            }
        }
    }
    return out;
}

}  // namespace Planner
