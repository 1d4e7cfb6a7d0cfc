#pragma once
// Geometry on the CPU: positions, normals, uvs and triangle indices split into
// submeshes (one per material slot). Generators build the primitive shapes,
// centred on the origin with Y up, front faces counter-clockwise; Append lets a
// template compose several of them into one mesh.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace Platform {

struct SubMesh {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 Center() const { return (min + max) * 0.5f; }
    glm::vec3 Extents() const { return (max - min) * 0.5f; }
};

struct MeshData;

// A coarser version of a mesh (a level of detail), drawn instead of it when the
// mesh's bounding sphere covers less than screenSize of the screen's height.
struct MeshLod {
    std::shared_ptr<const MeshData> mesh;
    float screenSize = 0;
};

struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    // Vertex colours, empty for white. The generators bake ambient occlusion into them: a grey
    // darkens the sky's light on that vertex fully and the sun's by half; the alpha says how much
    // the renderer's own darkening towards the street still applies (0 where occlusion is baked).
    std::vector<glm::vec4> colors;
    std::vector<std::uint32_t> indices;
    std::vector<SubMesh> submeshes;  // empty: all indices form submesh 0
    // Coarser levels, finest first, each with the same submeshes; Transform moves them too.
    std::vector<MeshLod> lods;

    static MeshData Box(const glm::vec3& size = glm::vec3(1.0f));
    static MeshData Plane(float width = 10.0f, float depth = 10.0f, int subdivisions = 1);  // in XZ, facing +Y
    static MeshData Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    static MeshData Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);  // along Y
    static MeshData Cone(float radius = 0.5f, float height = 1.0f, int segments = 24);      // apex at +Y

    // Adds other's geometry moved by transform; as its own submesh or merged into the last one.
    void Append(const MeshData& other, const glm::mat4& transform = glm::mat4(1.0f), bool asNewSubmesh = false);
    void Transform(const glm::mat4& transform);

    int SubmeshCount() const;
    SubMesh Submesh(int index) const;
    Bounds ComputeBounds() const;
    // Empty when the data is consistent, otherwise what is wrong with it.
    std::string Validate() const;
};

}  // namespace Platform
