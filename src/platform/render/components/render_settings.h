#pragma once
// Lighting of the whole scene: ambient colour, fog and the gradient skybox that
// cameras clearing to the skybox draw. One per scene; without it the defaults hold.
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace Platform {

enum class RenderFogMode { Linear, Exponential, ExponentialSquared };

class RenderSettings : public Component {
public:
    Color ambientLight{0.35f, 0.37f, 0.42f, 1.0f};
    bool fog = false;
    RenderFogMode fogMode = RenderFogMode::Linear;
    Color fogColor{0.7f, 0.75f, 0.8f, 1.0f};
    float fogStartDistance = 20.0f;
    float fogEndDistance = 300.0f;
    float fogDensity = 0.01f;

    Color skyColor{0.30f, 0.52f, 0.86f, 1.0f};
    Color horizonColor{0.82f, 0.87f, 0.92f, 1.0f};
    Color groundColor{0.36f, 0.34f, 0.32f, 1.0f};
    float skyExponent = 1.0f;
    Color sunColor{1.0f, 0.95f, 0.82f, 1.0f};
    float sunSize = 0.04f;
    Color rimLight{0.0f, 0.0f, 0.0f, 1.0f};  // light round the edges of what is seen (a showroom's back light)

    // The enabled one of the running scene, or null.
    static RenderSettings* Current();
};

}  // namespace Platform
