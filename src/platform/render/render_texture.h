#pragma once
// A framebuffer with a colour and a depth buffer that a camera can render into
// and a material or the UI can then sample (e.g. a mirror's "_ReflectionTex").
#include <memory>
#include <string>

#include "platform/render/image.h"
#include "platform/render/texture.h"

namespace Platform {

class GlFramebuffer;

class RenderTexture : public Texture {
public:
    // depthBits 0 gives no depth buffer; any other value gives a 24-bit one.
    // Throws GraphicsError for a non-positive size or no device.
    RenderTexture(int width, int height, int depthBits = 24, std::string name = {});
    ~RenderTexture() override;
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    static std::shared_ptr<RenderTexture> Create(int width, int height, int depthBits = 24, std::string name = {});

    int Width() const override;
    int Height() const override;
    int DepthBits() const { return depthBits_; }
    bool IsPowerOfTwo() const;
    unsigned GlName() const override;
    // The colour buffer as RGBA8, top row first.
    Image ReadPixels() const;

    // Internal: the framebuffer to draw into.
    const GlFramebuffer& Framebuffer() const { return *fb_; }

private:
    std::unique_ptr<GlFramebuffer> fb_;
    int depthBits_ = 24;
};

}  // namespace Platform
