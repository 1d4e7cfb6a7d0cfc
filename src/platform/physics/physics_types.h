#pragma once
// Plain data that physics hands to components: contacts, wheel hits, ray hits.
#include <cstdint>

#include "platform/engine/math.h"

namespace Platform {

class Collider;
class SceneObject;

enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

// A collision as the component on either body sees it: "collider" is the other side.
struct Collision {
    Collider* collider = nullptr;
    SceneObject* gameObject = nullptr;
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 1, 0};        // from the other body towards this one
    float relativeSpeed = 0;     // closing speed along the normal at first contact, m/s
};

struct WheelHit {
    Collider* collider = nullptr;
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 1, 0};
    float force = 0;             // suspension force, N
    float forwardSlip = 0;       // (wheel surface speed - ground speed) / max(|ground speed|, 1 m/s)
    float sidewaysSlip = 0;      // lateral speed / max(|forward speed|, 1 m/s), signed
};

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 1, 0};
    float distance = 0;
};

}  // namespace Platform
