/*
 * Builds a framebuffer and its attachments to a spec, reads it back and frees it. Create()
 * replaces whatever was held and stamps the new names with the current context generation;
 * Destroy() compares that stamp before it deletes anything. Of the four attachment names, the ones
 * a spec does not use stay 0.
 */
#include "platform/render/gl_framebuffer.h"

#include <epoxy/gl.h>

#include <string>
#include <utility>

#include "platform/render/gl_context.h"
#include "platform/render/graphics_error.h"

namespace Platform {

GlFramebuffer::~GlFramebuffer() { Destroy(); }

// Swapping with a freshly defaulted object leaves the source with zero names, so its destructor
// deletes nothing.
GlFramebuffer::GlFramebuffer(GlFramebuffer&& other) noexcept { Swap(other); }

GlFramebuffer& GlFramebuffer::operator=(GlFramebuffer&& other) noexcept {
    if (this != &other) {
        // Frees the names held here first, so the swap hands the source an empty object rather
        // than these resources.
        Destroy();
        Swap(other);
    }
    return *this;
}

void GlFramebuffer::Swap(GlFramebuffer& o) noexcept {
    std::swap(spec_, o.spec_);
    std::swap(gen_, o.gen_);
    std::swap(fbo_, o.fbo_);
    std::swap(colorTex_, o.colorTex_);
    std::swap(colorRb_, o.colorRb_);
    std::swap(depthTex_, o.depthTex_);
    std::swap(depthRb_, o.depthRb_);
}

// Destroy() leaves spec_ as it was, so an equal spec alone proves nothing; Valid() must hold as
// well.
bool GlFramebuffer::Matches(const FramebufferSpec& s) const {
    return Valid() && s.width == spec_.width && s.height == spec_.height && s.samples == spec_.samples &&
           s.depth == spec_.depth && s.depthTexture == spec_.depthTexture;
}

void GlFramebuffer::Create(const FramebufferSpec& spec) {
    // The old framebuffer goes before the size check, so a rejected size still leaves this object
    // empty.
    Destroy();
    if (spec.width <= 0 || spec.height <= 0)
        throw GraphicsError("framebuffer size must be positive, got " + std::to_string(spec.width) + "x" +
                            std::to_string(spec.height));
    spec_ = spec;
    gen_ = GlContext::Generation();
    // The caller's binding is saved here and put back before any error is thrown, so creating a
    // framebuffer in the middle of a pass does not redirect its drawing.
    GLint prevFbo = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &prevFbo);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    // The multisampled branch does not look at depthTexture: depth there is a renderbuffer and
    // DepthTexture() stays 0.
    if (spec.samples > 0) {
        glGenRenderbuffers(1, &colorRb_);
        glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, spec.samples, GL_RGBA8, spec.width, spec.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
        if (spec.depth) {
            glGenRenderbuffers(1, &depthRb_);
            glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
            // Colour and depth need the same sample count, or the framebuffer is incomplete.
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, spec.samples, GL_DEPTH24_STENCIL8, spec.width,
                                             spec.height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
        }
    } else {
        glGenTextures(1, &colorTex_);
        glBindTexture(GL_TEXTURE_2D, colorTex_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, spec.width, spec.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The default minifying filter expects mipmaps; with only level 0 allocated, the texture
        // would be incomplete for sampling without this.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTex_, 0);
        if (spec.depth && spec.depthTexture) {
            glGenTextures(1, &depthTex_);
            glBindTexture(GL_TEXTURE_2D, depthTex_);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH24_STENCIL8, spec.width, spec.height, 0, GL_DEPTH_STENCIL,
                         GL_UNSIGNED_INT_24_8, nullptr);
            // Nearest filtering returns stored depths; blending neighbours across an edge would
            // give a depth that belongs to neither surface.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, depthTex_, 0);
        } else if (spec.depth) {
            glGenRenderbuffers(1, &depthRb_);
            glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, spec.width, spec.height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
        }
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(prevFbo));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // gen_ is already set, so Destroy() can free the partly built set of names before the
        // throw.
        Destroy();
        throw GraphicsError("framebuffer " + std::to_string(spec.width) + "x" + std::to_string(spec.height) +
                            " with " + std::to_string(spec.samples) + " samples is incomplete (status 0x" +
                            std::to_string(status) + ")");
    }
}

void GlFramebuffer::Destroy() {
    // Once the context that made them is gone, the same numbers may name another context's
    // objects, so they are just forgotten.
    if (GlContext::Owns(gen_)) {
        if (fbo_) glDeleteFramebuffers(1, &fbo_);
        if (colorTex_) glDeleteTextures(1, &colorTex_);
        if (depthTex_) glDeleteTextures(1, &depthTex_);
        if (colorRb_) glDeleteRenderbuffers(1, &colorRb_);
        if (depthRb_) glDeleteRenderbuffers(1, &depthRb_);
    }
    fbo_ = colorTex_ = depthTex_ = colorRb_ = depthRb_ = 0;
    gen_ = 0;
}

Image GlFramebuffer::ReadPixels() const {
    Image img;
    img.width = Width();
    img.height = Height();
    // Widening to size_t before multiplying keeps large sizes from overflowing int; a 2x3 image
    // takes 24 bytes.
    img.rgba.resize(static_cast<size_t>(img.width) * img.height * 4);
    GLint prevRead = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &prevRead);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    // Rows must be tightly packed to fit the buffer. With an alignment of 8, a row of 3 pixels (12
    // bytes) would be padded to 16 and overrun it.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(prevRead));
    img.FlipRows();  // GL rows start at the bottom
    return img;
}

}  // namespace Platform
