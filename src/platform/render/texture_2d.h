#pragma once
// An image texture with optional mipmaps, uploaded from an Image or a file.
#include <memory>
#include <string>

#include "platform/render/image.h"
#include "platform/render/texture.h"

namespace Platform {

enum class TextureFilter { Nearest, Bilinear, Trilinear };
enum class TextureWrap { Repeat, Clamp };

struct TextureOptions {
    bool mipmaps = true;
    TextureFilter filter = TextureFilter::Trilinear;
    TextureWrap wrap = TextureWrap::Repeat;
};

class Texture2D : public Texture {
public:
    // The image's top row ends up at v = 1. Throws GraphicsError for an empty image or no device.
    explicit Texture2D(const Image& image, const TextureOptions& options = {}, std::string name = {});
    ~Texture2D() override;
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    // Throws GraphicsError naming the path when the file cannot be read.
    static std::shared_ptr<Texture2D> Load(const std::string& path, const TextureOptions& options = {});
    // One-colour texture (r, g, b, a in 0..255), e.g. the white default of materials.
    static std::shared_ptr<Texture2D> Solid(unsigned char r, unsigned char g, unsigned char b, unsigned char a);

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    int MipLevels() const { return levels_; }
    unsigned GlName() const override { return tex_; }
    void ApplyMipLimit(int levels) const override;

private:
    unsigned gen_ = 0;
    unsigned tex_ = 0;
    int width_ = 0, height_ = 0, levels_ = 1;
    mutable int appliedBase_ = 0;
};

}  // namespace Platform
