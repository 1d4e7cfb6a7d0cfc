#pragma once
// What the physics world keeps per body, collider and joint (Bullet objects).
// Only the physics sources include this.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/math.h"

namespace Platform {

class RigidBody;
class Collider;
class Joint;
struct ColliderState;

struct BodyState {
    RigidBody* owner = nullptr;
    std::uint64_t serial = 0;
    std::unique_ptr<btDefaultMotionState> motion;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionShape> empty;     // stands in while the body has no collider
    std::vector<ColliderState*> children;        // index = child of the compound
    bool shapeDirty = false;
    bool removing = false;
    // The object's local pose as physics last wrote or read it: a change means game code moved it.
    Vec3 lastLocalPos{0, 0, 0};
    Quat lastLocalRot{1, 0, 0, 0};
    // Poses at the last two steps, for drawing between them.
    Vec3 prevPos{0, 0, 0}, curPos{0, 0, 0};
    Quat prevRot{1, 0, 0, 0}, curRot{1, 0, 0, 0};
    Vec3 preVel{0, 0, 0}, preAngVel{0, 0, 0};    // before the step, for relative speeds
    std::optional<Vec3> movePos;
    std::optional<Quat> moveRot;
};

struct ColliderState {
    Collider* owner = nullptr;
    std::uint64_t serial = 0;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleMesh> mesh;
    std::unique_ptr<btCollisionObject> object;  // own object: static colliders and triggers
    BodyState* body = nullptr;                  // the body it moves with
    int childIndex = -1;
    bool leaving = false;
    Vec3 lastLocalPos{0, 0, 0};       // a static trigger's pose when last placed
    Quat lastLocalRot{1, 0, 0, 0};
};

struct JointState {
    Joint* owner = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    BodyState* a = nullptr;
    BodyState* b = nullptr;
    bool built = false;         // joined the world once
    bool builtCollide = false;  // the enable-collision flag it last joined with
};

}  // namespace Platform
