#pragma once
// The built-in shader kinds and their named properties. Property names map to
// process-wide integer ids (PropertyToID) so per-frame code compares integers.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace Platform {

enum class ShaderKind {
    Lit,             // diffuse + optional specular under the directional light, fog, projectors
    Unlit,           // colour times texture
    SkyboxGradient,  // sky / horizon / ground gradient with a sun disc; used as a camera's skybox
    Reflective,      // lit surface blended with "_ReflectionTex" sampled in screen space (mirrors)
    Projector,       // decal colour and cookie cast by a projector
};

enum class PropertyType { Color, Float, Texture };

struct ShaderProperty {
    int id = -1;
    std::string name;
    PropertyType type = PropertyType::Color;
    glm::vec4 defaultValue{1.0f};  // Float uses x; Texture: the colour of the default texture
};

class Shader {
public:
    // Thread-safe; the same name always gives the same id.
    static int PropertyToID(std::string_view name);
    static std::string PropertyName(int id);

    // "Lit", "Unlit", "Skybox/Gradient", "Reflective/Mirror", "Projector/Additive".
    static const char* Name(ShaderKind kind);
    static std::optional<ShaderKind> Find(std::string_view name);

    static const std::vector<ShaderProperty>& Properties(ShaderKind kind);
    static const ShaderProperty* FindProperty(ShaderKind kind, int id);
    static bool HasProperty(ShaderKind kind, int id) { return FindProperty(kind, id) != nullptr; }
};

}  // namespace Platform
