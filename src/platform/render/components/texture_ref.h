#pragma once
// A texture a scene names (an image file or a render texture) that exists on
// the GPU only where something is drawn. Materials hold it like any texture;
// the drawing side fills in the real one when it is first sampled, so scene
// data loads and runs the same with or without a graphics device.
#include <functional>
#include <memory>
#include <string>

#include "platform/render/texture.h"

namespace Platform {

class TextureRef : public Texture {
public:
    enum class Kind { Image, RenderTarget };

    TextureRef(Kind kind, std::string name, int width, int height, int depthBits = 24);
    ~TextureRef() override;
    TextureRef(const TextureRef&) = delete;
    TextureRef& operator=(const TextureRef&) = delete;

    Kind GetKind() const { return kind_; }
    int Width() const override;
    int Height() const override;
    int DepthBits() const { return depthBits_; }
    bool IsPowerOfTwo() const;
    // Asks the drawing side for the GPU texture; 0 when there is none (headless) or
    // while this render target is itself being drawn into.
    unsigned GlName() const override;
    void ApplyMipLimit(int levels) const override;

    // The drawing side: makes the GPU texture of a reference.
    using Resolver = std::function<std::shared_ptr<Texture>(const TextureRef&)>;
    static void SetResolver(Resolver resolver);
    // The render target being drawn into now (never sampled meanwhile).
    static void SetDrawingInto(const TextureRef* target);

    // A new size: the GPU texture is made again at the next use.
    void Resize(int width, int height, int depthBits);
    // Drops the GPU texture (the device went away or the size changed).
    void ReleaseGpu() const { backing_.reset(); }
    const std::shared_ptr<Texture>& Backing() const;
    // Drops the GPU textures of every reference (before the device goes).
    static void ReleaseAllGpu();

private:
    Kind kind_;
    int width_, height_, depthBits_;
    mutable std::shared_ptr<Texture> backing_;
};

}  // namespace Platform
