#pragma once
// Position, rotation and scale of a scene object, local to its parent.
#include <cstddef>
#include <cstdint>

#include "platform/engine/math.h"

namespace Platform {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : _owner(&owner) {}

    SceneObject& Owner() const { return *_owner; }
    Transform* Parent() const;
    std::size_t ChildCount() const;
    Transform* Child(std::size_t index) const;

    Vec3 localPosition{0, 0, 0};
    Quat localRotation{1, 0, 0, 0};
    Vec3 localScale{1, 1, 1};

    Vec3 LocalEulerAngles() const { return EulerFromQuat(localRotation); }
    void SetLocalEulerAngles(const Vec3& degrees) { localRotation = QuatFromEuler(degrees); }

    Mat4 LocalMatrix() const;
    Mat4 LocalToWorld() const;
    Mat4 WorldToLocal() const;

    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 EulerAngles() const { return EulerFromQuat(Rotation()); }
    Vec3 LossyScale() const;
    void SetPosition(const Vec3& world);
    void SetRotation(const Quat& world);
    void SetEulerAngles(const Vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }

    Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }
    Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }
    Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }

    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return Rotation() * local; }

    void Translate(const Vec3& worldDelta) { SetPosition(Position() + worldDelta); }
    void Rotate(const Vec3& eulerDegrees);  // about the local axes
    void LookAt(const Vec3& worldTarget, const Vec3& up = Vec3(0, 1, 0));

private:
    // No offset, turn or scale of its own.
    bool IsIdentity() const {
        return localPosition == Vec3(0) && localRotation == Quat(1, 0, 0, 0) && localScale == Vec3(1);
    }
    // The world matrix and turn; false (out untouched) when every level up to the root is the identity.
    bool WorldMatrix(Mat4& out) const;
    bool WorldTurn(Quat& out) const;

    // The last world matrix worked out, with what it was worked out from: this
    // level's own values, bit for bit, the parent and the parent's stamp. The same inputs give
    // the very same numbers, so a match is used as it is; each new result takes a new stamp.
    struct MatrixMemo {
        std::uint64_t stamp = 0;  // 0: none yet
        std::uint64_t parentStamp = 0;
        const Transform* parent = nullptr;
        float local[10] = {};  // position, rotation, scale
        bool on = false;        // false: the identity all the way up (m unused)
        bool hasInverse = false;
        bool hasLocalMatrix = false;  // localMatrix is this level's own, from the values in local
        Mat4 m{1.0f};
        Mat4 inverse{1.0f};
        Mat4 localMatrix{1.0f};  // kept for when only a level above moved (a car's wheels under it)
    };
    const MatrixMemo& Matrix() const;
    mutable MatrixMemo _matrix;
    SceneObject* _owner;
};

}  // namespace Platform
