/*
 * Builds primitive shapes as triangle lists, joins and moves meshes, and checks that their arrays
 * fit together. The generators write positions, normals and uvs in step, then indices wound
 * counter-clockwise as seen from outside. Append keeps the arrays of the combined mesh aligned and
 * maintains the submesh ranges, where an empty list stands for one range over all indices.
 * Validate is the check to run before the arrays are used by index.
 */
#include "platform/render/mesh_data.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

constexpr float Pi = 3.14159265358979f;

// Adds a rectangle with its own four vertices, so neighbouring faces can have different normals.
// right x up must point along normal, or the front face ends up on the wrong side.
void AddQuad(MeshData& m, glm::vec3 origin, glm::vec3 right, glm::vec3 up, glm::vec3 normal) {
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    const glm::vec3 corners[4] = {origin, origin + right, origin + right + up, origin + up};
    const glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        m.positions.push_back(corners[i]);
        m.normals.push_back(normal);
        m.uvs.push_back(uv[i]);
    }
    // Two triangles share the diagonal from origin to the opposite corner. With base 4 they are 4,
    // 5, 6 and 4, 6, 7.
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A disc in the XZ plane at height y facing up or down.
void AddDisc(MeshData& m, float radius, float y, int segments, bool facingUp) {
    const auto centre = static_cast<std::uint32_t>(m.positions.size());
    const glm::vec3 n(0, facingUp ? 1.0f : -1.0f, 0);
    m.positions.push_back({0, y, 0});
    m.normals.push_back(n);
    m.uvs.push_back({0.5f, 0.5f});
    // The rim has segments + 1 vertices: the last repeats the first position, so the index loop
    // can use i + 1 without wrapping round.
    for (int i = 0; i <= segments; ++i) {
        const float a = 2.0f * Pi * i / segments;
        const float c = std::cos(a), s = std::sin(a);
        m.positions.push_back({c * radius, y, s * radius});
        m.normals.push_back(n);
        m.uvs.push_back({0.5f + 0.5f * c, 0.5f + 0.5f * s});
    }
    for (int i = 0; i < segments; ++i) {
        const std::uint32_t a = centre + 1 + i, b = centre + 2 + i;
        // Angle grows from +X towards +Z, which is clockwise seen from above.
        if (facingUp)
            m.indices.insert(m.indices.end(), {centre, b, a});
        else
            m.indices.insert(m.indices.end(), {centre, a, b});
    }
}

}  // namespace

MeshData MeshData::Box(const glm::vec3& size) {
    MeshData m;
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 X(size.x, 0, 0), Y(0, size.y, 0), Z(0, 0, size.z);
    // Each face starts at its lower left corner as seen from outside. Here X x Y = +Z, which
    // matches the normal; the other faces pick their edges by the same rule.
    AddQuad(m, {-h.x, -h.y, h.z}, X, Y, {0, 0, 1});     // +Z
    AddQuad(m, {h.x, -h.y, -h.z}, -X, Y, {0, 0, -1});   // -Z
    AddQuad(m, {h.x, -h.y, h.z}, -Z, Y, {1, 0, 0});     // +X
    AddQuad(m, {-h.x, -h.y, -h.z}, Z, Y, {-1, 0, 0});   // -X
    AddQuad(m, {-h.x, h.y, h.z}, X, -Z, {0, 1, 0});     // +Y
    AddQuad(m, {-h.x, -h.y, -h.z}, X, Z, {0, -1, 0});   // -Y
    return m;
}

MeshData MeshData::Plane(float width, float depth, int subdivisions) {
    MeshData m;
    // A count below 1 would leave no cells and divide by zero below. n = 2 gives 9 vertices and 8
    // triangles.
    const int n = std::max(1, subdivisions);
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x) {
            const float u = static_cast<float>(x) / n, v = static_cast<float>(z) / n;
            // v grows towards -Z, so the texture's upper edge lies on the far side when seen from
            // above with -Z ahead.
            m.positions.push_back({(u - 0.5f) * width, 0, (0.5f - v) * depth});
            m.normals.push_back({0, 1, 0});
            m.uvs.push_back({u, v});
        }
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            // a and b are neighbours in one row, c and d the vertices behind them in the next.
            // With n = 2, x = 1, z = 1: a = 4, b = 5, c = 7, d = 8.
            const std::uint32_t a = z * (n + 1) + x, b = a + 1, c = a + (n + 1), d = c + 1;
            m.indices.insert(m.indices.end(), {a, b, d, a, d, c});
        }
    return m;
}

