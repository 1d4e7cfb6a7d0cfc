#pragma once
// A box collider: size along the object's axes, around center.
#include "platform/physics/collider.h"

namespace Platform {

class BoxCollider : public Collider {
public:
    Vec3 size{1, 1, 1};
};

}  // namespace Platform
