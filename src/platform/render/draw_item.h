#pragma once
// One submesh to draw with one material: what a mesh renderer hands the
// renderer each frame. Pointers are borrowed for the duration of the render.
#include <glm/glm.hpp>

namespace Platform {

class Mesh;
class Material;
class MaterialPropertyBlock;
class StaticBatch;

// A coarser mesh with the same submeshes, drawn when the item covers less than
// screenSize of the screen's height.
struct DrawLod {
    const Mesh* mesh = nullptr;
    float screenSize = 0;
};

struct DrawItem {
    const Mesh* mesh = nullptr;
    int submesh = 0;
    const Material* material = nullptr;
    const MaterialPropertyBlock* properties = nullptr;  // optional per-renderer overrides
    glm::mat4 model{1.0f};
    int layer = 0;  // 0..31, tested against a camera's culling mask
    const DrawLod* lods = nullptr;  // coarser levels, finest first
    int lodCount = 0;
    // Merged still meshes: mesh is the batch's, model the identity, and the
    // renderer culls and picks levels member by member.
    StaticBatch* batch = nullptr;
    int batchGroup = 0;  // the group of the batch drawn with this item's material
};

}  // namespace Platform
