/*
 * Wraps one framebuffer as a texture: the constructor checks its input and builds the buffers,
 * after which the size, the GL name and the pixels are all read from that framebuffer.
 */
#include "platform/render/render_texture.h"

#include <epoxy/gl.h>

#include "platform/render/gl_context.h"
#include "platform/render/gl_framebuffer.h"
#include "platform/render/graphics_error.h"

namespace Platform {

RenderTexture::RenderTexture(int width, int height, int depthBits, std::string textureName)
    : fb_(std::make_unique<GlFramebuffer>()), depthBits_(depthBits > 0 ? 24 : 0) {
    // The name is taken first, as the error messages below use it.
    name = std::move(textureName);
    if (width <= 0 || height <= 0)
        throw GraphicsError("render texture '" + name + "' needs a positive size, got " + std::to_string(width) + "x" +
                            std::to_string(height));
    if (!GlContext::Alive()) throw GraphicsError("cannot make render texture '" + name + "': no graphics device");
    FramebufferSpec spec;
    spec.width = width;
    spec.height = height;
    spec.depth = depthBits_ > 0;
    fb_->Create(spec);
}

// Defined here, where GlFramebuffer is a complete type, which the unique_ptr needs to delete it.
RenderTexture::~RenderTexture() = default;

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height, int depthBits, std::string name) {
    return std::make_shared<RenderTexture>(width, height, depthBits, std::move(name));
}

int RenderTexture::Width() const { return fb_->Width(); }
int RenderTexture::Height() const { return fb_->Height(); }
unsigned RenderTexture::GlName() const { return fb_->ColorTexture(); }

bool RenderTexture::IsPowerOfTwo() const {
    // A power of two has a single bit set: 8 & 7 is 0, 6 & 5 is 4.
    auto pot = [](int v) { return v > 0 && (v & (v - 1)) == 0; };
    return pot(Width()) && pot(Height());
}

Image RenderTexture::ReadPixels() const { return fb_->ReadPixels(); }

}  // namespace Platform
