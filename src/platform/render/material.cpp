/*
 * Answers what value a material has for a property id: the value set on it, else the default its
 * shader kind declares, else a fixed fallback. The colour and main texture shorthands use the same
 * lookups, with their ids resolved once during static initialisation.
 */
#include "platform/render/material.h"

namespace Platform {

namespace {
const int ColorId = Shader::PropertyToID("_Color");
const int MainTexId = Shader::PropertyToID("_MainTex");
}  // namespace

Material::Material(ShaderKind kind, std::string name) : kind_(kind), name_(std::move(name)) {}

glm::vec4 Material::GetColor(int id) const {
    if (const glm::vec4* v = props_.FindColor(id)) return *v;
    if (const ShaderProperty* p = Shader::FindProperty(kind_, id)) return p->defaultValue;
    return glm::vec4(1.0f);
}

float Material::GetFloat(int id) const {
    if (const float* v = props_.FindFloat(id)) return *v;
    // Defaults are stored as a vec4 whatever the property's type, so a scalar sits in x.
    if (const ShaderProperty* p = Shader::FindProperty(kind_, id)) return p->defaultValue.x;
    return 0.0f;
}

std::shared_ptr<const Texture> Material::GetTexture(int id) const {
    // Textures have no shader default: an id that was not set gives null.
    if (const auto* t = props_.FindTexture(id)) return *t;
    return nullptr;
}

glm::vec4 Material::Color() const { return GetColor(ColorId); }
void Material::SetColor(const glm::vec4& color) { SetColor(ColorId, color); }
std::shared_ptr<const Texture> Material::MainTexture() const { return GetTexture(MainTexId); }
void Material::SetMainTexture(std::shared_ptr<const Texture> texture) { SetTexture(MainTexId, std::move(texture)); }

}  // namespace Platform
