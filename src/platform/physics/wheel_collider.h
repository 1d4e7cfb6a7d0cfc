#pragma once
// A wheel: a ray-cast suspension and a tyre on the nearest rigid body above
// it. The object's position is the top of the suspension; the wheel hangs
// down the body's up axis by up to suspensionDistance. Forces are applied each
// physics step; the visual wheel reads GetWorldPose.
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/physics/physics_types.h"

namespace Platform {

class RigidBody;

class WheelCollider : public Component {
public:
    // Designer-set.
    float radius = 0.33f;
    float mass = 20;                   // kg, for the wheel's own spin
    float suspensionDistance = 0.2f;   // m of travel
    float suspensionSpring = 35000;    // N/m
    float suspensionDamper = 4500;     // N/(m/s)
    float targetPosition = 0.5f;       // share of travel at rest (informative)
    float forwardGrip = 1.2f;          // friction coefficient along the tyre
    float sidewaysGrip = 1.1f;         // friction coefficient across the tyre
    Vec3 center{0, 0, 0};              // local offset of the suspension top

    // Set by the car every frame.
    float motorTorque = 0;   // N·m, positive drives forward
    float brakeTorque = 0;   // N·m, always opposes rolling
    float steerAngle = 0;    // degrees about the body's up axis, positive turns right

    bool GetGroundHit(WheelHit& hit) const;
    bool isGrounded() const { return _grounded; }
    void GetWorldPose(Vec3& pos, Quat& rot) const;
    float rpm() const { return _rpm; }
    RigidBody* attachedRigidBody() const;
    float compression() const { return _compression; }  // 0 fully out .. 1 fully in

    void OnEnable() override;
    void OnDisable() override;

    // Physics internals: runs once per step before the world steps.
    void Simulate(float step);

private:
    RigidBody* FindBody() const;
    void SpinFreely(float dt);  // in the air
    void PushOnGround(RigidBody& body, const RaycastHit& ray, const Quat& bodyRot, const Vec3& up, const Vec3& top,
                      float dt);
    WeakRef<RigidBody> _body;  // the body may be removed while the wheel stays
    bool _grounded = false;
    WheelHit _hit;
    float _travel = 0;        // current suspension length, m
    float _compression = 0;
    float _rpm = 0;
    float _spin = 0;          // wheel angle about its axle, radians
    float _angularVelocity = 0;
    [[maybe_unused]] Vec3 _hubWorld{0, 0, 0};
};

}  // namespace Platform
