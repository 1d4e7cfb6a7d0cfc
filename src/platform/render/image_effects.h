#pragma once
// Post-process passes a camera can switch on: sun shafts, bloom, colour
// grading (applied in that order). All off by default.
#include <optional>

#include <glm/glm.hpp>

namespace Platform {

struct SunShaftsEffect {
    bool enabled = false;
    // Where the shafts come from; empty: far along the opposite of the scene's light direction.
    std::optional<glm::vec3> sunWorldPosition;
    glm::vec3 color{1.0f, 0.92f, 0.75f};
    float intensity = 0.7f;
    float threshold = 0.95f;  // brightness of sky pixels that start shafts (the sun and its halo)
    float blurRadius = 0.6f;  // fraction of the way towards the sun that each pixel samples
};

struct BloomEffect {
    bool enabled = false;
    float threshold = 0.9f;
    float intensity = 0.5f;
};

struct ColorGradingEffect {
    bool enabled = false;
    float exposure = 1.0f;
    float contrast = 1.1f;    // 1: unchanged
    float saturation = 1.15f; // 1: unchanged, 0: grey
    glm::vec3 tint{1.0f};
    float toneCurve = 0.0f;   // 0: linear, 1: full filmic shoulder
};

struct ImageEffects {
    SunShaftsEffect sunShafts;
    BloomEffect bloom;
    ColorGradingEffect colorGrading;
    bool Any() const { return sunShafts.enabled || bloom.enabled || colorGrading.enabled; }
};

}  // namespace Platform
