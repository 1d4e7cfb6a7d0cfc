#pragma once
// Per-renderer overrides of material properties (e.g. a car body's colour)
// that leave the shared material untouched.
#include <memory>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/render/property_set.h"
#include "platform/render/shader.h"

namespace Platform {

class MaterialPropertyBlock {
public:
    void SetColor(int id, const glm::vec4& value) { props_.SetColor(id, value); }
    void SetColor(std::string_view name, const glm::vec4& value) { SetColor(Shader::PropertyToID(name), value); }
    void SetFloat(int id, float value) { props_.SetFloat(id, value); }
    void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
    void SetTexture(int id, std::shared_ptr<const Texture> texture) { props_.SetTexture(id, std::move(texture)); }
    void SetTexture(std::string_view name, std::shared_ptr<const Texture> texture) {
        SetTexture(Shader::PropertyToID(name), std::move(texture));
    }

    // fallback when the block does not set the property.
    glm::vec4 GetColor(int id, const glm::vec4& fallback = glm::vec4(0.0f)) const;
    float GetFloat(int id, float fallback = 0.0f) const;
    bool HasColor(int id) const { return props_.FindColor(id) != nullptr; }

    bool IsEmpty() const { return props_.Empty(); }
    void Clear() { props_.Clear(); }
    const PropertySet& Properties() const { return props_; }

private:
    PropertySet props_;
};

}  // namespace Platform
