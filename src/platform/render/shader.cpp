/*
 * Gives property names process-wide integer ids and describes the built-in shader kinds: their
 * display names and the properties they accept, with defaults. The id registry is filled on demand
 * under a mutex, and the property tables are built once, on the first call of Properties, taking
 * their ids from the same registry. FindProperty then searches a kind's table by id, so a lookup
 * needs no string.
 */
#include "platform/render/shader.h"

#include <mutex>
#include <unordered_map>

namespace Platform {

namespace {

struct IdRegistry {
    std::mutex mutex;
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names;
};

IdRegistry& Registry() {
    // Built on the first call, so static initialisers in other source files can ask for ids
    // whatever order they run in.
    static IdRegistry r;
    return r;
}

ShaderProperty Prop(const char* name, PropertyType type, glm::vec4 def) {
    return {Shader::PropertyToID(name), name, type, def};
}

std::vector<ShaderProperty> MakeProperties(ShaderKind kind) {
    using T = PropertyType;
    const glm::vec4 white(1.0f), black(0, 0, 0, 1);
    switch (kind) {
        case ShaderKind::Lit:
            // _MainTex_ST holds the texture's scale in xy and its offset in zw; 1, 1, 0, 0 leaves
            // the coordinates as they are.
            return {Prop("_Color", T::Color, white), Prop("_MainTex", T::Texture, white),
                    Prop("_MainTex_ST", T::Color, {1, 1, 0, 0}), Prop("_SpecColor", T::Color, {0.3f, 0.3f, 0.3f, 1}),
                    Prop("_Shininess", T::Float, glm::vec4(0.0f)), Prop("_EmissionColor", T::Color, black),
                    Prop("_Gloss", T::Float, glm::vec4(0.0f)), Prop("_WorldTiling", T::Float, glm::vec4(0.0f)),
                    Prop("_Pulse", T::Float, glm::vec4(0.0f))};
        case ShaderKind::Unlit:
            return {Prop("_Color", T::Color, white), Prop("_MainTex", T::Texture, white),
                    Prop("_MainTex_ST", T::Color, {1, 1, 0, 0})};
        case ShaderKind::SkyboxGradient:
            return {Prop("_SkyColor", T::Color, {0.30f, 0.52f, 0.86f, 1}),
                    Prop("_HorizonColor", T::Color, {0.82f, 0.87f, 0.92f, 1}),
                    Prop("_GroundColor", T::Color, {0.36f, 0.34f, 0.32f, 1}), Prop("_Exponent", T::Float, glm::vec4(1.0f)),
                    Prop("_SunColor", T::Color, {1.0f, 0.95f, 0.82f, 1}), Prop("_SunSize", T::Float, glm::vec4(0.04f))};
        case ShaderKind::Reflective:
            return {Prop("_Color", T::Color, white), Prop("_MainTex", T::Texture, white),
                    Prop("_MainTex_ST", T::Color, {1, 1, 0, 0}), Prop("_ReflectionTex", T::Texture, black),
                    Prop("_ReflectionStrength", T::Float, glm::vec4(0.85f))};
        case ShaderKind::Projector:
            return {Prop("_Color", T::Color, white), Prop("_ShadowTex", T::Texture, white),
                    Prop("_Intensity", T::Float, glm::vec4(1.0f))};
    }
    return {};
}

}  // namespace

int Shader::PropertyToID(std::string_view name) {
    IdRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    auto it = r.ids.find(std::string(name));
    if (it != r.ids.end()) return it->second;
    // The id is the name's index in names: the first gets 0, the next 1. Entries are never
    // removed, so ids stay valid.
    const int id = static_cast<int>(r.names.size());
    r.names.emplace_back(name);
    r.ids.emplace(std::string(name), id);
    return id;
}

std::string Shader::PropertyName(int id) {
    IdRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    if (id < 0 || id >= static_cast<int>(r.names.size())) return {};
    // Returned by value: another thread may add a name and move the vector's storage once the lock
    // is released.
    return r.names[static_cast<size_t>(id)];
}

const char* Shader::Name(ShaderKind kind) {
    switch (kind) {
        case ShaderKind::Lit: return "Lit";
        case ShaderKind::Unlit: return "Unlit";
        case ShaderKind::SkyboxGradient: return "Skybox/Gradient";
        case ShaderKind::Reflective: return "Reflective/Mirror";
        case ShaderKind::Projector: return "Projector/Additive";
    }
    return "";
}

std::optional<ShaderKind> Shader::Find(std::string_view name) {
    for (ShaderKind k : {ShaderKind::Lit, ShaderKind::Unlit, ShaderKind::SkyboxGradient, ShaderKind::Reflective,
                         ShaderKind::Projector})
        if (name == Name(k)) return k;
    return std::nullopt;
}

const std::vector<ShaderProperty>& Shader::Properties(ShaderKind kind) {
    // Indexed by the enum's value, so the order here must follow ShaderKind: Reflective is 3 and
    // reads the fourth table. A new kind needs its entry at the same position.
    static const std::vector<ShaderProperty> tables[] = {
        MakeProperties(ShaderKind::Lit), MakeProperties(ShaderKind::Unlit), MakeProperties(ShaderKind::SkyboxGradient),
        MakeProperties(ShaderKind::Reflective), MakeProperties(ShaderKind::Projector)};
    return tables[static_cast<int>(kind)];
}

// A linear search over a handful of entries. The pointer leads into the static tables, so it stays
// valid until the program exits; null means the kind lacks the property.
const ShaderProperty* Shader::FindProperty(ShaderKind kind, int id) {
    for (const auto& p : Properties(kind))
        if (p.id == id) return &p;
    return nullptr;
}

}  // namespace Platform
