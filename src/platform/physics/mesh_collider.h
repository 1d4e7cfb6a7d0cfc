#pragma once
// A static triangle mesh collider (streets, kerbs): the triangles of a named
// mesh, or of the object's own mesh renderer when none is named. On a moving
// body it collides as the box around its triangles.
#include <memory>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/render/mesh_data.h"

namespace Platform {

class MeshCollider : public Collider {
public:
    std::shared_ptr<const MeshData> sharedMesh;  // null: the object's MeshRenderer mesh

    // The mesh this collider uses (null when there is none).
    std::shared_ptr<const MeshData> ResolvedMesh() const;
    std::size_t TriangleCount() const;
};

}  // namespace Platform
