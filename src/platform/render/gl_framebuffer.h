#pragma once
// Internal: an OpenGL framebuffer with a colour and an optional depth-stencil
// attachment. Single-sampled ones use textures so they can be sampled later;
// multisampled ones use renderbuffers and are resolved by blitting.
#include "platform/render/image.h"

namespace Platform {

struct FramebufferSpec {
    int width = 0;
    int height = 0;
    int samples = 0;          // 0: single-sampled
    bool depth = true;
    bool depthTexture = false;  // single-sampled only: depth readable by post passes
};

class GlFramebuffer {
public:
    GlFramebuffer() = default;
    ~GlFramebuffer();
    GlFramebuffer(const GlFramebuffer&) = delete;
    GlFramebuffer& operator=(const GlFramebuffer&) = delete;
    GlFramebuffer(GlFramebuffer&& other) noexcept;
    GlFramebuffer& operator=(GlFramebuffer&& other) noexcept;

    // Throws GraphicsError when the driver refuses the combination.
    void Create(const FramebufferSpec& spec);
    void Destroy();

    bool Valid() const { return fbo_ != 0; }
    bool Matches(const FramebufferSpec& spec) const;
    unsigned Fbo() const { return fbo_; }
    unsigned ColorTexture() const { return colorTex_; }
    unsigned DepthTexture() const { return depthTex_; }
    const FramebufferSpec& Spec() const { return spec_; }
    int Width() const { return spec_.width; }
    int Height() const { return spec_.height; }
    // The colour attachment as an image, top row first (single-sampled ones).
    Image ReadPixels() const;

private:
    void Swap(GlFramebuffer& other) noexcept;

    FramebufferSpec spec_;
    unsigned gen_ = 0;
    unsigned fbo_ = 0;
    unsigned colorTex_ = 0;
    unsigned colorRb_ = 0;
    unsigned depthTex_ = 0;
    unsigned depthRb_ = 0;
};

}  // namespace Platform
