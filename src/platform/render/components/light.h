#pragma once
// The scene's sun: a directional light shining along its object's forward axis.
// The render system uses the first enabled one of the running scene.
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace Platform {

class Light : public Component {
public:
    Color color{1.0f, 0.96f, 0.9f, 1.0f};
    float intensity = 1.0f;

    Vec3 Direction() const { return transform().Forward(); }
};

}  // namespace Platform
