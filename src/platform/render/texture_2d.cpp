/*
 * Uploads an RGBA image as a GL texture and owns the GL name until destruction. The constructor
 * checks its input, flips the rows, uploads, builds mipmaps if wanted and sets the sampling state;
 * Load and Solid only prepare its arguments. The context generation stored at creation decides
 * whether the destructor may still delete the name.
 */
#include "platform/render/texture_2d.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/render/gl_context.h"
#include "platform/render/graphics_error.h"

namespace Platform {

Texture2D::Texture2D(const Image& image, const TextureOptions& options, std::string textureName) {
    name = std::move(textureName);
    // Both checks come before glGenTextures, because a throwing constructor runs no destructor and
    // a generated name would leak.
    if (image.Empty() || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4)
        throw GraphicsError("cannot make texture '" + name + "': the image is empty or malformed");
    if (!GlContext::Alive()) throw GraphicsError("cannot make texture '" + name + "': no graphics device");
    gen_ = GlContext::Generation();
    width_ = image.width;
    height_ = image.height;
    Image flipped = image;
    flipped.FlipRows();
    glGenTextures(1, &tex_);
    glBindTexture(GL_TEXTURE_2D, tex_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.rgba.data());
    const bool mips = options.mipmaps && options.filter != TextureFilter::Nearest;
    if (mips) {
        glGenerateMipmap(GL_TEXTURE_2D);
        // Halving the longer side down to 1 gives the level count: 256 x 64 has 1 + 8 = 9 levels.
        levels_ = 1 + static_cast<int>(std::floor(std::log2(std::max(width_, height_))));
    }
    const GLint mag = options.filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    GLint min = mag;
    // A mipmap filter is set only when the levels exist; otherwise GL treats the texture as
    // incomplete and it does not sample properly.
    if (mips) min = options.filter == TextureFilter::Trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    const GLint wrap = options.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glBindTexture(GL_TEXTURE_2D, 0);
}

Texture2D::~Texture2D() {
    // After the context is gone or replaced, the same number could name another texture, so
    // nothing is deleted then.
    if (GlContext::Owns(gen_)) glDeleteTextures(1, &tex_);
}

std::shared_ptr<Texture2D> Texture2D::Load(const std::string& path, const TextureOptions& options) {
    return std::make_shared<Texture2D>(Image::LoadFile(path), options, path);
}

std::shared_ptr<Texture2D> Texture2D::Solid(unsigned char r, unsigned char g, unsigned char b, unsigned char a) {
    Image img;
    img.width = img.height = 1;
    img.rgba = {r, g, b, a};
    TextureOptions o;
    o.mipmaps = false;
    o.filter = TextureFilter::Bilinear;
    return std::make_shared<Texture2D>(img, o, "solid");
}

// Raises the base level so sampling starts at a smaller picture. The clamp keeps at least the last
// level: a limit of 2 has no effect on a texture with one level.
void Texture2D::ApplyMipLimit(int levels) const {
    // The caller has this texture bound.
    const int base = std::clamp(levels, 0, levels_ - 1);
    // The applied value is remembered to spare a GL call on repeated binds with the same limit.
    if (base == appliedBase_) return;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, base);
    appliedBase_ = base;
}

}  // namespace Platform
