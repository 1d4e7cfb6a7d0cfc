#pragma once
// Base of the joints between this object's rigid body and a connected one (or
// the world when none). The anchor is local to this object.
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace Platform {

class RigidBody;
struct JointState;

class Joint : public Component {
public:
    ~Joint() override;

    RigidBody* connectedBody = nullptr;
    Vec3 anchor{0, 0, 0};
    bool enableCollision = false;  // the two bodies collide with each other
    float breakForce = 0;          // N; 0 never breaks

    void SetConnectedBody(RigidBody* body);
    void SetEnableCollision(bool enable);
    void Break();
    bool IsBroken() const { return _broken; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    JointState* State() const { return _state; }
    virtual bool IsFixed() const = 0;

    // A body that goes breaks the joints connected to it (none keeps a pointer to it).
    static void ForgetBody(const RigidBody& body);

protected:
    Joint();

private:
    friend class PhysicsWorld;
    JointState* _state = nullptr;
    bool _broken = false;
};

class FixedJoint : public Joint {
public:
    bool IsFixed() const override { return true; }
};

class BallJoint : public Joint {
public:
    bool IsFixed() const override { return false; }
};

}  // namespace Platform
