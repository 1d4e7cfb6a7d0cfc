#pragma once
// Geometry uploaded to the GPU. Meshes are shared by handle (std::shared_ptr)
// between the renderers that draw them.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/mesh_data.h"

namespace Platform {

class Mesh {
public:
    // Throws GraphicsError saying what is wrong when the data is malformed.
    explicit Mesh(const MeshData& data, std::string name = {});
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    static std::shared_ptr<Mesh> Create(const MeshData& data, std::string name = {});

    const std::string& Name() const { return name_; }
    int VertexCount() const { return vertexCount_; }
    int IndexCount() const { return indexCount_; }
    int SubmeshCount() const { return static_cast<int>(submeshes_.size()); }
    SubMesh Submesh(int index) const { return submeshes_.at(static_cast<size_t>(index)); }
    const Bounds& LocalBounds() const { return bounds_; }

    // Internal: the vertex array object for drawing.
    unsigned Vao() const { return vao_; }

private:
    std::string name_;
    unsigned gen_ = 0;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    int vertexCount_ = 0;
    int indexCount_ = 0;
    std::vector<SubMesh> submeshes_;
    Bounds bounds_;
};

}  // namespace Platform
