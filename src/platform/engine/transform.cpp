#include "platform/engine/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/scene_object.h"

namespace Platform {

Transform* Transform::Parent() const {
    SceneObject* p = _owner->Parent();
    return p ? &p->GetTransform() : nullptr;
}

std::size_t Transform::ChildCount() const { return _owner->Children().size(); }

Transform* Transform::Child(std::size_t index) const {
    const auto& kids = _owner->Children();
    return index < kids.size() ? &kids[index]->GetTransform() : nullptr;
}

Mat4 Transform::LocalMatrix() const {
    Mat4 m = glm::translate(Mat4(1.0f), localPosition);
    m *= glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

// Most objects hang under groups that neither move, turn nor scale: those levels
// are skipped below. Products with an identity give the very same numbers, so the
// shortcuts change no result.
bool Transform::ChainIsIdentity() const {
    for (const Transform* t = this; t; t = t->Parent())
        if (!t->IsIdentity()) return false;
    return true;
}

bool Transform::ChainTurnIsIdentity() const {
    for (const Transform* t = this; t; t = t->Parent())
        if (t->localRotation != Quat(1, 0, 0, 0)) return false;
    return true;
}

Mat4 Transform::LocalToWorld() const {
    const Transform* p = Parent();
    if (!p || p->ChainIsIdentity()) return LocalMatrix();
    if (IsIdentity()) return p->LocalToWorld();
    return p->LocalToWorld() * LocalMatrix();
}

Mat4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

Vec3 Transform::Position() const {
    const Transform* p = Parent();
    return p ? p->TransformPoint(localPosition) : localPosition;
}

Quat Transform::Rotation() const {
    const Transform* p = Parent();
    return p && !p->ChainTurnIsIdentity() ? p->Rotation() * localRotation : localRotation;
}

Vec3 Transform::LossyScale() const {
    const Transform* p = Parent();
    return p ? p->LossyScale() * localScale : localScale;
}

void Transform::SetPosition(const Vec3& world) {
    const Transform* p = Parent();
    localPosition = p ? p->InverseTransformPoint(world) : world;
}

void Transform::SetRotation(const Quat& world) {
    const Transform* p = Parent();
    localRotation = p && !p->ChainTurnIsIdentity() ? glm::inverse(p->Rotation()) * world : world;
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    if (ChainIsIdentity()) return local;
    return Vec3(LocalToWorld() * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    if (ChainIsIdentity()) return world;
    return Vec3(WorldToLocal() * Vec4(world, 1.0f));
}

void Transform::Rotate(const Vec3& eulerDegrees) {
    localRotation = glm::normalize(localRotation * QuatFromEuler(eulerDegrees));
}

void Transform::LookAt(const Vec3& target, const Vec3& up) {
    const Vec3 dir = target - Position();
    if (glm::length(dir) < 1e-6f) return;
    const Vec3 forward = glm::normalize(dir);
    // Looking along the up axis leaves no right vector: keep the current heading instead.
    Vec3 u = up;
    for (const Vec3& candidate : {Forward(), Up()}) {
        if (glm::length(glm::cross(forward, u)) > 1e-4f) break;
        u = candidate;
    }
    SetRotation(glm::quatLookAtLH(forward, u));
}

}  // namespace Platform
