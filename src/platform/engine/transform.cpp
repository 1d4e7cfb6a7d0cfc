#include "platform/engine/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include <atomic>
#include <cstring>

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
// exact), so the shortcut changes no result. Each level keeps its last result and
// works it out again only when its own values, its parent or the parent's result changed.
namespace {
std::atomic<std::uint64_t> g_stamps{0};
std::uint64_t NextStamp() { return g_stamps.fetch_add(1, std::memory_order_relaxed) + 1; }
}  // namespace

const Transform::MatrixMemo& Transform::Matrix() const {
    const Transform* p = Parent();
    const MatrixMemo* above = p ? &p->Matrix() : nullptr;
    const std::uint64_t aboveStamp = above ? above->stamp : 0;
    MatrixMemo& memo = _matrix;
    const bool sameLocal = memo.stamp != 0 && std::memcmp(&localPosition, memo.local, sizeof(float) * 3) == 0 &&
                           std::memcmp(&localRotation, memo.local + 3, sizeof(float) * 4) == 0 &&
                           std::memcmp(&localScale, memo.local + 7, sizeof(float) * 3) == 0;
    if (sameLocal && memo.parent == p && memo.parentStamp == aboveStamp) return memo;
    const bool aboveOn = above && above->on;
    if (IsIdentity()) {
        memo.on = aboveOn;
        if (aboveOn) memo.m = above->m;
        memo.hasLocalMatrix = false;
    } else {
        // Only a level above changed: this level's own matrix is the one worked out last time.
        if (!sameLocal || !memo.hasLocalMatrix) {
            memo.localMatrix = LocalMatrix();
            memo.hasLocalMatrix = true;
        }
        memo.m = aboveOn ? above->m * memo.localMatrix : memo.localMatrix;
        memo.on = true;
    }
    memo.hasInverse = false;
    memo.parent = p;
    memo.parentStamp = aboveStamp;
    std::memcpy(memo.local, &localPosition, sizeof(float) * 3);
    std::memcpy(memo.local + 3, &localRotation, sizeof(float) * 4);
    std::memcpy(memo.local + 7, &localScale, sizeof(float) * 3);
    memo.stamp = NextStamp();
    return memo;
}

bool Transform::WorldMatrix(Mat4& out) const {
    const MatrixMemo& memo = Matrix();
    if (memo.on) out = memo.m;
    return memo.on;
}

// A turn is cheaper to work out again than to check against the last one: one product a level
// that turns.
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
    const MatrixMemo& memo = Matrix();
    return memo.on ? Vec3(memo.m * Vec4(local, 1.0f)) : local;
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    const MatrixMemo& memo = Matrix();
    if (!memo.on) return world;
    if (!memo.hasInverse) {
        _matrix.inverse = glm::inverse(memo.m);
        _matrix.hasInverse = true;
    }
    return Vec3(memo.inverse * Vec4(world, 1.0f));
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
