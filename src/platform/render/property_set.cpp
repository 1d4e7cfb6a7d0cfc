#include "platform/render/property_set.h"

namespace Platform {

namespace {

template <typename V, typename T>
void Put(V& list, int id, T value) {
    for (auto& entry : list)
        if (entry.first == id) {
            entry.second = std::move(value);
            return;
        }
    list.emplace_back(id, std::move(value));
}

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

void PropertySet::Clear() {
    colors_.clear();
    floats_.clear();
    textures_.clear();
}

}  // namespace Platform
