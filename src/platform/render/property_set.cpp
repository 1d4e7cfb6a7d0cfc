/*
 * Keeps property values in three small unsorted lists, one per kind, searched from the front by
 * id. The setters go through Put and the finders through Get, while SameValues and ValueHash treat
 * two sets as equal whatever order their entries were added in.
 */
#include "platform/render/property_set.h"

#include <cstdint>
#include <cstring>

namespace Platform {

namespace {

template <typename V, typename T>
void Put(V& list, int id, T value) {
    // Replacing in place keeps each id unique within its list, which SameValues depends on.
    for (auto& entry : list)
        if (entry.first == id) {
            entry.second = std::move(value);
            return;
        }
    list.emplace_back(id, std::move(value));
}

// The pointer leads into the list itself, so adding a new id of that kind or calling Clear can
// leave it dangling.
template <typename V>
auto Get(const V& list, int id) -> decltype(&list.front().second) {
    for (const auto& entry : list)
        if (entry.first == id) return &entry.second;
    return nullptr;
}

}  // namespace

void PropertySet::SetColor(int id, const glm::vec4& value) { Put(colors_, id, value); }
void PropertySet::SetFloat(int id, float value) { Put(floats_, id, value); }
void PropertySet::SetTexture(int id, std::shared_ptr<const Texture> texture) { Put(textures_, id, std::move(texture)); }

const glm::vec4* PropertySet::FindColor(int id) const { return Get(colors_, id); }
const float* PropertySet::FindFloat(int id) const { return Get(floats_, id); }
const std::shared_ptr<const Texture>* PropertySet::FindTexture(int id) const { return Get(textures_, id); }

bool PropertySet::SameValues(const PropertySet& o) const {
    if (colors_.size() != o.colors_.size() || floats_.size() != o.floats_.size() || textures_.size() != o.textures_.size())
        return false;
    // Sizes match and ids are unique, so checking one direction is enough.
    for (const auto& [id, v] : colors_)
        if (const glm::vec4* w = o.FindColor(id); !w || *w != v) return false;
    for (const auto& [id, v] : floats_)
        if (const float* w = o.FindFloat(id); !w || *w != v) return false;
    for (const auto& [id, v] : textures_)
        if (const auto* w = o.FindTexture(id); !w || w->get() != v.get()) return false;
    return true;
}

std::size_t PropertySet::ValueHash() const {
    // Order-free: a sum of one hash per entry.
    auto mix = [](std::size_t h) {
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdULL;
        h ^= h >> 33;
        return h;
    };
    auto bits = [](float f) {
        std::uint32_t u;
        std::memcpy(&u, &f, sizeof u);
        // -0.0 equals 0.0 in SameValues but has other bits, so both must hash as 0.
        return static_cast<std::size_t>(f == 0.0f ? 0u : u);
    };
    std::size_t h = 0;
    for (const auto& [id, v] : colors_)
        h += mix(static_cast<std::size_t>(id) * 31 + bits(v.x) * 7 + bits(v.y) * 13 + bits(v.z) * 17 + bits(v.w) * 19);
    // The added 1 and 2 separate the kinds: id 0 holding zero mixes 0 as a colour, 1 as a float
    // and 2 as a null texture.
    for (const auto& [id, v] : floats_) h += mix(static_cast<std::size_t>(id) * 37 + bits(v) * 41 + 1);
    for (const auto& [id, v] : textures_)
        h += mix(static_cast<std::size_t>(id) * 43 + reinterpret_cast<std::uintptr_t>(v.get()) + 2);
    return h;
}

void PropertySet::Clear() {
    colors_.clear();
    floats_.clear();
    textures_.clear();
}

}  // namespace Platform
