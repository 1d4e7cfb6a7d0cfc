/*
 * Checks generated shapes, the joining of meshes and the validator on plain vertex and index
 * arrays. Validate returns an empty string for a well-formed mesh and otherwise a text that names
 * the problem. The shape and append tests call it first and then look at the geometry, while the
 * last test damages a box in one way at a time to see each message.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/mesh_data.h"

using Platform::MeshData;

namespace {

struct Shape {
    const char* name;
    MeshData mesh;
    glm::vec3 min, max;
};

// The shapes are centred on the origin, so the expected bounds are half the sizes: a box of 2, 4,
// 6 reaches 1, 2, 3. The segment counts of the round ones are multiples of four, so vertices fall
// exactly on both the x and z axes; otherwise the bounds would come out short of the radius.
std::vector<Shape> Shapes() {
    return {
        {"box", MeshData::Box({2, 4, 6}), {-1, -2, -3}, {1, 2, 3}},
        {"plane", MeshData::Plane(10, 4, 3), {-5, 0, -2}, {5, 0, 2}},
        {"sphere", MeshData::Sphere(0.5f, 16, 8), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"cylinder", MeshData::Cylinder(0.5f, 2, 12), {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {"cone", MeshData::Cone(0.5f, 1, 12), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    };
}

}  // namespace

TEST(MeshData, GeneratedShapesAreValidWithOutwardCounterClockwiseFaces) {
    for (const Shape& s : Shapes()) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(s.mesh.Validate(), "");
        const auto b = s.mesh.ComputeBounds();
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(b.min[a], s.min[a], 1e-4f);
            EXPECT_NEAR(b.max[a], s.max[a], 1e-4f);
        }
        for (const auto& n : s.mesh.normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
        // The winding's face normal agrees with the vertex normals: front faces are outward.
        const auto& p = s.mesh.positions;
        const auto& idx = s.mesh.indices;
        for (size_t t = 0; t < idx.size(); t += 3) {
            // The cross product points to the side from which the three corners run
            // counter-clockwise, so swapping two indices would reverse it.
            const glm::vec3 face = glm::cross(p[idx[t + 1]] - p[idx[t]], p[idx[t + 2]] - p[idx[t]]);
            if (glm::length(face) < 1e-7f) continue;  // degenerate sphere pole triangles
            // The sum is not normalised because only the sign of the dot product is used.
            const glm::vec3 n = s.mesh.normals[idx[t]] + s.mesh.normals[idx[t + 1]] + s.mesh.normals[idx[t + 2]];
            ASSERT_GT(glm::dot(face, n), 0.0f) << "triangle " << t / 3;
        }
    }
}

TEST(MeshData, AppendComposesTransformedPartsIntoSubmeshes) {
    MeshData car = MeshData::Box({2, 1, 4});
    const size_t bodyIndices = car.indices.size();
    // The turn about z lays the cylinder's axis along x. Centred at x = 1 with a length of 0.3, it
    // reaches 1 + 0.15 = 1.15, beyond the box's side at 1. The final true starts a new submesh.
    car.Append(MeshData::Cylinder(0.4f, 0.3f, 8),
               glm::translate(glm::mat4(1.0f), {1, -0.5f, 1.5f}) *
                   glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), {0, 0, 1}),
               true);
    EXPECT_EQ(car.Validate(), "");
    ASSERT_EQ(car.SubmeshCount(), 2);
    EXPECT_EQ(car.Submesh(0).indexCount, bodyIndices);
    EXPECT_EQ(car.Submesh(1).firstIndex, bodyIndices);
    EXPECT_EQ(car.Submesh(0).indexCount + car.Submesh(1).indexCount, car.indices.size());
    EXPECT_NEAR(car.ComputeBounds().max.x, 1.15f, 1e-4f);  // the wheel sticks out sideways

    car.Append(MeshData::Box(), glm::mat4(1.0f), false);  // merged into the last submesh
    EXPECT_EQ(car.SubmeshCount(), 2);
    EXPECT_EQ(car.Submesh(1).firstIndex + car.Submesh(1).indexCount, car.indices.size());

    // A part with baked colours: what came before turns white, what comes after too.
    MeshData shaded = MeshData::Box();
    shaded.colors.assign(shaded.positions.size(), glm::vec4(0.5f, 0.5f, 0.5f, 0.0f));
    // The vertex count before the append is also the index of the appended part's first vertex.
    const size_t before = car.positions.size();
    car.Append(shaded);
    car.Append(MeshData::Box());
    EXPECT_EQ(car.Validate(), "");
    // Colours are either absent or one per vertex, so once one part has them the whole mesh must
    // be filled.
    ASSERT_EQ(car.colors.size(), car.positions.size());
    EXPECT_EQ(car.colors[0], glm::vec4(1.0f));
    EXPECT_EQ(car.colors[before], glm::vec4(0.5f, 0.5f, 0.5f, 0.0f));
    EXPECT_EQ(car.colors.back(), glm::vec4(1.0f));
}

TEST(MeshData, ValidateNamesTheFault) {
    struct Case {
        const char* expect;
        void (*spoil)(MeshData&);
    };
    // Each entry breaks one rule. The submesh, for example, starts at index 30 and takes 12,
    // ending at 42, while a box's 12 triangles have 36 indices.
    const Case cases[] = {
        {"no vertices", [](MeshData& m) { m = MeshData{}; }},
        {"normals", [](MeshData& m) { m.normals.pop_back(); }},
        {"uvs", [](MeshData& m) { m.uvs.push_back({}); }},
        {"colours", [](MeshData& m) { m.colors.assign(3, glm::vec4(1.0f)); }},
        {"multiple of 3", [](MeshData& m) { m.indices.pop_back(); }},
        {"refers to vertex", [](MeshData& m) { m.indices[4] = 999; }},
        {"submesh 0", [](MeshData& m) { m.submeshes = {{30, 12}}; }},
    };
    for (const Case& c : cases) {
        MeshData m = MeshData::Box();
        c.spoil(m);
        EXPECT_NE(m.Validate().find(c.expect), std::string::npos) << c.expect << ": " << m.Validate();
    }
}
