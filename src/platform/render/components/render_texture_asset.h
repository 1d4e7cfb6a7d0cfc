#pragma once
// Declares a named render texture in scene data, for cameras to draw into and
// materials to sample. Made when the scene loads; kept process-wide by name.
#include <memory>
#include <string>

#include "platform/engine/component.h"

namespace Platform {

class TextureRef;

// A side of a render texture in pixels, 1..8192 (checked when read from data).
struct TextureSide {
    int value = 256;
};

class RenderTextureAsset : public Component {
public:
    std::string textureName;
    TextureSide width, height;
    int depthBits = 24;

    void OnCreate() override;
    const std::shared_ptr<TextureRef>& Texture() const { return texture_; }

private:
    std::shared_ptr<TextureRef> texture_;
};

}  // namespace Platform
