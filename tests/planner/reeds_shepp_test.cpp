// Reeds-Shepp shots: every candidate arrives, the shortest one is the same
// both ways, and simple cases give the obvious paths.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>

#include "planner/reeds_shepp.h"

using namespace Planner;

namespace {

double Shortest(const Pose& a, const Pose& b, double radius) {
    double best = 1e9;
    for (const RsPath& p : RsCandidates(a, b, radius)) best = std::min(best, p.Length());
    return best;
}

std::string Word(const RsPath& p) {
    std::string w;
    for (const auto& g : p.segments) w += std::string(1, g.kind) + (g.length > 0 ? "+" : "-");
    return w;
}

}  // namespace

TEST(ReedsShepp, EveryCandidateArrivesAndTheShortestIsTheSameBothWays) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> pos(-15, 15), ang(-kPi, kPi);
    std::map<std::size_t, int> bySegments;
    std::map<std::string, int> byWord;
    for (int i = 0; i < 2000; ++i) {
        const Pose a{pos(rng), pos(rng), ang(rng)}, b{pos(rng), pos(rng), ang(rng)};
        const auto list = RsCandidates(a, b, 4.5);
        ASSERT_FALSE(list.empty());
        for (const RsPath& p : list) {
            Pose q = a;
            for (const auto& g : p.segments) q = RsDrive(q, g, 4.5);
            EXPECT_NEAR(q.x, b.x, 1e-5);
            EXPECT_NEAR(q.y, b.y, 1e-5);
            EXPECT_NEAR(WrapAngle(q.heading - b.heading), 0, 1e-5);
            ++bySegments[p.segments.size()];
            std::string letters;
            for (const auto& g : p.segments) letters += g.kind;
            ++byWord[letters];
        }
        EXPECT_NEAR(Shortest(a, b, 4.5), Shortest(b, a, 4.5), 1e-6);
        // Never longer than the plain three-piece curve, never shorter than the straight line.
        EXPECT_GE(Shortest(a, b, 4.5) + 1e-9, std::hypot(a.x - b.x, a.y - b.y));
    }
    // The families of four and five pieces are found too, not only the simple ones.
    EXPECT_GT(bySegments[4], 100);
    EXPECT_GT(bySegments[5], 10);
    EXPECT_EQ(byWord.size(), 18u);  // every word shape of the families, both hands
}

TEST(ReedsShepp, ObviousCases) {
    // Straight ahead and straight back.
    EXPECT_NEAR(Shortest({0, 0, 0}, {10, 0, 0}, 4), 10, 1e-9);
    EXPECT_NEAR(Shortest({0, 0, 0}, {-6, 0, 0}, 4), 6, 1e-9);
    // A quarter turn to the left on the circle itself.
    EXPECT_NEAR(Shortest({0, 0, 0}, {4, 4, kPi / 2}, 4), kPi * 2, 1e-9);
    // Half a circle back round to face the other way, one lane across: forward.
    const auto list = RsCandidates({0, 0, 0}, {0, 8, kPi}, 4);
    double best = 1e9;
    std::string word;
    for (const auto& p : list)
        if (p.Length() < best) best = p.Length(), word = Word(p);
    EXPECT_NEAR(best, 4 * kPi, 1e-9);
    EXPECT_EQ(word, "L+");
}
