#include "platform/render/components/render_texture_asset.h"

#include "platform/render/components/render_texture_assets.h"

namespace Platform {

void RenderTextureAsset::OnCreate() {
    if (textureName.empty() || width.value <= 0 || height.value <= 0) return;  // refused when the data is read
    texture_ = RenderTextureAssets::Create(textureName, width.value, height.value, depthBits);
}

}  // namespace Platform
