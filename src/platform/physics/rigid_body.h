#pragma once
// A body moved by physics: mass, velocities, drag, gravity, kinematic motion,
// sleeping, interpolation between steps. Its colliders are on its own object
// and on children without a body of their own.
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/physics/physics_types.h"

namespace Platform {

struct BodyState;

class RigidBody : public Component {
public:
    RigidBody();
    ~RigidBody() override;

    // Designer-set.
    float mass = 1;
    float drag = 0;            // linear damping, 1/s
    float angularDrag = 0.05f; // angular damping, 1/s
    bool useGravity = true;
    bool isKinematic = false;
    bool interpolate = false;  // drawn between physics steps
    Vec3 centerOfMass{0, 0, 0};  // local to the object
    bool freezeRotationX = false, freezeRotationY = false, freezeRotationZ = false;

    Vec3 velocity() const;
    void SetVelocity(Vec3 v);
    Vec3 angularVelocity() const;  // rad/s, world
    void SetAngularVelocity(Vec3 w);
    float speed() const;           // |velocity|, m/s
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    Vec3 GetPointVelocity(Vec3 worldPoint) const;
    bool IsSleeping() const;
    void WakeUp();
    void Sleep();
    void SetKinematic(bool kinematic);  // a body made kinematic stops dead
    void SetCenterOfMass(Vec3 local);
    void SetMass(float m);
    // Kinematic bodies reach these at the next step; dynamic ones are placed at once.
    void MovePosition(Vec3 worldPosition);
    void MoveRotation(Quat worldRotation);
    Vec3 WorldCenterOfMass() const;
    // The pose the physics steps work with; the transform may show one drawn between steps.
    Vec3 SimulatedPosition() const;
    Quat SimulatedRotation() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    BodyState* State() const { return _state; }  // physics internals

private:
    friend class PhysicsWorld;
    BodyState* _state = nullptr;
};

}  // namespace Platform
