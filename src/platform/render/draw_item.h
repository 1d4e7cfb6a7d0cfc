#pragma once
// One submesh to draw with one material: what a mesh renderer hands the
// renderer each frame. Pointers are borrowed for the duration of the render.
#include <glm/glm.hpp>

namespace Platform {

class Mesh;
class Material;
class MaterialPropertyBlock;

struct DrawItem {
    const Mesh* mesh = nullptr;
    int submesh = 0;
    const Material* material = nullptr;
    const MaterialPropertyBlock* properties = nullptr;  // optional per-renderer overrides
    glm::mat4 model{1.0f};
    int layer = 0;  // 0..31, tested against a camera's culling mask
};

}  // namespace Platform
