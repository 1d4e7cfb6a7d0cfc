/*
 * Builds a Material from its scene-data object and hands out picture references by name. FromData
 * settles the shader first, since the Material is constructed from it, then walks the keys and
 * turns them into setter calls, failing on the node at fault. Pictures come from a process-wide
 * cache and render textures from the RenderTextureAssets table, so materials naming the same one
 * share one reference. The Material itself is new on each call.
 */
#include "platform/render/components/material_source.h"

#include <map>

#include "platform/data/data_node.h"
#include "platform/data/field_traits.h"
#include "platform/render/components/render_texture_assets.h"
#include "platform/render/components/texture_ref.h"

namespace Platform {
namespace {

glm::vec4 ReadColorValue(const DataNode& n) {
    Color c;
    ReadColor(n, c);
    return {c.r, c.g, c.b, c.a};
}

}  // namespace

std::shared_ptr<TextureRef> MaterialSource::ImageTexture(std::string_view name) {
    // Holds strong references, so a picture's reference lives for the rest of the process once
    // asked for. std::less<> lets find take the string_view without building a string.
    static std::map<std::string, std::shared_ptr<TextureRef>, std::less<>> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    auto ref = std::make_shared<TextureRef>(TextureRef::Kind::Image, std::string(name), 0, 0);
    cache.emplace(std::string(name), ref);
    return ref;
}

std::shared_ptr<Material> MaterialSource::FromData(const DataNode& node) {
    if (!node.IsObject()) node.Fail("a material is an object such as {\"shader\": \"Lit\", \"color\": \"#ffffff\"}");
    ShaderKind kind = ShaderKind::Lit;
    // Without "shader" the material is Lit. The key is used up here, so the loop below skips it.
    if (auto s = node.Member("shader"); s.Exists()) {
        auto found = Shader::Find(s.AsString());
        if (!found) s.Fail("unknown shader '" + s.AsString() + "' (Lit, Unlit, Skybox/Gradient, Reflective/Mirror, Projector/Additive)");
        kind = *found;
    }
    auto m = std::make_shared<Material>(kind);
    for (const auto& key : node.Keys()) {
        const DataNode v = node.Member(key);
        if (key == "shader") continue;
        if (key == "name") m->SetName(v.AsString());
        else if (key == "color") m->SetColor(ReadColorValue(v));
        else if (key == "texture") {
            if (v.AsString().empty()) v.Fail("a texture name is not empty");
            m->SetMainTexture(ImageTexture(v.AsString()));
        } else if (key == "tiling") {
            glm::vec4 st;
            ReadFloats(v, &st.x, 4, 4);
            m->SetColor("_MainTex_ST", st);
        } else if (key == "specular") m->SetColor("_SpecColor", ReadColorValue(v));
        else if (key == "shininess") m->SetFloat("_Shininess", v.AsFloat());
        else if (key == "emission") m->SetColor("_EmissionColor", ReadColorValue(v));
        else if (key == "transparent") m->SetTransparent(v.AsBool());
        else if (key == "queue") m->SetRenderQueue(v.AsInt());
        else if (key == "cull") {
            const std::string c = v.AsString();
            if (c == "back") m->SetCull(CullMode::Back);
            else if (c == "front") m->SetCull(CullMode::Front);
            else if (c == "off") m->SetCull(CullMode::Off);
            else v.Fail("cull is \"back\", \"front\" or \"off\"");
        } else if (key == "floats") {
            for (const auto& p : v.Keys()) m->SetFloat(p, v.Member(p).AsFloat());
        } else if (key == "colors") {
            for (const auto& p : v.Keys()) m->SetColor(p, ReadColorValue(v.Member(p)));
        } else if (key == "renderTexture") {
            for (const auto& p : v.Keys()) {
                const DataNode t = v.Member(p);
                auto rt = RenderTextureAssets::Find(t.AsString());
                // Declared later in the file or made by code: a placeholder that takes the size when made.
                if (!rt) rt = RenderTextureAssets::Create(t.AsString(), 256, 256);
                // Binds the table's own object. A later Create under this name resizes that same
                // object, so a 256x256 placeholder declared afterwards as 512x512 needs no
                // rebinding.
                m->SetTexture(p, rt);
            }
        } else {
            // Refusing unknown keys turns a typo such as "colour" into an error instead of a
            // silently missing setting.
            v.Fail("unknown key '" + key + "' of a material");
        }
    }
    return m;
}

}  // namespace Platform
