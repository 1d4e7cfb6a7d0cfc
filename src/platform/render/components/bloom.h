#pragma once
// Bloom on the camera of its object: bright parts glow. Enabled or disabled
// like any component; the render system reads it each frame.
#include "platform/engine/component.h"
#include "platform/render/image_effects.h"

namespace Platform {

class Bloom : public Component {
public:
    float threshold = 0.9f;
    float intensity = 0.5f;

    BloomEffect Effect() const { return {enabled(), threshold, intensity}; }
};

}  // namespace Platform
