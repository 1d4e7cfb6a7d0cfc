/*
 * Gives access to a renderer's materials, shared or its own, and computes its world-space box.
 * Materials() swaps the shared materials for copies once; MaterialAt goes through it, so even a
 * read there makes the copies, while SharedMaterial leaves the list alone.
 */
#include "platform/render/components/mesh_renderer.h"

#include <algorithm>

namespace Platform {

Material* MeshRenderer::SharedMaterial(int index) const {
    if (index < 0 || index >= static_cast<int>(sharedMaterials.size())) return nullptr;
    return sharedMaterials[static_cast<size_t>(index)].get();
}

const std::vector<std::shared_ptr<Material>>& MeshRenderer::Materials() {
    if (!instanced_) {
        for (auto& m : sharedMaterials)
            if (m) m = std::make_shared<Material>(*m);
        instanced_ = true;
    }
    return sharedMaterials;
}

Material* MeshRenderer::MaterialAt(int index) {
    const auto& all = Materials();
    if (index < 0 || index >= static_cast<int>(all.size())) return nullptr;
    return all[static_cast<size_t>(index)].get();
}

// Takes all eight corners through the matrix, since rotation can make any of them the extreme: a
// 2x2x2 cube turned 45 degrees about y comes out about 2.83 wide.
Bounds MeshRenderer::WorldBounds() const {
    Bounds out;
    const Vec3 origin = transform().Position();
    out.min = out.max = origin;
    if (!mesh || mesh->positions.empty()) return out;
    const Bounds local = mesh->ComputeBounds();
    const Mat4 m = transform().LocalToWorld();
    bool first = true;
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner((i & 1) ? local.max.x : local.min.x, (i & 2) ? local.max.y : local.min.y,
                          (i & 4) ? local.max.z : local.min.z);
        const Vec3 w = Vec3(m * Vec4(corner, 1.0f));
        // Restarting from the first corner keeps the object's origin out of the box.
        if (first) out.min = out.max = w;
        out.min = glm::min(out.min, w);
        out.max = glm::max(out.max, w);
        first = false;
    }
    return out;
}

}  // namespace Platform