MeshData MeshData::Sphere(float radius, int segments, int rings) {
    MeshData m;
    // Fewer than 3 segments or 2 rings would enclose no volume.
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    for (int r = 0; r <= rings; ++r) {
        const float phi = Pi * r / rings;  // 0 at the top
        // The column at s = segments has the same place as s = 0 but u = 1 instead of 0. Without
        // it the last strip would run the whole texture backwards.
        for (int s = 0; s <= segments; ++s) {
            const float theta = 2.0f * Pi * s / segments;
            // The minus on z turns theta counter-clockwise seen from above, so u grows to the
            // right for a viewer outside. The vector has length 1 and serves as the normal as
            // well.
            const glm::vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi), -std::sin(phi) * std::sin(theta));
            m.positions.push_back(n * radius);
            m.normals.push_back(n);
            m.uvs.push_back({static_cast<float>(s) / segments, 1.0f - static_cast<float>(r) / rings});
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t a = r * (segments + 1) + s, b = a + 1, c = a + (segments + 1), d = c + 1;
            // In the top ring a and b meet at the pole, in the bottom ring c and d do, so one of
            // the two triangles there has practically no area. The index pattern stays the same
            // for all rings.
            m.indices.insert(m.indices.end(), {a, c, d, a, d, b});
        }
    return m;
}

MeshData MeshData::Cylinder(float radius, float height, int segments) {
    MeshData m;
    segments = std::max(3, segments);
    const float h = height * 0.5f;
    for (int i = 0; i <= segments; ++i) {
        const float a = 2.0f * Pi * i / segments;
        const glm::vec3 n(std::cos(a), 0, std::sin(a));
        const float u = static_cast<float>(i) / segments;
        m.positions.push_back({n.x * radius, -h, n.z * radius});
        // Bottom and top vertices alternate: column i has its bottom at 2 * i and its top at 2 * i
        // + 1.
        m.positions.push_back({n.x * radius, h, n.z * radius});
        m.normals.insert(m.normals.end(), {n, n});
        m.uvs.insert(m.uvs.end(), {{u, 0}, {u, 1}});
    }
    for (int i = 0; i < segments; ++i) {
        const std::uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
        // The angle here runs from +X towards +Z, so the next column lies to the left seen from
        // outside. That is why the order differs from Sphere's.
        m.indices.insert(m.indices.end(), {a, b, d, a, d, c});
    }
    // The caps bring their own rim vertices because their normals point along Y, while the side's
    // point outwards.
    AddDisc(m, radius, h, segments, true);
    AddDisc(m, radius, -h, segments, false);
    return m;
}

MeshData MeshData::Cone(float radius, float height, int segments) {
    MeshData m;
    segments = std::max(3, segments);
    const float h = height * 0.5f;
    // The side climbs by height while it moves in by radius, so the normal (cos, radius / height,
    // sin) is at right angles to it: -radius + (radius / height) * height = 0. With radius 0.5 and
    // height 1 the y part is 0.5 before normalising.
    const float slope = radius / height;
    for (int i = 0; i <= segments; ++i) {
        const float a = 2.0f * Pi * i / segments;
        const glm::vec3 n = glm::normalize(glm::vec3(std::cos(a), slope, std::sin(a)));
        const float u = static_cast<float>(i) / segments;
        m.positions.push_back({std::cos(a) * radius, -h, std::sin(a) * radius});
        // The apex is repeated for each column, since its normal and u differ from one side to the
        // next.
        m.positions.push_back({0, h, 0});
        m.normals.insert(m.normals.end(), {n, n});
        m.uvs.insert(m.uvs.end(), {{u, 0}, {u, 1}});
    }
    for (int i = 0; i < segments; ++i) {
        const std::uint32_t a = 2 * i, apex = a + 1, c = a + 2;
        m.indices.insert(m.indices.end(), {a, apex, c});
    }
    AddDisc(m, radius, -h, segments, false);
    return m;
}

