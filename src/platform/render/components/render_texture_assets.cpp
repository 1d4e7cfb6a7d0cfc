/*
 * Keeps the process-wide table of render textures by name. Create makes an entry or resizes the
 * existing one, so whoever already holds the reference sees the new size.
 */
#include "platform/render/components/render_texture_assets.h"

#include <map>
#include <stdexcept>

namespace Platform {
namespace {
// A function-local static is built on first use, so callers need not care about initialisation
// order between source files.
std::map<std::string, std::shared_ptr<TextureRef>, std::less<>>& Table() {
    static std::map<std::string, std::shared_ptr<TextureRef>, std::less<>> t;
    return t;
}
}  // namespace

std::shared_ptr<TextureRef> RenderTextureAssets::Create(const std::string& name, int width, int height,
                                                        int depthBits) {
    // Checked before the table is touched, so a bad size leaves an existing texture as it was.
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("render texture '" + name + "' needs a positive size, not " +
                                    std::to_string(width) + "x" + std::to_string(height));
    auto& t = Table();
    if (auto it = t.find(name); it != t.end()) {
        const auto& old = it->second;
        if (old->Width() != width || old->Height() != height || old->DepthBits() != depthBits)
            old->Resize(width, height, depthBits);
        return old;
    }
    auto ref = std::make_shared<TextureRef>(TextureRef::Kind::RenderTarget, name, width, height, depthBits);
    t[name] = ref;
    return ref;
}

std::shared_ptr<TextureRef> RenderTextureAssets::Find(std::string_view name) {
    auto& t = Table();
    auto it = t.find(name);
    return it == t.end() ? nullptr : it->second;
}

// Drops only the table's reference; other holders keep theirs, and a later Create under the name
// makes a separate object.
void RenderTextureAssets::Remove(std::string_view name) {
    auto& t = Table();
    if (auto it = t.find(name); it != t.end()) t.erase(it);
}

std::vector<std::shared_ptr<TextureRef>> RenderTextureAssets::All() {
    std::vector<std::shared_ptr<TextureRef>> out;
    for (auto& [n, r] : Table()) out.push_back(r);
    return out;
}

void RenderTextureAssets::Clear() { Table().clear(); }

}  // namespace Platform
