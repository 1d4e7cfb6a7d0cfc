#pragma once
// A material as scene data writes it inline:
//   {"shader": "Lit", "color": "#c02020", "texture": "asphalt", "tiling": [4, 4, 0, 0],
//    "specular": [1, 1, 1], "shininess": 32, "emission": "#000000", "transparent": false,
//    "cull": "back", "renderTexture": {"_ReflectionTex": "MirrorTex"},
//    "floats": {"_ReflectionStrength": 0.6}, "colors": {"_SkyColor": "#4080ff"}}
// "texture" names a picture under assets/textures/ (PNG); "renderTexture" binds
// named render textures to texture properties.
#include <memory>
#include <string_view>

#include "platform/render/material.h"

namespace Platform {

class DataNode;
class TextureRef;

class MaterialSource {
public:
    // Throws DataError naming the path and what is wrong.
    static std::shared_ptr<Material> FromData(const DataNode& node);
    // The shared reference to a picture under assets/textures/ by name (without ".png").
    static std::shared_ptr<TextureRef> ImageTexture(std::string_view name);
};

}  // namespace Platform
