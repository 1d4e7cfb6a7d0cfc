/*
 * Keeps joints registered with the physics world and asks it to rebuild one whenever its connected
 * body, collision flag or broken state changes. A list of all joints, behind a lock, lets a body
 * that goes be cut out of each joint that names it.
 */
#include "platform/physics/joint.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/physics/physics_world.h"

namespace Platform {
namespace {
// Every joint there is, enabled or not (scenes are built on a loader thread too).
struct Registry {
    std::mutex lock;
    std::vector<Joint*> joints;
};
Registry& Joints() {
    // Never freed, so joints destroyed at program exit can still take themselves off the list.
    static Registry& r = *new Registry;
    return r;
}
}  // namespace

Joint::Joint() {
    std::lock_guard<std::mutex> g(Joints().lock);
    Joints().joints.push_back(this);
}

Joint::~Joint() {
    if (_state) PhysicsWorld::Instance().RemoveJoint(*this);
    std::lock_guard<std::mutex> g(Joints().lock);
    auto& v = Joints().joints;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void Joint::ForgetBody(const RigidBody& body) {
    std::vector<Joint*> hit;
    {
        std::lock_guard<std::mutex> g(Joints().lock);
        for (Joint* j : Joints().joints)
            if (j->connectedBody == &body) hit.push_back(j);
    }
    // Done after the lock is released, from the copy, so the world is not called while it is held.
    for (Joint* j : hit) {
        j->connectedBody = nullptr;
        j->_broken = true;
        PhysicsWorld::Instance().RefreshJoint(*j);
    }
}

void Joint::OnEnable() { PhysicsWorld::Instance().AddJoint(*this); }
void Joint::OnDisable() { PhysicsWorld::Instance().RemoveJoint(*this); }
void Joint::OnDestroy() { PhysicsWorld::Instance().RemoveJoint(*this); }

void Joint::SetConnectedBody(RigidBody* body) {
    connectedBody = body;
    // Connecting again mends a broken joint.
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
