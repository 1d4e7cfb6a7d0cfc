#pragma once
// Geometry as scene data gives it: one primitive with its size and offset,
//   {"box": [2, 1, 4], "offset": [0, 0.5, 0], "rotation": [0, 45, 0], "material": 1}
//   {"cylinder": [radius, height]}  {"sphere": radius}  {"plane": [width, depth]}  {"cone": [radius, height]}
// or a list of such primitives composed into one mesh, each into the submesh of
// its "material" slot (default 0), or a mesh of a glTF model file under the
// asset folder, its primitives as submeshes 0, 1, 2...:
//   {"model": "models/hatchback.glb", "mesh": "Body"}
// Identical data shares one MeshData.
#include <memory>
#include <string>

#include "platform/render/mesh_data.h"

namespace Platform {

class DataNode;

struct MeshSource {
    std::shared_ptr<const MeshData> data;  // null: nothing to draw

    // Throws DataError naming the path and what is wrong.
    static MeshSource FromData(const DataNode& node);
};

}  // namespace Platform
