#pragma once
// A soft dark patch on the ground under its object (a car, a cone, a parked car): the cheap
// shadow of the low quality levels and the darkening under a car at the others. A rectangle
// of width x length metres in the object's local ground plane, centred on offset.
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace Platform {

class ContactShadow : public Component {
public:
    float width = 2.0f;     // along the object's local x
    float length = 4.0f;    // along its local z
    Vec3 offset{0.0f, 0.02f, 0.0f};
    float strength = 0.55f; // darkness at the centre, 0..1
};

}  // namespace Platform
