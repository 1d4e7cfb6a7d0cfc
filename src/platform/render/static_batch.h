#pragma once
// Meshes that stand still, merged into one mesh per look (material), moved
// into world space, so a town of a thousand pieces draws in a few calls.
//
// Each piece stays a member with its own bounding sphere and its own index
// ranges, one per level of detail; the renderer culls the members and picks
// their levels per camera, then draws what is left with one multi-draw call.
// A member whose mesh has coarser levels keeps its finest level out of the
// merged mesh (it is drawn on its own, up close), so only the cheap levels of
// the parked cars are copied.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/mesh_data.h"

namespace Platform {

class Mesh;

struct BatchRange {
    std::uint32_t first = 0;  // first index
    std::uint32_t count = 0;  // 0: this level is not in the merged mesh
};

class StaticBatch {
public:
    static constexpr int MaxLevels = 4;

    // One submesh of one placed mesh.
    struct Source {
        const MeshData* mesh = nullptr;  // the finest level; its lods give the others
        int submesh = 0;
        glm::mat4 model{1.0f};
        const Mesh* own = nullptr;  // the finest level on the GPU, drawn alone when it is not merged
    };

    struct Member {
        glm::vec3 centre{0.0f};
        float radius = 0;
        int levels = 1;
        BatchRange range[MaxLevels];
        float screenSize[MaxLevels] = {};  // level i (i >= 1) is drawn below this share of the screen's height
        const Mesh* own = nullptr;
        int submesh = 0;
        glm::mat4 model{1.0f};
        bool present = true;  // drawn this frame: the owner clears it when the piece is hidden or moved
    };

    // Merges each group's sources (in an order that keeps neighbours together)
    // into one mesh, group after group, and uploads it. Throws GraphicsError when
    // the GPU refuses it. Every group draws with one look; a pass that needs no
    // look (the sun's shadow map) can draw the ranges of all groups in one call.
    explicit StaticBatch(const std::vector<std::vector<Source>>& groups);
    ~StaticBatch();
    StaticBatch(const StaticBatch&) = delete;
    StaticBatch& operator=(const StaticBatch&) = delete;

    const Mesh& GetMesh() const { return *mesh_; }
    int GroupCount() const { return static_cast<int>(groups_.size()); }
    std::vector<Member>& Members(int group) { return groups_[static_cast<std::size_t>(group)].members; }
    const std::vector<Member>& Members(int group) const { return groups_[static_cast<std::size_t>(group)].members; }
    int MemberCount() const;
    // Source i of a group became this member of it.
    int MemberOf(int group, int source) const { return groups_[static_cast<std::size_t>(group)].memberOf[static_cast<std::size_t>(source)]; }
    glm::vec3 Centre(int group) const { return groups_[static_cast<std::size_t>(group)].centre; }
    float Radius(int group) const { return groups_[static_cast<std::size_t>(group)].radius; }

private:
    struct Group {
        std::vector<Member> members;
        std::vector<int> memberOf;
        glm::vec3 centre{0.0f};
        float radius = 0;
    };
    std::shared_ptr<Mesh> mesh_;
    std::vector<Group> groups_;
};

}  // namespace Platform
