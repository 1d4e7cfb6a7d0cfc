#pragma once
// A decal light cast from a frustum onto lit surfaces (a neon glow under a
// car). Colour and cookie come from its material ("_Color" times "_Intensity",
// "_ShadowTex"); without a material, `color` is used with a soft round spot.
#include <cstdint>

#include <glm/glm.hpp>

namespace Platform {

class Material;

struct ProjectorDesc {
    glm::mat4 view{1.0f};        // world to projector space (looking down -Z, see Projection)
    glm::mat4 projection{1.0f};  // Projection::Perspective or Orthographic
    const Material* material = nullptr;
    glm::vec4 color{1.0f};       // used when material is null
    std::uint32_t ignoreLayers = 0;  // layers it does not fall on
};

}  // namespace Platform
