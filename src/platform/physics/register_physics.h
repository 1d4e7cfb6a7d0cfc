#pragma once
// Registers the physics components ("Platform.RigidBody", the colliders, wheels and joints).
namespace Platform {
void RegisterPhysicsComponents();
}
