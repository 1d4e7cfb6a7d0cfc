#pragma once
// Light shafts from the sun on the camera of its object. The sun is the given
// object's position, else far along the opposite of the scene light's direction.
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/render/image_effects.h"

namespace Platform {

class SunShafts : public Component {
public:
    SceneObject* sunTransform = nullptr;
    Color color{1.0f, 0.92f, 0.75f, 1.0f};
    float intensity = 0.7f;
    float threshold = 0.95f;
    float blurRadius = 0.6f;

    SunShaftsEffect Effect() const {
        SunShaftsEffect e;
        e.enabled = enabled();
        if (sunTransform) e.sunWorldPosition = sunTransform->GetTransform().Position();
        e.color = {color.r, color.g, color.b};
        e.intensity = intensity;
        e.threshold = threshold;
        e.blurRadius = blurRadius;
        return e;
    }
};

}  // namespace Platform
