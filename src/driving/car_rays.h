#pragma once
// Rays cast from the player's car: they pass through the car itself and
// through what is hitched to it (a trailer), and stop at anything else solid.
#include <cstdint>

#include "platform/engine/math.h"
#include "platform/physics/physics_types.h"

namespace Platform {
class RigidBody;
}

// Whether other is joined to car by an unbroken joint, either way round.
bool JoinedTo(const Platform::RigidBody& car, const Platform::RigidBody* other);

// The nearest hit along the ray that is neither the car nor joined to it (triggers never count).
// hit.distance is from `from`.
bool CastPastCar(const Platform::RigidBody& car, Platform::Vec3 from, Platform::Vec3 dir, float length,
                 Platform::RaycastHit& hit, std::uint32_t layerMask = ~0u);
