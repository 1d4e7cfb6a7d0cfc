#pragma once
// Reeds-Shepp curves: the paths of a car that turns no tighter than a given
// radius and may drive both ways, made of full-lock arcs and straights.
// Candidates() lists every word of the classic families that joins two poses
// (each checked by driving it), so a caller can rank them by its own costs and
// take the first one that is free of obstacles.
#include <vector>

#include "planner/geometry.h"

namespace Planner {

struct RsSegment {
    char kind = 'S';     // 'L' turns left, 'R' turns right, 'S' straight
    double length = 0;   // metres along the path; negative drives backwards
};

struct RsPath {
    std::vector<RsSegment> segments;
    double Length() const;
};

// Every candidate from `from` to `to` for a car turning at `radius` metres.
std::vector<RsPath> RsCandidates(const Pose& from, const Pose& to, double radius);

// The pose reached by driving one segment (arcs of the given radius).
Pose RsDrive(const Pose& from, const RsSegment& segment, double radius);

}  // namespace Planner
