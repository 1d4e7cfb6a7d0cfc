#pragma once
// Render textures by name: what a camera draws into and a material samples
// ("MirrorTex", "RearView"). Declared in scene data by a RenderTextureAsset
// component or made by code; process-wide, so two scenes may share one.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/components/texture_ref.h"

namespace Platform {

class RenderTextureAssets {
public:
    // The existing one of this name (resized when its size differs), or a new one.
    // Throws std::invalid_argument for a non-positive size.
    static std::shared_ptr<TextureRef> Create(const std::string& name, int width, int height, int depthBits = 24);
    // Null when there is none of that name.
    static std::shared_ptr<TextureRef> Find(std::string_view name);
    static void Remove(std::string_view name);
    static std::vector<std::shared_ptr<TextureRef>> All();
    static void Clear();
};

}  // namespace Platform
