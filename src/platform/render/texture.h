#pragma once
// Anything a material or the UI can sample: an image texture or a render texture.
// GL convention: texture coordinate v = 0 is the bottom row of the picture.
#include <string>

namespace Platform {

class Texture {
public:
    virtual ~Texture() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Internal: the GL texture name to bind.
    virtual unsigned GlName() const = 0;
    // Internal: skip this many mip levels (the quality setting's texture limit).
    virtual void ApplyMipLimit(int /*levels*/) const {}

    std::string name;
};

}  // namespace Platform
