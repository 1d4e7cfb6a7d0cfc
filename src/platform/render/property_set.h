#pragma once
// Named values (colours/vectors, floats, textures) keyed by property id: the
// storage shared by materials and material property blocks.
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/texture.h"

namespace Platform {

class PropertySet {
public:
    void SetColor(int id, const glm::vec4& value);
    void SetFloat(int id, float value);
    void SetTexture(int id, std::shared_ptr<const Texture> texture);

    const glm::vec4* FindColor(int id) const;
    const float* FindFloat(int id) const;
    // Null when unset; a set null texture is returned as the stored null pointer's address.
    const std::shared_ptr<const Texture>* FindTexture(int id) const;

    bool Empty() const { return colors_.empty() && floats_.empty() && textures_.empty(); }
    // The same ids with the same values (textures by identity), in any order.
    bool SameValues(const PropertySet& other) const;
    // Equal for sets with the same values.
    std::size_t ValueHash() const;
    void Clear();

private:
    std::vector<std::pair<int, glm::vec4>> colors_;
    std::vector<std::pair<int, float>> floats_;
    std::vector<std::pair<int, std::shared_ptr<const Texture>>> textures_;
};

}  // namespace Platform
