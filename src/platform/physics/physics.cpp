/*
 * Holds the gravity and the layer matrix, passes queries on to the physics world, and sets the
 * step and the matrix from the application settings. In the matrix, bit b of row a says whether
 * layers a and b collide.
 */
#include "platform/physics/physics.h"

#include <algorithm>

#include "platform/data/app_settings.h"
#include "platform/engine/time.h"
#include "platform/physics/physics_world.h"

namespace Platform {
namespace {
struct Settings {
    Vec3 gravity{0, -9.81f, 0};
    std::uint32_t matrix[32];
    Settings() { std::fill(std::begin(matrix), std::end(matrix), ~0u); }
};
Settings& S() {
    static Settings s;
    return s;
}
bool ValidLayer(int l) { return l >= 0 && l < 32; }
}  // namespace

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, std::uint32_t layerMask) {
    return PhysicsWorld::Instance().Raycast(origin, direction, maxDistance, hit, layerMask);
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 centre, float radius, std::uint32_t layerMask) {
    return PhysicsWorld::Instance().OverlapSphere(centre, radius, layerMask);
}

Vec3 Physics::gravity() { return S().gravity; }
void Physics::SetGravity(Vec3 g) { S().gravity = g; }

bool Physics::LayersCollide(int a, int b) {
    // A layer outside 0 to 31 has no row, so it collides with everything.
    if (!ValidLayer(a) || !ValidLayer(b)) return true;
    return (S().matrix[a] >> b) & 1u;
}

std::uint32_t Physics::LayerMask(int layer) { return ValidLayer(layer) ? S().matrix[layer] : ~0u; }

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!ValidLayer(a) || !ValidLayer(b)) return;
    if (ignore) {
        // Both rows change, so the answer is the same either way round: ignoring 3 and 5 clears
        // bit 5 of row 3 and bit 3 of row 5.
        S().matrix[a] &= ~(1u << b);
        S().matrix[b] &= ~(1u << a);
    } else {
        S().matrix[a] |= 1u << b;
        S().matrix[b] |= 1u << a;
    }
}

void Physics::ResetLayerCollisions() { std::fill(std::begin(S().matrix), std::end(S().matrix), ~0u); }

int Physics::maxSubsteps() { return Time::maxStepsPerFrame(); }
void Physics::SetMaxSubsteps(int n) { Time::setMaxStepsPerFrame(std::clamp(n, 1, 64)); }

void Physics::Configure(const AppSettings& settings) {
    // A rate of 50 gives 0.02 s; 10 is raised to 20 and gives 0.05 s.
    Time::setFixedDeltaTime(1.0f / float(std::clamp(settings.physicsRate, 20, 240)));
    SetMaxSubsteps(settings.maxPhysicsSteps);
    ResetLayerCollisions();
    for (auto [a, b] : settings.ignoredLayerCollisions) IgnoreLayerCollision(a, b);
}

}  // namespace Platform
