#pragma once
// Scene queries and world settings of physics.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/physics/physics_types.h"

namespace Platform {

class Collider;
struct AppSettings;

class Physics {
public:
    // The nearest non-trigger collider along the ray.
    static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
                        std::uint32_t layerMask = ~0u);
    // Colliders whose shape touches the sphere (triggers included).
    static std::vector<Collider*> OverlapSphere(Vec3 centre, float radius, std::uint32_t layerMask = ~0u);

    static Vec3 gravity();
    static void SetGravity(Vec3 g);

    // Layer collision matrix: whether objects on layers a and b collide.
    static bool LayersCollide(int a, int b);
    static std::uint32_t LayerMask(int layer);  // the layers this one collides with, one bit each
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static void ResetLayerCollisions();

    // The fixed step, the step cap and the layer matrix from the application settings.
    static void Configure(const AppSettings& settings);

    static int maxSubsteps();
    static void SetMaxSubsteps(int n);
};

}  // namespace Platform
