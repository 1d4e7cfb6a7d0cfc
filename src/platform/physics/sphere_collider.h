#pragma once
// A sphere collider around center.
#include "platform/physics/collider.h"

namespace Platform {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
};

}  // namespace Platform
