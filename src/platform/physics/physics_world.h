#pragma once
// The dynamics world of the running scene, over Bullet. It is a frame system:
// each fixed step it moves kinematic bodies and teleported ones, runs the
// wheels, steps the world, writes the bodies' poses to their objects, and then
// reports contacts. Bullet's own callbacks never reach game code: contacts are
// gathered after the step and delivered once the world is still.
//
// Reports after each step, in this order (within a kind, in the order the two
// colliders joined the world):
//   1. trigger ends     (OnTriggerEnd)     pairs that touched last step and no longer do
//   2. trigger begins   (OnTriggerBegin)   pairs that touch now and did not
//   3. trigger stays    (OnTriggerStay)    pairs that touched last step and still do
//   4. collision begins (OnCollisionBegin) bodies that touch now and did not: one per
//                                          pair of bodies (a body's colliders count as one)
// Both sides hear each report, on the collider's object and, when different,
// on its rigid body's object; `other` is the other side's collider. A trigger
// pair is narrow-phase: shapes that touch, not boxes that overlap.
// A collider that leaves the world (disabled, its object deactivated or
// destroyed, its body changed) ends its trigger pairs at once: the other side
// gets OnTriggerEnd with it while it still exists. A component that is
// disabled, inactive or marked for destruction gets no further reports.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/math.h"
#include "platform/physics/physics_types.h"

namespace Platform {

class RigidBody;
class Collider;
class WheelCollider;
class Joint;

class PhysicsWorld : public EngineSystem {
public:
    static PhysicsWorld& Instance();

    void OnSceneChanged(Scene* scene) override;
    void OnPhysicsBegin() override;  // bodies drawn between steps go back to their simulated pose
    void OnPhysicsStep(float step) override;
    void OnPhysicsDone(float remainder) override;  // draws interpolated bodies

    // Components join and leave.
    void AddBody(RigidBody& body);
    void RemoveBody(RigidBody& body);
    void RebuildBody(RigidBody& body);  // mass, kinematic flag or centre of mass changed
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddWheel(WheelCollider& wheel);
    void RemoveWheel(WheelCollider& wheel);
    int WheelCountOf(const RigidBody& body) const;
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);
    void RefreshJoint(Joint& joint);

    // Queries (Physics:: forwards here). `ignore` skips one body's colliders.
    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, std::uint32_t layerMask,
                 const RigidBody* ignore = nullptr) const;
    std::vector<Collider*> OverlapSphere(Vec3 centre, float radius, std::uint32_t layerMask) const;

    // Rays cast close together (a fan of sensor rays, a thick camera ray): while one of these
    // lives, a ray that stays inside its box meets only the static shapes found near the box
    // once, instead of searching the whole world; one that leaves the box searches as usual.
    // The answers are the same either way. The outermost one holds while they nest.
    class RayFocus {
    public:
        RayFocus(Vec3 lo, Vec3 hi);
        ~RayFocus();
        // Whether nothing solid but `ignore` stands near the box: every ray inside it then
        // runs its whole length.
        bool Empty(const RigidBody* ignore = nullptr) const;
        RayFocus(const RayFocus&) = delete;
        RayFocus& operator=(const RayFocus&) = delete;

    private:
        bool _holds = false;
    };

    // Counts, for tests and benchmarks.
    std::size_t BodyCount() const;
    std::size_t ColliderCount() const;
    std::size_t TouchingPairCount() const;

    // Empties the world (tests).
    void Reset();

    struct Impl;
    Impl& impl() const { return *_impl; }

private:
    PhysicsWorld();
    std::unique_ptr<Impl> _impl;
};

}  // namespace Platform
