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

// The world matrix is the product of the local ones from the root down. Most objects
// hang under groups that neither move, turn nor scale: those levels are left out of
// the product, which gives the very same numbers (a product with the identity is
// exact), so the shortcut changes no result.
bool Transform::WorldMatrix(Mat4& out) const {
    const Transform* p = Parent();
    const bool above = p && p->WorldMatrix(out);
    if (IsIdentity()) return above;
    out = above ? out * LocalMatrix() : LocalMatrix();
    return true;
}

bool Transform::WorldTurn(Quat& out) const {
    const Transform* p = Parent();
    const bool above = p && p->WorldTurn(out);
    if (localRotation == Quat(1, 0, 0, 0)) return above;
    out = above ? out * localRotation : localRotation;
    return true;
}

Mat4 Transform::LocalToWorld() const {
    Mat4 m(1.0f);
    WorldMatrix(m);
    return m;
}

Mat4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

Vec3 Transform::Position() const {
    const Transform* p = Parent();
    return p ? p->TransformPoint(localPosition) : localPosition;
}

Quat Transform::Rotation() const {
    Quat q(1, 0, 0, 0);
    WorldTurn(q);
    return q;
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
    Quat turn;
    localRotation = p && p->WorldTurn(turn) ? glm::inverse(turn) * world : world;
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    Mat4 m;
    return WorldMatrix(m) ? Vec3(m * Vec4(local, 1.0f)) : local;
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    Mat4 m;
    return WorldMatrix(m) ? Vec3(glm::inverse(m) * Vec4(world, 1.0f)) : world;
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
