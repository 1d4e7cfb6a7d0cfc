#pragma once
// Lighting and fog shared by every camera in a frame.
#include <glm/glm.hpp>

namespace Platform {

enum class FogMode { Off, Linear, Exponential, ExponentialSquared };

struct DirectionalLight {
    bool enabled = true;
    glm::vec3 direction{-0.3f, -1.0f, -0.4f};  // the way the light travels, world space
    glm::vec3 color{1.0f, 0.96f, 0.9f};
    float intensity = 1.0f;
};

struct Fog {
    FogMode mode = FogMode::Off;
    glm::vec4 color{0.7f, 0.75f, 0.8f, 1.0f};
    float start = 20.0f;     // linear
    float end = 300.0f;      // linear
    float density = 0.01f;   // exponential modes
};

struct SceneLighting {
    DirectionalLight sun;
    glm::vec3 ambient{0.35f, 0.37f, 0.42f};
    glm::vec3 rim{0.0f};  // added round silhouettes, strongest where a surface turns away from the camera
    Fog fog;
};

}  // namespace Platform
