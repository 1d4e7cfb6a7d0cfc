#pragma once
// Everything the renderer needs of one camera for one render: plain data that
// the camera component fills in.
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/render/image_effects.h"

namespace Platform {

class Material;
class RenderTexture;

enum class ClearMode { Skybox, SolidColor, DepthOnly, Nothing };

struct ViewportRect {  // normalised to the target, origin bottom-left
    float x = 0, y = 0, width = 1, height = 1;
};

struct RenderCamera {
    glm::mat4 view{1.0f};        // world to camera space (Projection::ViewFromCameraWorld)
    glm::mat4 projection{1.0f};  // any projection, oblique ones included
    ViewportRect viewport;
    ClearMode clear = ClearMode::SolidColor;
    glm::vec4 background{0.19f, 0.3f, 0.47f, 1.0f};
    const Material* skybox = nullptr;  // a SkyboxGradient material for ClearMode::Skybox
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    RenderTexture* target = nullptr;   // null: the screen
    bool invertCulling = false;        // mirrors flip the winding of every triangle
    ImageEffects effects;
};

}  // namespace Platform
