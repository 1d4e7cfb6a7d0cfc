/*
 * Lets a texture be named before it exists on the GPU: GlName() goes through Backing(), which asks
 * the resolver and keeps what it returns until that is dropped. Sizes come from the backing
 * texture when there is one, else from the declared values. Objects enter a live set when built
 * and leave it when destroyed, which is how ReleaseAllGpu() reaches them.
 */
#include "platform/render/components/texture_ref.h"

#include <unordered_set>

namespace Platform {
namespace {
TextureRef::Resolver& ResolverSlot() {
    static TextureRef::Resolver r;
    return r;
}
const TextureRef* g_drawingInto = nullptr;
std::unordered_set<const TextureRef*>& Live() {
    static auto* live = new std::unordered_set<const TextureRef*>;  // outlives static references
    return *live;
}
}  // namespace

TextureRef::TextureRef(Kind kind, std::string textureName, int width, int height, int depthBits)
    : kind_(kind), width_(width), height_(height), depthBits_(depthBits) {
    name = std::move(textureName);
    Live().insert(this);
}

TextureRef::~TextureRef() { Live().erase(this); }

void TextureRef::ReleaseAllGpu() {
    for (const TextureRef* r : Live()) r->ReleaseGpu();
}

int TextureRef::Width() const { return backing_ ? backing_->Width() : width_; }
int TextureRef::Height() const { return backing_ ? backing_->Height() : height_; }
bool TextureRef::IsPowerOfTwo() const {
    // A power of two has one bit set: 64 & 63 is 0, while 96 & 95 is 64.
    const auto pow2 = [](int v) { return v > 0 && (v & (v - 1)) == 0; };
    return pow2(Width()) && pow2(Height());
}

const std::shared_ptr<Texture>& TextureRef::Backing() const {
    // A null result is not remembered, so the resolver is asked again at the next use.
    if (!backing_ && ResolverSlot()) backing_ = ResolverSlot()(*this);
    return backing_;
}

unsigned TextureRef::GlName() const {
    if (g_drawingInto == this) return 0;
    const auto& b = Backing();
    return b ? b->GlName() : 0;
}

void TextureRef::ApplyMipLimit(int levels) const {
    if (backing_) backing_->ApplyMipLimit(levels);
}

void TextureRef::Resize(int width, int height, int depthBits) {
    width_ = width;
    height_ = height;
    depthBits_ = depthBits;
    backing_.reset();
}

void TextureRef::SetResolver(Resolver resolver) { ResolverSlot() = std::move(resolver); }
void TextureRef::SetDrawingInto(const TextureRef* target) { g_drawingInto = target; }

}  // namespace Platform
