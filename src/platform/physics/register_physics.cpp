/*
 * Describes the physics components to the data registry, so that each can be found under its
 * registered name and have its members set, read or called by string. Every Register call hands
 * back a builder that the field, readable and operation calls are chained on. Members that several
 * colliders or joints have in common are added by two templates, which keeps their data names the
 * same across those types. The strings are what data refers to, so renaming one breaks data that
 * uses it even though the code still compiles.
 */
#include "platform/physics/register_physics.h"

#include <cmath>

#include "platform/data/registry.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/components/mesh_source.h"

namespace Platform {

// Lets a field hold shared mesh data directly: the node is read as a MeshSource and only its data
// pointer is kept. The specialization has to stand before the first code that instantiates the
// trait for this type.
template <> struct FieldTraits<std::shared_ptr<const MeshData>> {
    static void Read(const DataNode& n, std::shared_ptr<const MeshData>& out, LoadContext&) {
        out = MeshSource::FromData(n).data;
    }
};

namespace {
// The value types are spelled out because, for an inherited member, &T::member has the base
// class's pointer type. Returning the builder lets the caller chain its own fields.
template <class T> TypeBuilder<T>& ColliderFields(TypeBuilder<T>& b) {
    return b.template Field<bool>("isTrigger", &T::isTrigger).template Field<Vec3>("center", &T::center);
}
template <class T> TypeBuilder<T>& JointFields(TypeBuilder<T>& b) {
    return b.template Field<RigidBody*>("connectedBody", &T::connectedBody)
        .template Field<Vec3>("anchor", &T::anchor)
        .template Field<bool>("enableCollision", &T::enableCollision)
        .template Field<float>("breakForce", &T::breakForce)
        .Operation("Break", &T::Break);
}
}  // namespace

void RegisterPhysicsComponents() {
    Register<RigidBody>("Platform.RigidBody")
        .Field("mass", &RigidBody::mass)
        .Field("drag", &RigidBody::drag)
        .Field("angularDrag", &RigidBody::angularDrag)
        .Field("useGravity", &RigidBody::useGravity)
        .Field("isKinematic", &RigidBody::isKinematic)
        .Field("interpolate", &RigidBody::interpolate)
        .Field("centerOfMass", &RigidBody::centerOfMass)
        .Field("freezeRotationX", &RigidBody::freezeRotationX)
        .Field("freezeRotationY", &RigidBody::freezeRotationY)
        .Field("freezeRotationZ", &RigidBody::freezeRotationZ)
        .Readable("speed", [](const RigidBody& b) { return b.speed(); })
        .Readable("asleep", [](const RigidBody& b) { return b.IsSleeping() ? 1 : 0; })
        // The simulated pose (the transform may show one drawn between steps).
        .Readable("position.x", [](const RigidBody& b) { return b.SimulatedPosition().x; })
        .Readable("position.y", [](const RigidBody& b) { return b.SimulatedPosition().y; })
        .Readable("position.z", [](const RigidBody& b) { return b.SimulatedPosition().z; })
        .Readable("heading", [](const RigidBody& b) {
            // Turns the body's +Z axis into a compass angle, ignoring its height: (0, 0, 1) gives
            // 0, (1, 0, 0) gives 90 and (-1, 0, 0) gives -90 degrees.
            const Vec3 f = b.SimulatedRotation() * Vec3(0, 0, 1);
            return glm::degrees(std::atan2(f.x, f.z));
        })
        .Operation("WakeUp", &RigidBody::WakeUp)
        .Operation("SetKinematic", &RigidBody::SetKinematic);

    // The builder is a named variable because ColliderFields takes a non-const reference, which a
    // temporary can't bind to.
    auto box = Register<BoxCollider>("Platform.BoxCollider");
    ColliderFields(box).Field("size", &BoxCollider::size);
    auto sphere = Register<SphereCollider>("Platform.SphereCollider");
    ColliderFields(sphere).Field("radius", &SphereCollider::radius);
    auto capsule = Register<CapsuleCollider>("Platform.CapsuleCollider");
    ColliderFields(capsule)
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
    auto mesh = Register<MeshCollider>("Platform.MeshCollider");
    ColliderFields(mesh).Field("mesh", &MeshCollider::sharedMesh);

    // Wheels skip ColliderFields: they register their own center and offer no isTrigger.
    Register<WheelCollider>("Platform.WheelCollider")
        .Field("radius", &WheelCollider::radius)
        .Field("mass", &WheelCollider::mass)
        .Field("suspensionDistance", &WheelCollider::suspensionDistance)
        .Field("suspensionSpring", &WheelCollider::suspensionSpring)
        .Field("suspensionDamper", &WheelCollider::suspensionDamper)
        .Field("targetPosition", &WheelCollider::targetPosition)
        .Field("forwardGrip", &WheelCollider::forwardGrip)
        .Field("sidewaysGrip", &WheelCollider::sidewaysGrip)
        .Field("center", &WheelCollider::center)
        .Field("motorTorque", &WheelCollider::motorTorque)
        .Field("brakeTorque", &WheelCollider::brakeTorque)
        .Field("steerAngle", &WheelCollider::steerAngle)
        .Readable("rpm", [](const WheelCollider& w) { return w.rpm(); })
        .Readable("grounded", [](const WheelCollider& w) { return w.isGrounded() ? 1 : 0; });

    // Both joint types have just the shared fields, so nothing is chained after JointFields.
    auto fixed = Register<FixedJoint>("Platform.FixedJoint");
    JointFields(fixed);
    auto ball = Register<BallJoint>("Platform.BallJoint");
    JointFields(ball);
}

}  // namespace Platform
