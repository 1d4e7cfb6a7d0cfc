#pragma once
// A trailer rolling on its own wheel colliders; pulled once hitched.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace Platform {
class RigidBody;
class WheelCollider;
class Transform;
}  // namespace Platform

class Trailer : public Platform::Component {
public:
    std::vector<Platform::WheelCollider*> Wheel_Colliders;
    std::vector<Platform::Transform*> Wheel_Transforms;
    Platform::RigidBody* rigid = nullptr;
    Platform::Vec3 centerOfMass{0, 0, 0};
    bool isActive = false;

    void OnStart() override;
    void OnUpdate() override;
    void SetActive(bool state);
};
