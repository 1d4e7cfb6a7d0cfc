/*
 * Keeps a collider in the physics world while it is enabled, and finds the body and mesh it uses.
 * Disabling, destroying and the destructor all remove it, so the world keeps no pointer to a dead
 * one.
 */
#include "platform/physics/collider.h"

#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/components/mesh_renderer.h"

namespace Platform {

Collider::~Collider() {
    if (_state) PhysicsWorld::Instance().RemoveCollider(*this);
}

RigidBody* Collider::attachedRigidBody() const {
    // Once registered, the world's answer counts; before that the nearest active body at or above
    // the object is taken.
    if (_state && _state->body) return _state->body->owner;
    for (const SceneObject* p = &gameObject(); p; p = p->Parent())
        if (auto* rb = p->GetComponent<RigidBody>(); rb && rb->IsActiveAndEnabled()) return rb;
    return nullptr;
}

void Collider::OnEnable() { PhysicsWorld::Instance().AddCollider(*this); }
void Collider::OnDisable() { PhysicsWorld::Instance().RemoveCollider(*this); }
void Collider::OnDestroy() { PhysicsWorld::Instance().RemoveCollider(*this); }

std::shared_ptr<const MeshData> MeshCollider::ResolvedMesh() const {
    if (sharedMesh) return sharedMesh;
    if (auto* r = gameObject().GetComponent<MeshRenderer>()) return r->mesh;
    return nullptr;
}

std::size_t MeshCollider::TriangleCount() const {
    auto m = ResolvedMesh();
    return m ? m->indices.size() / 3 : 0;
}

}  // namespace Platform
