#pragma once
// Base of the colliders: a shape on a scene object, part of the nearest rigid
// body above it (or static when there is none), or a trigger.
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace Platform {

class RigidBody;
struct ColliderState;

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger = false;
    Vec3 center{0, 0, 0};

    // The body this collider moves with, null for static ones.
    RigidBody* attachedRigidBody() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    ColliderState* State() const { return _state; }  // physics internals

protected:
    Collider() = default;

private:
    friend class PhysicsWorld;
    ColliderState* _state = nullptr;
};

}  // namespace Platform
