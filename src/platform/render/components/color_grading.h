#pragma once
// Colour grading on the camera of its object (exposure, contrast, saturation,
// tint, tone curve). Enabled or disabled like any component.
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/render/image_effects.h"

namespace Platform {

class ColorGrading : public Component {
public:
    float exposure = 1.0f;
    float contrast = 1.1f;
    float saturation = 1.15f;
    Color tint{1, 1, 1, 1};
    float toneCurve = 0.0f;

    ColorGradingEffect Effect() const {
        return {enabled(), exposure, contrast, saturation, {tint.r, tint.g, tint.b}, toneCurve};
    }
};

}  // namespace Platform
