#include "platform/physics/wheel_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace Platform {
namespace {
constexpr float kPi = 3.14159265358979f;
// Share of a wheel's load-carrying mass that the grip removes of a slide per step:
// below 1 so four wheels pulling on one body never overshoot and jitter.
constexpr float kGripStiffness = 0.5f;
// Lateral forces act this far up from the ground towards the centre of mass (less roll).
constexpr float kRollInfluence = 0.35f;
}  // namespace

RigidBody* WheelCollider::FindBody() const {
    for (const SceneObject* p = &gameObject(); p; p = p->Parent())
        if (auto* rb = p->GetComponent<RigidBody>()) return rb;
    return nullptr;
}

RigidBody* WheelCollider::attachedRigidBody() const {
    if (RigidBody* b = _body.get()) return b;
    return FindBody();
}

void WheelCollider::OnEnable() {
    _body = FindBody();
    PhysicsWorld::Instance().AddWheel(*this);
}

void WheelCollider::OnDisable() {
    PhysicsWorld::Instance().RemoveWheel(*this);
    _grounded = false;
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    hit = _hit;
    return _grounded;
}

void WheelCollider::GetWorldPose(Vec3& pos, Quat& rot) const {
    const Transform& t = transform();
    RigidBody* body = _body.get();
    const Quat bodyRot = body ? body->transform().Rotation() : t.Rotation();
    const Vec3 up = bodyRot * Vec3(0, 1, 0);
    const Vec3 top = t.TransformPoint(center);
    pos = top - up * (_grounded ? _travel : suspensionDistance);
    rot = bodyRot * glm::angleAxis(glm::radians(steerAngle), Vec3(0, 1, 0)) * glm::angleAxis(_spin, Vec3(1, 0, 0));
}

namespace {

// The tyre's axes on the ground and the contact's speeds and gravity along them.
struct TyreFrame {
    Vec3 fwd, right;
    float vLong, vLat;  // m/s
    float gLong, gLat;  // m/s^2
};

TyreFrame TyreFrameAt(const Quat& bodyRot, float steerAngle, const Vec3& n, const Vec3& v) {
    TyreFrame f;
    Vec3 fwd = bodyRot * glm::angleAxis(glm::radians(steerAngle), Vec3(0, 1, 0)) * Vec3(0, 0, 1);
    fwd -= n * glm::dot(fwd, n);
    if (glm::dot(fwd, fwd) < 1e-8f) fwd = bodyRot * Vec3(0, 0, 1);
    f.fwd = glm::normalize(fwd);
    f.right = glm::normalize(glm::cross(n, f.fwd));
    f.vLong = glm::dot(v, f.fwd);
    f.vLat = glm::dot(v, f.right);
    const Vec3 g = Physics::gravity();
    f.gLong = glm::dot(g, f.fwd);
    f.gLat = glm::dot(g, f.right);
    return f;
}

struct TyreGrip {
    float motorTorque, brakeTorque, radius;
    float forwardGrip, sidewaysGrip;
    float share;     // the body's mass this wheel carries, kg
    float gripLoad;  // the load the grip model sees, N
};

struct TyreForce {
    float fx = 0, fy = 0;  // along fwd and right, N
    float wantX = 0;       // what drive and brake asked for along fwd
    float maxX = 0;        // what the grip allows along fwd
    float e = 0;           // asked for over allowed, in the friction ellipse
    bool locked = false;
};

// The tyre's forces: drive and brake along it, the slide taken out across it,
// both within the friction ellipse; a locked wheel slides.
TyreForce GripForces(const TyreGrip& w, const TyreFrame& f, float dt) {
    TyreForce r;
    // Longitudinal: drive, then the brake holds up to its torque (and against the slope).
    float fx = w.motorTorque / w.radius;
    const float brakeForce = w.brakeTorque / w.radius;
    bool locked = false;
    if (brakeForce > 0) {
        const float stop = -w.share * (kGripStiffness * f.vLong / dt + f.gLong) - fx;
        if (std::fabs(stop) <= brakeForce) fx += stop;
        else fx += std::copysign(brakeForce, stop);
        locked = std::fabs(f.vLong) > 0.5f && brakeForce > w.gripLoad * w.forwardGrip * 1.05f && w.motorTorque == 0;
    }
    // Lateral: the tyre takes out the slide (and the slope's pull) as far as grip allows.
    float fy = -w.share * (kGripStiffness * f.vLat / dt + f.gLat);

    // Friction ellipse.
    const float maxX = w.gripLoad * w.forwardGrip, maxY = w.gripLoad * w.sidewaysGrip;
    const float ex = maxX > 0 ? fx / maxX : 0, ey = maxY > 0 ? fy / maxY : 0;
    const float e = std::sqrt(ex * ex + ey * ey);
    r.wantX = fx;
    if (e > 1) {
        // Sliding: kinetic friction, a little below the peak.
        const float k = 0.85f / e;
        fx *= k;
        fy *= k;
    }
    if (locked) {
        // A locked wheel slides: its grip goes along the slide, little left to steer with.
        const float slide = std::sqrt(f.vLong * f.vLong + f.vLat * f.vLat);
        if (slide > 1e-3f) {
            const float g = w.gripLoad * w.forwardGrip * 0.8f;
            fx = -g * f.vLong / slide;
            fy = -g * f.vLat / slide;
        }
    }
    r.fx = fx;
    r.fy = fy;
    r.maxX = maxX;
    r.e = e;
    r.locked = locked;
    return r;
}

}  // namespace

