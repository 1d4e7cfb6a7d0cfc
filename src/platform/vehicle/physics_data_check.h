#pragma once
// Checks of physics and car data in a built scene or template, for --check-data:
// poses that are not finite numbers, dynamic bodies without mass, mesh colliders
// without triangles, cars without four wheels or with a wheel outside the car.
// Each fault is one line "file: /json/path: reason".
#include <string>
#include <vector>

namespace Platform {

class Scene;

// A template file holds one object (paths from ""), a scene file its "objects".
void CheckPhysicsData(const Scene& scene, const std::string& file, bool isTemplate, std::vector<std::string>& errors);

}  // namespace Platform
