/*
 * Carries a rigid body component's calls over to its Bullet body, which is reached through _state
 * while the component is in the world. Without a _state, reads return a fallback, forces and
 * velocities are dropped, and moves go straight to the transform. Velocities and forces are also
 * ignored while the body is kinematic. Bullet places a body by its centre of mass and the object
 * by its own origin, so poses are converted with centerOfMass on the way out.
 */
#include "platform/physics/rigid_body.h"

#include "platform/physics/joint.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/physics_world.h"

namespace Platform {
namespace {
btVector3 B(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
Vec3 V(const btVector3& v) { return Vec3(float(v.x()), float(v.y()), float(v.z())); }
// Quat takes w first, whereas Bullet's own constructor takes it last.
Quat Q(const btQuaternion& q) { return Quat(float(q.w()), float(q.x()), float(q.y()), float(q.z())); }
}  // namespace

RigidBody::RigidBody() = default;
RigidBody::~RigidBody() {
    if (_state) PhysicsWorld::Instance().RemoveBody(*this);
    // Runs here as well as in OnDestroy, so it has to accept a body it has already forgotten.
    // OnDisable leaves it out, since a disabled body may come back.
    Joint::ForgetBody(*this);
}

void RigidBody::OnEnable() { PhysicsWorld::Instance().AddBody(*this); }
void RigidBody::OnDisable() { PhysicsWorld::Instance().RemoveBody(*this); }
void RigidBody::OnDestroy() {
    PhysicsWorld::Instance().RemoveBody(*this);
    Joint::ForgetBody(*this);
}

Vec3 RigidBody::velocity() const { return _state ? V(_state->body->getLinearVelocity()) : Vec3(0); }
float RigidBody::speed() const { return glm::length(velocity()); }

void RigidBody::SetVelocity(Vec3 v) {
    if (!_state || isKinematic) return;
    _state->body->setLinearVelocity(B(v));
    // A zero velocity doesn't wake the body, so stopping one that sleeps leaves it asleep.
    if (glm::length(v) > 0) _state->body->activate(true);
}

Vec3 RigidBody::angularVelocity() const { return _state ? V(_state->body->getAngularVelocity()) : Vec3(0); }

void RigidBody::SetAngularVelocity(Vec3 w) {
    if (!_state || isKinematic) return;
    _state->body->setAngularVelocity(B(w));
    if (glm::length(w) > 0) _state->body->activate(true);
}

void RigidBody::AddForce(Vec3 f, ForceMode mode) {
    if (!_state || isKinematic) return;
    btRigidBody& b = *_state->body;
    b.activate(true);
    // Bullet sums forces until its step, while the other two modes change velocity at once. With
    // mass 2 and f of length 10, Force accelerates by 5, Acceleration applies 20 and so
    // accelerates by 10, Impulse adds 5 to the velocity and VelocityChange adds 10.
    switch (mode) {
        case ForceMode::Force: b.applyCentralForce(B(f)); break;
        case ForceMode::Acceleration: b.applyCentralForce(B(f * mass)); break;
        case ForceMode::Impulse: b.applyCentralImpulse(B(f)); break;
        case ForceMode::VelocityChange: b.setLinearVelocity(b.getLinearVelocity() + B(f)); break;
    }
}

void RigidBody::AddForceAtPosition(Vec3 f, Vec3 p, ForceMode mode) {
    if (!_state || isKinematic) return;
    btRigidBody& b = *_state->body;
    // Bullet wants the arm from the centre of mass in world axes, not the point itself. For p (3,
    // 0, 0) and a centre at (1, 0, 0) the arm is (2, 0, 0), and a force (0, 5, 0) then gives a
    // torque of (0, 0, 10).
    const btVector3 rel = B(p) - b.getCenterOfMassPosition();
    if (mode == ForceMode::Impulse) b.applyImpulse(B(f), rel);
    else if (mode == ForceMode::Force) b.applyForce(B(f), rel);
    else b.applyForce(B(f * mass), rel);
}

void RigidBody::AddTorque(Vec3 t, ForceMode mode) {
    if (!_state || isKinematic) return;
    btRigidBody& b = *_state->body;
    b.activate(true);
    if (mode == ForceMode::Impulse) b.applyTorqueImpulse(B(t));
    else b.applyTorque(B(t));
}

Vec3 RigidBody::GetPointVelocity(Vec3 p) const {
    if (!_state) return Vec3(0);
    const btRigidBody& b = *_state->body;
    // Despite Bullet's name for it, the offset is in world axes. The result is linear velocity
    // plus spin cross offset: spin (0, 2, 0) at offset (0, 0, 1) adds (2, 0, 0).
    return V(b.getVelocityInLocalPoint(B(p) - b.getCenterOfMassPosition()));
}

Vec3 RigidBody::WorldCenterOfMass() const {
    if (_state) return V(_state->body->getCenterOfMassPosition());
    return transform().TransformPoint(centerOfMass);
}

Quat RigidBody::SimulatedRotation() const {
    if (!_state) return transform().Rotation();
    return glm::normalize(Q(_state->body->getWorldTransform().getRotation()));
}

Vec3 RigidBody::SimulatedPosition() const {
    if (!_state) return transform().Position();
    // Steps back from the centre of mass to the object's origin: a body at (5, 3, 0), unrotated,
    // with centerOfMass (0, 1, 0) gives (5, 2, 0).
    return V(_state->body->getWorldTransform().getOrigin()) - SimulatedRotation() * centerOfMass;
}

bool RigidBody::IsSleeping() const {
    if (!_state) return true;
    const int s = _state->body->getActivationState();
    // In the world, a kinematic body never counts as asleep. A body that is only waiting to be put
    // to sleep still counts as awake.
    return !isKinematic && (s == ISLAND_SLEEPING || s == DISABLE_SIMULATION);
}

void RigidBody::WakeUp() {
    if (_state) _state->body->activate(true);
}

void RigidBody::Sleep() {
    if (!_state || isKinematic) return;
    // Velocities are cleared first, or the body would carry on with its old motion when woken.
    _state->body->setLinearVelocity(btVector3(0, 0, 0));
    _state->body->setAngularVelocity(btVector3(0, 0, 0));
    _state->body->setActivationState(ISLAND_SLEEPING);
}

void RigidBody::SetKinematic(bool kinematic) {
    if (kinematic == isKinematic) return;
    // Stored before the rebuild, which is handed only the component and so has to find the new
    // value there.
    isKinematic = kinematic;
    if (!_state) return;
    // Rebuilt at once: a body made kinematic stops dead where it is.
    _state->body->setLinearVelocity(btVector3(0, 0, 0));
    _state->body->setAngularVelocity(btVector3(0, 0, 0));
    PhysicsWorld::Instance().RebuildBody(*this);
}

void RigidBody::SetCenterOfMass(Vec3 local) {
    centerOfMass = local;
    if (_state) PhysicsWorld::Instance().RebuildBody(*this);
}

void RigidBody::SetMass(float m) {
    mass = m;
    // Only marks the state: Bullet's body is not touched in this call, unlike a change of centre,
    // which rebuilds at once.
    if (_state) _state->shapeDirty = true;
}

void RigidBody::MovePosition(Vec3 p) {
    if (!_state) {
        transform().SetPosition(p);
        return;
    }
    // A kinematic body gets a target for the fixed step to move it to, and a second call before
    // then replaces the first. Other bodies are teleported through their transform.
    if (isKinematic) _state->movePos = p;
    else transform().SetPosition(p);
}

void RigidBody::MoveRotation(Quat q) {
    if (!_state) {
        transform().SetRotation(q);
        return;
    }
    // Kept apart from movePos, so either can be set without the other.
    if (isKinematic) _state->moveRot = q;
    else transform().SetRotation(q);
}

}  // namespace Platform