// One physics step of the wheel: a ray down from its top finds the ground; on
// the ground the suspension and the tyre push the body (and what it stands on),
// in the air the wheel spins freely.
void WheelCollider::Simulate(float dt) {
    RigidBody* bodyPtr = _body.get();
    if (!bodyPtr || !bodyPtr->State() || dt <= 0) {
        _grounded = false;
        return;
    }
    RigidBody& body = *bodyPtr;
    const Transform& t = transform();
    const Quat bodyRot = body.transform().Rotation();
    const Vec3 up = bodyRot * Vec3(0, 1, 0);
    const Vec3 top = t.TransformPoint(center);

    // A sleeping body keeps its last contact; nothing pushes it awake.
    if (body.IsSleeping() || body.isKinematic) {
        _angularVelocity = 0;
        _rpm = 0;
        return;
    }

    RaycastHit ray;
    const float reach = suspensionDistance + radius;
    // The wheel meets what its car's layer collides with.
    const std::uint32_t mask = Physics::LayerMask(body.gameObject().layer);
    _grounded = PhysicsWorld::Instance().Raycast(top, -up, reach, ray, mask, &body);
    if (!_grounded) SpinFreely(dt);
    else PushOnGround(body, ray, bodyRot, up, top, dt);
}

void WheelCollider::SpinFreely(float dt) {
    _travel = suspensionDistance;
    _compression = 0;
    _hit = WheelHit{};
    // A free wheel spins up with the motor and slows by its brake.
    const float inertia = std::max(0.5f * mass * radius * radius, 0.01f);
    _angularVelocity += motorTorque / inertia * dt;
    const float brakeDelta = brakeTorque / inertia * dt;
    if (std::fabs(_angularVelocity) <= brakeDelta) _angularVelocity = 0;
    else _angularVelocity -= std::copysign(brakeDelta, _angularVelocity);
    _angularVelocity *= 0.99f;
    _spin = std::fmod(_spin + _angularVelocity * dt, 2 * kPi);
    _rpm = _angularVelocity * 60.0f / (2 * kPi);
}

void WheelCollider::PushOnGround(RigidBody& body, const RaycastHit& ray, const Quat& bodyRot, const Vec3& up,
                                 const Vec3& top, float dt) {
    _travel = std::clamp(ray.distance - radius, 0.0f, suspensionDistance);
    const float x = suspensionDistance - _travel;
    _compression = suspensionDistance > 0 ? x / suspensionDistance : 1;
    const Vec3 n = ray.normal;
    const Vec3 contact = ray.point;
    RigidBody* ground = ray.collider ? ray.collider->attachedRigidBody() : nullptr;
    // The tyre's forces act a little above the ground (less roll); their speeds are
    // read at that same point, so grip only ever takes motion out and cannot rock the car.
    const Vec3 com = body.WorldCenterOfMass();
    const Vec3 grip = contact + up * (glm::dot(com - contact, up) * kRollInfluence);
    Vec3 v = body.GetPointVelocity(grip);
    if (ground && ground != &body) v -= ground->GetPointVelocity(contact);
    const float along = glm::dot(body.GetPointVelocity(top - up * _travel) -
                                     (ground && ground != &body ? ground->GetPointVelocity(contact) : Vec3(0)),
                                 up);

    // Suspension: spring and damper along the body's up axis, never pulling down.
    float load = suspensionSpring * x - suspensionDamper * along;
    if (ray.distance < radius) load += suspensionSpring * 4 * (radius - ray.distance);  // bump stop
    load = std::max(load, 0.0f);

    // Wheels sharing one body share its mass.
    const int count = PhysicsWorld::Instance().WheelCountOf(body);
    const float share = body.mass / float(std::max(count, 1));
    const float cap = share * 9.81f * 3.0f;  // a hard landing cannot launch the grip model
    const float gripLoad = std::min(load, cap);

    const TyreFrame f = TyreFrameAt(bodyRot, steerAngle, n, v);
    const TyreForce force =
        GripForces({motorTorque, brakeTorque, radius, forwardGrip, sidewaysGrip, share, gripLoad}, f, dt);
    const float fx = force.fx, fy = force.fy;
    const bool locked = force.locked;

    const Vec3 hub = top - up * _travel;
    body.AddForceAtPosition(up * load, hub, ForceMode::Force);
    body.AddForceAtPosition(f.fwd * fx + f.right * fy, grip, ForceMode::Force);
    if (ground && ground != &body && !ground->isKinematic)
        ground->AddForceAtPosition(-(up * load + f.fwd * fx + f.right * fy), contact, ForceMode::Force);

    // The wheel rolls with the ground unless it is locked or spun.
    const float vLong = f.vLong;
    const float groundOmega = vLong / radius;
    float omega = locked ? 0.0f : groundOmega;
    float spinSlip = 0;
    if (!locked && force.e > 1 && std::fabs(force.wantX) > force.maxX && motorTorque != 0) {
        spinSlip = std::copysign(std::min(1.0f, (std::fabs(force.wantX) - force.maxX) / std::max(force.maxX, 1.0f)),
                                 force.wantX);
        omega = groundOmega + spinSlip * std::max(std::fabs(groundOmega), 3.0f);
    }
    _angularVelocity = omega;
    _spin = std::fmod(_spin + omega * dt, 2 * kPi);
    _rpm = omega * 60.0f / (2 * kPi);

    _hit.collider = ray.collider;
    _hit.point = contact;
    _hit.normal = n;
    _hit.force = load;
    const float denom = std::max(std::fabs(vLong), 1.0f);
    _hit.forwardSlip = locked ? -std::copysign(std::min(1.0f, std::fabs(vLong) / denom), vLong)
                              : (omega * radius - vLong) / denom;
    _hit.sidewaysSlip = f.vLat / denom;
}

}  // namespace Platform
