/*
 * CastPastCar repeats a raycast that ignores the car, moving the start forward whenever JoinedTo
 * says the hit body is hitched to it.
 */
#include "driving/car_rays.h"

#include "platform/physics/collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

bool JoinedTo(const Platform::RigidBody& car, const Platform::RigidBody* other) {
    if (!other || other == &car) return false;
    // A joint is stored on one of its two bodies, so both are searched.
    for (const Platform::Joint* j : other->gameObject().GetComponents<Platform::Joint>())
        if (j->connectedBody == &car && !j->IsBroken()) return true;
    for (const Platform::Joint* j : car.gameObject().GetComponents<Platform::Joint>())
        if (j->connectedBody == other && !j->IsBroken()) return true;
    return false;
}

bool CastPastCar(const Platform::RigidBody& car, Platform::Vec3 from, Platform::Vec3 dir, float length,
                 Platform::RaycastHit& hit, std::uint32_t layerMask) {
    const auto& world = Platform::PhysicsWorld::Instance();
    float travelled = 0;
    // A hitched trailer is looked through, a few of its shapes at most.
    for (int tries = 0; tries < 4; ++tries) {
        const float left = length - travelled;
        if (left <= 0 || !world.Raycast(from, dir, left, hit, layerMask, &car)) return false;
        if (!JoinedTo(car, hit.collider ? hit.collider->attachedRigidBody() : nullptr)) {
            // Adds the ground covered by earlier casts, so the distance counts from the caller's
            // start.
            hit.distance += travelled;
            return true;
        }
        // The extra centimetre starts the next ray beyond the surface just hit. With length 10 and
        // a trailer at 3, it starts at 3.01 with 6.99 left. This needs dir to be of unit length.
        const float step = hit.distance + 0.01f;
        travelled += step;
        from += dir * step;
    }
    return false;
}
