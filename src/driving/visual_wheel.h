#pragma once
// The drawn wheel: follows the pose of the wheel collider on its parent
// (suspension travel, steering and spin) every frame.
#include "platform/engine/component.h"

namespace Platform {
class WheelCollider;
}

class VisualWheel : public Platform::Component {
public:
    Platform::WheelCollider* wheel = nullptr;  // null: the one on the parent object

    void OnStart() override;
    void OnUpdate() override;
};
