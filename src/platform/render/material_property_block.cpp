/*
 * Reads a renderer's overrides; where the block holds no value for the id, the caller's fallback
 * comes back instead.
 */
#include "platform/render/material_property_block.h"

namespace Platform {

glm::vec4 MaterialPropertyBlock::GetColor(int id, const glm::vec4& fallback) const {
    const glm::vec4* v = props_.FindColor(id);
    return v ? *v : fallback;
}

float MaterialPropertyBlock::GetFloat(int id, float fallback) const {
    const float* v = props_.FindFloat(id);
    return v ? *v : fallback;
}

}  // namespace Platform
