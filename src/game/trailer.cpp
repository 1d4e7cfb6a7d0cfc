/*
 * Keeps a trailer's wheel models on their colliders and switches its lights, joint collision and
 * wheel torque with one active flag. The models follow the wheels whether or not the trailer is
 * active.
 */
#include "game/trailer.h"

#include "platform/physics/joint.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/wheel_collider.h"
#include "platform/vehicle/indicator_lights.h"

void Trailer::OnStart() {
    // The centre of mass is set on the body that the first wheel is attached to.
    if (!Wheel_Colliders.empty() && Wheel_Colliders[0])
        if (Platform::RigidBody* body = Wheel_Colliders[0]->attachedRigidBody()) body->SetCenterOfMass(centerOfMass);
    rigid = GetComponent<Platform::RigidBody>();
    if (rigid) rigid->interpolate = true;
}

void Trailer::OnUpdate() {
    const std::size_t n = Wheel_Colliders.size();
    for (std::size_t i = 0; i < n; ++i) {
        Platform::WheelCollider* wheel = Wheel_Colliders[i];
        // Colliders and models are paired by index; a missing partner skips that wheel only.
        if (!wheel || i >= Wheel_Transforms.size() || !Wheel_Transforms[i]) continue;
        Platform::Vec3 pos;
        Platform::Quat rot;
        wheel->GetWorldPose(pos, rot);
        Wheel_Transforms[i]->SetPosition(pos);
        Wheel_Transforms[i]->SetRotation(rot);
    }
    if (!isActive) return;
    for (Platform::WheelCollider* wheel : Wheel_Colliders) {
        if (!wheel) continue;
        Platform::WheelHit hit;
        // Only wheels touching the ground get the small torque; one in the air gets none.
        wheel->motorTorque = wheel->GetGroundHit(hit) ? 0.5f : 0.0f;
    }
}

void Trailer::SetActive(bool state) {
    isActive = state;
    if (auto* lights = GetComponent<Platform::IndicatorLights>()) lights->SetActive(state);
    if (auto* joint = GetComponent<Platform::Joint>()) joint->SetEnableCollision(state);
}
