#pragma once
// A capsule collider: total height (caps included) along one local axis.
#include "platform/physics/collider.h"

namespace Platform {

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2;
    int direction = 1;  // 0 x, 1 y, 2 z
};

}  // namespace Platform
