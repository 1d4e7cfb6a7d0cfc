#pragma once
// A shader kind with its property values and how it is drawn (queue, blending,
// culling). Materials are values: copying one gives an independent instance.
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/render/property_set.h"
#include "platform/render/shader.h"

namespace Platform {

enum class CullMode { Back, Front, Off };

class Material {
public:
    static constexpr int OpaqueQueue = 2000;
    static constexpr int TransparentQueue = 3000;

    explicit Material(ShaderKind kind = ShaderKind::Lit, std::string name = {});

    ShaderKind Kind() const { return kind_; }
    void SetKind(ShaderKind kind) {
        kind_ = kind;
        ++revision_;
    }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Whether the shader kind declares the property (values may be set for any id).
    bool HasProperty(int id) const { return Shader::HasProperty(kind_, id); }
    bool HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }

    void SetColor(int id, const glm::vec4& value) {
        props_.SetColor(id, value);
        ++revision_;
    }
    void SetColor(std::string_view name, const glm::vec4& value) { SetColor(Shader::PropertyToID(name), value); }
    void SetFloat(int id, float value) {
        props_.SetFloat(id, value);
        ++revision_;
    }
    void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
    void SetTexture(int id, std::shared_ptr<const Texture> texture) {
        props_.SetTexture(id, std::move(texture));
        ++revision_;
    }
    void SetTexture(std::string_view name, std::shared_ptr<const Texture> texture) {
        SetTexture(Shader::PropertyToID(name), std::move(texture));
    }

    // The set value, else the shader's default, else white / 0 / null.
    glm::vec4 GetColor(int id) const;
    glm::vec4 GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
    std::shared_ptr<const Texture> GetTexture(int id) const;
    std::shared_ptr<const Texture> GetTexture(std::string_view name) const {
        return GetTexture(Shader::PropertyToID(name));
    }

    // "_Color" and "_MainTex".
    glm::vec4 Color() const;
    void SetColor(const glm::vec4& color);
    std::shared_ptr<const Texture> MainTexture() const;
    void SetMainTexture(std::shared_ptr<const Texture> texture);

    int RenderQueue() const { return queue_; }
    void SetRenderQueue(int queue) {
        queue_ = queue;
        ++revision_;
    }
    // Transparent materials are alpha-blended, drawn after opaque ones, back to front.
    bool Transparent() const { return queue_ >= 2500; }
    void SetTransparent(bool transparent) {
        queue_ = transparent ? TransparentQueue : OpaqueQueue;
        ++revision_;
    }
    CullMode Cull() const { return cull_; }
    void SetCull(CullMode cull) {
        cull_ = cull;
        ++revision_;
    }

    const PropertySet& Properties() const { return props_; }

    // Counts changes of what is drawn, so a renderer that keeps a copy of the
    // look (a batch of merged meshes) sees when it is out of date.
    unsigned Revision() const { return revision_; }
    // Draws the same: shader kind, queue, culling and property values.
    bool SameLook(const Material& other) const {
        return kind_ == other.kind_ && queue_ == other.queue_ && cull_ == other.cull_ && props_.SameValues(other.props_);
    }

private:
    ShaderKind kind_;
    std::string name_;
    PropertySet props_;
    int queue_ = OpaqueQueue;
    CullMode cull_ = CullMode::Back;
    unsigned revision_ = 0;
};

}  // namespace Platform