// Copies other's vertices behind the existing ones and shifts its indices to match. The whole of
// other goes into one index range: its own submesh split and its lods are not carried over.
void MeshData::Append(const MeshData& other, const glm::mat4& transform, bool asNewSubmesh) {
    const auto base = static_cast<std::uint32_t>(positions.size());
    // The inverse transpose keeps normals at right angles to their surface under uneven scaling,
    // where the plain matrix would tilt them. The transform therefore has to be invertible.
    const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(transform)));
    // Vertices that had no colour become white, so colours stay in step with positions. Appending
    // 4 coloured vertices to 8 plain ones gives 12 colours, the first 8 white.
    if (!other.colors.empty() && colors.size() < base) colors.resize(base, glm::vec4(1.0f));
    // Testing other as well covers an empty target, where the resize above adds nothing.
    const bool coloured = !colors.empty() || !other.colors.empty();
    for (size_t i = 0; i < other.positions.size(); ++i) {
        if (coloured) colors.push_back(i < other.colors.size() ? other.colors[i] : glm::vec4(1.0f));
        positions.push_back(glm::vec3(transform * glm::vec4(other.positions[i], 1.0f)));
        normals.push_back(i < other.normals.size() ? glm::normalize(normalMat * other.normals[i]) : glm::vec3(0, 1, 0));
        uvs.push_back(i < other.uvs.size() ? other.uvs[i] : glm::vec2(0));
    }
    // The existing indices were submesh 0 by implication. Once the list has an entry that no
    // longer holds, so their range is written down first: 36 old and 6 new indices give {0, 36}
    // and {36, 6}.
    if (asNewSubmesh && submeshes.empty() && !indices.empty())
        submeshes.push_back({0, static_cast<std::uint32_t>(indices.size())});
    const auto firstIndex = static_cast<std::uint32_t>(indices.size());
    for (std::uint32_t idx : other.indices) indices.push_back(base + idx);
    const auto added = static_cast<std::uint32_t>(indices.size()) - firstIndex;
    if (asNewSubmesh) {
        submeshes.push_back({firstIndex, added});
    } else if (!submeshes.empty()) {
        // Widening the last range works because the new indices directly follow it. With no
        // submeshes listed, the implied single range grows by itself.
        submeshes.back().indexCount += added;
    }
}

void MeshData::Transform(const glm::mat4& transform) {
    for (auto& lod : lods) {
        if (!lod.mesh) continue;
        // Levels are shared and const, so the level is copied and the copy moved; other meshes
        // that hold the same level keep theirs in place. The recursion takes care of levels nested
        // inside it.
        auto moved = std::make_shared<MeshData>(*lod.mesh);
        moved->Transform(transform);
        lod.mesh = std::move(moved);
    }
    const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (auto& p : positions) p = glm::vec3(transform * glm::vec4(p, 1.0f));
    for (auto& n : normals) n = glm::normalize(normalMat * n);
}

int MeshData::SubmeshCount() const { return submeshes.empty() ? 1 : static_cast<int>(submeshes.size()); }

// When no submeshes are listed the index is ignored and the full range returned. Otherwise an
// index out of range throws std::out_of_range.
SubMesh MeshData::Submesh(int index) const {
    if (submeshes.empty()) return {0, static_cast<std::uint32_t>(indices.size())};
    return submeshes.at(static_cast<size_t>(index));
}

Bounds MeshData::ComputeBounds() const {
    Bounds b;
    // An empty mesh gets the default box, a point at the origin. Below, the limits start from the
    // first vertex, because starting from zero would pull the origin into each box.
    if (positions.empty()) return b;
    // Plain comparisons, component by component: the batches of the still town take the bounds
    // of every piece, and glm's min and max are calls in a lightly optimised (sanitized) build.
    float lo[3] = {positions[0].x, positions[0].y, positions[0].z};
    float hi[3] = {lo[0], lo[1], lo[2]};
    for (const glm::vec3& p : positions) {
        for (int k = 0; k < 3; ++k) {
            const float v = p[k];
            if (v < lo[k]) lo[k] = v;
            if (v > hi[k]) hi[k] = v;
        }
    }
    b.min = glm::vec3(lo[0], lo[1], lo[2]);
    b.max = glm::vec3(hi[0], hi[1], hi[2]);
    return b;
}

// Returns the first problem found. Normals, uvs and colours may be missing altogether, but a
// partly filled array is rejected because readers index it by vertex.
std::string MeshData::Validate() const {
    if (positions.empty()) return "mesh has no vertices";
    if (!normals.empty() && normals.size() != positions.size())
        return "mesh has " + std::to_string(normals.size()) + " normals for " + std::to_string(positions.size()) +
               " vertices";
    if (!uvs.empty() && uvs.size() != positions.size())
        return "mesh has " + std::to_string(uvs.size()) + " uvs for " + std::to_string(positions.size()) + " vertices";
    if (!colors.empty() && colors.size() != positions.size())
        return "mesh has " + std::to_string(colors.size()) + " colours for " + std::to_string(positions.size()) +
               " vertices";
    if (indices.size() % 3 != 0) return "mesh index count " + std::to_string(indices.size()) + " is not a multiple of 3";
    // With 4 vertices the highest valid index is 3.
    for (size_t i = 0; i < indices.size(); ++i)
        if (indices[i] >= positions.size())
            return "mesh index " + std::to_string(i) + " refers to vertex " + std::to_string(indices[i]) + " of " +
                   std::to_string(positions.size());
    for (size_t i = 0; i < submeshes.size(); ++i) {
        const auto& s = submeshes[i];
        // Widened before adding, since the sum of two 32-bit values could wrap round and pass the
        // test where size_t is larger.
        if (static_cast<size_t>(s.firstIndex) + s.indexCount > indices.size())
            return "submesh " + std::to_string(i) + " runs past the end of the indices";
    }
    return {};
}

}  // namespace Platform
