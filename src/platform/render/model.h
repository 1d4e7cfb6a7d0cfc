#pragma once
// Meshes from glTF 2.0 files (.gltf with its buffers, or binary .glb). A file
// is read once and kept; each named mesh becomes one MeshData whose submeshes
// are the mesh's primitives in file order, so scene data pairs them with
// material slots 0, 1, 2...
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/render/mesh_data.h"

namespace Platform {

class ModelError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Model {
public:
    // The mesh called meshName (a mesh's own name, else the name of the node that
    // carries it). Throws ModelError saying what is wrong. Thread-safe.
    static std::shared_ptr<const MeshData> LoadMesh(const std::string& file, const std::string& meshName);
    // Every mesh name of the file, in file order.
    static std::vector<std::string> MeshNames(const std::string& file);
    static void ClearCache();
};

}  // namespace Platform
