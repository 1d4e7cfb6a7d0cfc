#pragma once
// Draws a mesh with one material per submesh. The mesh and materials come from
// scene data (see mesh_source.h and material_source.h) or from code; a
// property block overrides material values for this renderer alone.
#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/render/material.h"
#include "platform/render/material_property_block.h"
#include "platform/render/mesh_data.h"

namespace Platform {

class MeshRenderer : public Component {
public:
    std::shared_ptr<const MeshData> mesh;
    // One per submesh; a submesh past the end uses the last one.
    std::vector<std::shared_ptr<Material>> sharedMaterials;

    Material* SharedMaterial(int index = 0) const;
    // This renderer's own copies of its materials, made on first use (they then
    // replace the shared ones), so changing them leaves other renderers alone.
    const std::vector<std::shared_ptr<Material>>& Materials();
    Material* MaterialAt(int index);

    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
    const MaterialPropertyBlock& PropertyBlock() const { return block_; }

    // World-space box around the mesh (empty at the origin without a mesh).
    Bounds WorldBounds() const;

    // The drawing side's bookkeeping for this renderer (which of its records is
    // this one's); not scene data.
    int drawRecord = -1;
    unsigned drawRecordOwner = 0;

private:
    MaterialPropertyBlock block_;
    bool instanced_ = false;
};

}  // namespace Platform
