/*
 * Bakes groups of placed submeshes into one world-space mesh and notes which index range belongs
 * to which member at which level. The constructor does the work in a fixed order: it bounds and
 * sorts a group's sources, appends their geometry level by level, then encloses the group in a
 * sphere. All groups append to the same buffers, so ranges index the shared mesh and not a mesh
 * per group. The upload comes last, once the buffers are complete.
 */
#include "platform/render/static_batch.h"

#include <algorithm>
#include <cmath>

#include "platform/render/mesh.h"

namespace Platform {
namespace {

// Interleaves the bits of two 16-bit cell numbers: neighbours on the ground get near codes.
std::uint32_t Morton(std::uint32_t x, std::uint32_t z) {
    // Moves bit i of the number to bit 2i by halving the block size at each step, leaving the odd
    // bits free for the other axis. For x = 3 and z = 1 the spreads are 5 and 1, and the code is 5
    // | 2 = 7.
    auto spread = [](std::uint32_t v) {
        v &= 0xffff;
        v = (v | (v << 8)) & 0x00ff00ff;
        v = (v | (v << 4)) & 0x0f0f0f0f;
        v = (v | (v << 2)) & 0x33333333;
        v = (v | (v << 1)) & 0x55555555;
        return v;
    };
    return spread(x) | (spread(z) << 1);
}

// Level 0 is the mesh itself and level i is lods[i - 1], so level must stay below the member's
// level count. The pointer is borrowed from the source mesh.
const MeshData* Level(const MeshData& mesh, int level) {
    return level == 0 ? &mesh : mesh.lods[static_cast<std::size_t>(level - 1)].mesh.get();
}

// Appends one submesh moved by model into out; returns its index range.
BatchRange AppendMoved(MeshData& out, const MeshData& in, int submesh, const glm::mat4& model, const glm::mat3& normalMat) {
    // The same submesh number is used at every level, so a coarser mesh needs the submeshes of the
    // finest one.
    const SubMesh sm = in.Submesh(submesh);
    BatchRange r;
    r.first = static_cast<std::uint32_t>(out.indices.size());
    r.count = sm.indexCount;
    // Only the vertices this submesh uses, each once.
    std::vector<std::uint32_t> remap(in.positions.size(), UINT32_MAX);
    for (std::uint32_t k = 0; k < sm.indexCount; ++k) {
        const std::uint32_t i = in.indices[sm.firstIndex + k];
        // UINT32_MAX marks a vertex not copied yet. Its new index is the output size before the
        // push, which already counts the vertices of earlier members.
        if (remap[i] == UINT32_MAX) {
            remap[i] = static_cast<std::uint32_t>(out.positions.size());
            out.positions.push_back(glm::vec3(model * glm::vec4(in.positions[i], 1.0f)));
            const glm::vec3 n = in.normals.empty() ? glm::vec3(0, 1, 0) : in.normals[i];
            const glm::vec3 w = normalMat * n;
            const float len = glm::length(w);
            // Scaling changes the length of a normal, so it is made unit length again; one that
            // shrinks to almost nothing points up instead of being divided by zero.
            out.normals.push_back(len > 1e-12f ? w / len : glm::vec3(0, 1, 0));
            out.uvs.push_back(in.uvs.empty() ? glm::vec2(0) : in.uvs[i]);
            out.colors.push_back(in.colors.empty() ? glm::vec4(1.0f) : in.colors[i]);
        }
        out.indices.push_back(remap[i]);
    }
    return r;
}

}  // namespace

StaticBatch::StaticBatch(const std::vector<std::vector<Source>>& groups) {
    MeshData merged;
    groups_.resize(groups.size());
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const std::vector<Source>& sources = groups[g];
        Group& group = groups_[g];
        const std::size_t n = sources.size();
        std::vector<Member> members(n);
        std::vector<int> order(n);
        group.memberOf.resize(n);
        std::vector<std::uint32_t> code(n);
        int maxLevels = 1;
        for (std::size_t i = 0; i < n; ++i) {
            const Source& s = sources[i];
            const Bounds b = s.mesh->ComputeBounds();
            const glm::vec3 c = glm::vec3(s.model * glm::vec4(b.Center(), 1.0f));
            // For a rotation with scale, the longest axis column is the largest stretch: a scale
            // of (1, 2, 1) doubles the bounding radius.
            const float scale = std::max({glm::length(glm::vec3(s.model[0])), glm::length(glm::vec3(s.model[1])),
                                          glm::length(glm::vec3(s.model[2]))});
            Member& m = members[i];
            m.centre = c;
            m.radius = glm::length(b.Extents()) * scale;
            // Levels beyond MaxLevels are dropped, as range and screenSize are fixed arrays of
            // that length.
            m.levels = std::min(MaxLevels, 1 + static_cast<int>(s.mesh->lods.size()));
            for (int l = 1; l < m.levels; ++l) m.screenSize[l] = s.mesh->lods[static_cast<std::size_t>(l - 1)].screenSize;
            m.own = s.own;
            m.submesh = s.submesh;
            m.model = s.model;
            maxLevels = std::max(maxLevels, m.levels);
            const auto cell = [](float v) {
                // Cells are 8 units wide and shifted by 32768 so that negative positions fit in 16
                // bits: 20 gives 32770 and -1 gives 32767. Positions far outside are clamped to
                // the border cells.
                return static_cast<std::uint32_t>(std::clamp(std::floor(v / 8.0f) + 32768.0f, 0.0f, 65535.0f));
            };
            code[i] = Morton(cell(c.x), cell(c.z));
            order[i] = static_cast<int>(i);
        }
        // Stable, so members in the same cell keep their source order.
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return code[static_cast<std::size_t>(a)] < code[static_cast<std::size_t>(b)]; });
        group.members.resize(n);
        for (std::size_t k = 0; k < n; ++k) {
            group.members[k] = members[static_cast<std::size_t>(order[k])];
            // The inverse of order: with order {2, 0, 1}, source 2 becomes member 0, so
            // memberOf[2] = 0.
            group.memberOf[static_cast<std::size_t>(order[k])] = static_cast<int>(k);
        }
        // Level by level, so members seen at the same level lie side by side and
        // their ranges join into one.
        for (int level = 0; level < maxLevels; ++level) {
            for (std::size_t k = 0; k < n; ++k) {
                Member& m = group.members[k];
                const Source& s = sources[static_cast<std::size_t>(order[k])];
                if (level >= m.levels) continue;
                // The range keeps its count of 0 here, which tells users of the batch to draw own
                // instead. Without own, the finest level is merged too.
                if (level == 0 && m.levels > 1 && m.own) continue;  // drawn alone up close
                // The inverse transpose keeps normals perpendicular to surfaces under uneven
                // scale.
                const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(s.model)));
                m.range[level] = AppendMoved(merged, *Level(*s.mesh, level), s.submesh, s.model, normalMat);
            }
        }
        glm::vec3 lo(1e30f), hi(-1e30f);
        for (const Member& m : group.members) {
            lo = glm::min(lo, m.centre - glm::vec3(m.radius));
            hi = glm::max(hi, m.centre + glm::vec3(m.radius));
        }
        if (n == 0) lo = hi = glm::vec3(0.0f);
        group.centre = (lo + hi) * 0.5f;
        // Half the diagonal of the box around the member spheres, so it encloses them but is not
        // tight: a single member of radius 1 gives about 1.73.
        group.radius = glm::length(hi - lo) * 0.5f;
    }
    if (merged.indices.empty()) {  // nothing but finest levels: keep a valid mesh that draws nothing
        merged.positions.assign(3, glm::vec3(0.0f));
        merged.normals.assign(3, glm::vec3(0, 1, 0));
        merged.uvs.assign(3, glm::vec2(0.0f));
        merged.colors.clear();
        merged.indices = {0, 0, 0};
    }
    mesh_ = Mesh::Create(merged, "static batch");
}

int StaticBatch::MemberCount() const {
    int n = 0;
    for (const Group& g : groups_) n += static_cast<int>(g.members.size());
    return n;
}

StaticBatch::~StaticBatch() = default;

}  // namespace Platform
