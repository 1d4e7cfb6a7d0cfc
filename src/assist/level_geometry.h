#pragma once
// What the parking planner needs of a career level and a car, read from the
// scene: the obstacles as boxes on the ground, the bay, the car's shape and
// where it stands. The planner's plane is the world's x and z (seen from
// above, +x right and +z up, so a left turn is counter-clockwise).
#include <string>
#include <vector>

#include "planner/planner.h"

namespace Platform {
class SceneObject;
class Transform;
class VehicleController;
}  // namespace Platform

class TrailerHitch;

namespace TorvikGame::Assist {

// A transform's ground position and heading.
Planner::Pose GroundPose(const Platform::Transform& t);

// A car as the planner sees it, and where its rear axle and its middle (between
// its nose and tail colliders) are along its own z.
struct CarShape {
    Planner::Car car;
    double axleZ = 0;   // rear axle, in the car's local z
    double middleZ = 0; // halfway between the colliders tagged "Front" and "Back"
    double frontZ = 0;  // the "Front" collider's centre
};
CarShape ReadCar(const Platform::SceneObject& car, float maxSteerDegrees);

// The planner's state of a car standing at `t`.
Planner::Pose AxlePose(const CarShape& shape, const Platform::Transform& t);

struct LevelGeometry {
    std::vector<Planner::Box> obstacles;    // everything a touch of which counts, and raised edges
    Planner::Box bay;                       // centre, heading (its front end ahead) and half extents
    bool parallelGap = false;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    // A trailer standing in the level, to be hitched first.
    const Platform::SceneObject* trailer = nullptr;
    const TrailerHitch* hitch = nullptr;
    Planner::Box trailerBody;
    Planner::Pose hitchTarget;              // where the car's tail collider goes to hitch, facing as the trailer
};

// Reads a level's root; false with the reason when it has no bay.
bool ReadLevel(const Platform::SceneObject& level, LevelGeometry& out, std::string& error);

// The trailer's body and hitch where they stand now (it may have been pushed about).
void RefreshTrailer(LevelGeometry& level);

// The trailer as towed by a car: its sizes taken from where it is hitched now.
Planner::Trailer ReadTrailer(const LevelGeometry& level, const CarShape& shape, const Platform::Transform& car,
                             double& trailerHeading);

// The problem of parking the car (with its trailer when `trailer.present`) from `start`.
Planner::Problem ParkingProblem(const LevelGeometry& level, const CarShape& shape, const Planner::State& start,
                                const Planner::Trailer& trailer = {});

// The problem of backing onto the level's trailer to hitch it.
Planner::Problem HitchProblem(const LevelGeometry& level, const CarShape& shape, const Planner::State& start);

}  // namespace TorvikGame::Assist
