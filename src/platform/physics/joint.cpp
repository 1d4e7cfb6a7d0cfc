#include "platform/physics/joint.h"

#include "platform/physics/physics_world.h"

namespace Platform {

Joint::~Joint() {
    if (_state) PhysicsWorld::Instance().RemoveJoint(*this);
}

void Joint::OnEnable() { PhysicsWorld::Instance().AddJoint(*this); }
void Joint::OnDisable() { PhysicsWorld::Instance().RemoveJoint(*this); }
void Joint::OnDestroy() { PhysicsWorld::Instance().RemoveJoint(*this); }

void Joint::SetConnectedBody(RigidBody* body) {
    connectedBody = body;
    _broken = false;
    PhysicsWorld::Instance().RefreshJoint(*this);
}

void Joint::SetEnableCollision(bool enable) {
    if (enableCollision == enable) return;
    enableCollision = enable;
    PhysicsWorld::Instance().RefreshJoint(*this);
}

void Joint::Break() {
    _broken = true;
    PhysicsWorld::Instance().RefreshJoint(*this);
}

}  // namespace Platform
