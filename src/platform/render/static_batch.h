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

    // Merges the sources (in an order that keeps neighbours together) and uploads
    // the result. Throws GraphicsError when the GPU refuses it.
    explicit StaticBatch(const std::vector<Source>& sources);
    ~StaticBatch();
    StaticBatch(const StaticBatch&) = delete;
    StaticBatch& operator=(const StaticBatch&) = delete;

    const Mesh& GetMesh() const { return *mesh_; }
    std::vector<Member>& Members() { return members_; }
    const std::vector<Member>& Members() const { return members_; }
    // Member i came from sources[SourceOf(i)].
    int SourceOf(int member) const { return order_[static_cast<std::size_t>(member)]; }
    int MemberOf(int source) const { return memberOf_[static_cast<std::size_t>(source)]; }
    glm::vec3 Centre() const { return centre_; }
    float Radius() const { return radius_; }

private:
    std::shared_ptr<Mesh> mesh_;
    std::vector<Member> members_;
    std::vector<int> order_, memberOf_;
    glm::vec3 centre_{0.0f};
    float radius_ = 0;
};

}  // namespace Platform
