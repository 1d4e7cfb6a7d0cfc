#pragma once
// Draws a frame of the running scene into the device's back buffer: every
// enabled camera by depth (before-render hooks of what it sees first), then
// the UI draw list, the scene-switch curtain and the ad network's screens.
// Meshes, textures and render targets are made on the GPU when first drawn.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/render_scene.h"
#include "platform/render/render_stats.h"
#include "platform/render/static_batch.h"

namespace Platform {

class Camera;
class GraphicsDevice;
class Component;
class Mesh;
class MeshRenderer;
class PaintListPainter;
class Renderer;
class Scene;
class SceneObject;
class Texture;
class TextureRef;
struct MeshData;
struct UiDrawList;

struct FrameStats {
    RenderStats scene;   // the 3D passes
    int uiCommands = 0;  // draw commands of the 2D layer
    // Pixels of the UI's own layer drawn again (a picture stretched over the screen takes the UI in a
    // layer, redrawn where it changed); 0 when nothing changed or the UI went straight onto the screen.
    double uiLayerPixels = 0;
    int DrawCalls() const { return scene.drawCalls + uiCommands; }
};

class RenderSystem {
public:
    // assetsDir: where textures/ and sprites/ are. Throws GraphicsError when the shaders fail.
    RenderSystem(GraphicsDevice& device, std::string assetsDir);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // The whole frame; ui may be null (no 2D layer but the curtain and the ads).
    void DrawFrame(const UiDrawList* ui);
    const FrameStats& Stats() const { return stats_; }
    Renderer& GetRenderer() { return *renderer_; }

    // Merged still meshes now drawn, and how many pieces they hold (for benchmarks and tests).
    int BatchCount() const { return static_cast<int>(batches_.size()); }
    int BatchedPieces() const;
    // Whether this renderer's mesh is drawn as part of a merged batch this frame.
    bool IsMerged(const MeshRenderer& renderer) const;
    // Both on in the game; off to compare the picture with every piece drawn on
    // its own at its finest level.
    void SetMerging(bool on);
    void SetLevelsOfDetail(bool on) { levelsOfDetail_ = on; }

private:
    struct CachedMesh {
        std::weak_ptr<const MeshData> source;
        std::shared_ptr<Mesh> mesh;
        std::vector<std::shared_ptr<Mesh>> lodMeshes;
        std::vector<DrawLod> lods;
    };
    // What the drawing side remembers of a mesh renderer between frames: whether
    // it stood still (then it joins a merged batch) and where its pieces went.
    struct Record {
        std::weak_ptr<Component*> alive;
        MeshRenderer* renderer = nullptr;
        glm::mat4 world{1.0f};
        const MeshData* mesh = nullptr;
        std::vector<const Material*> materials;
        std::vector<unsigned> revisions;
        int layer = 0;
        int stillFrames = 0;
        bool batched = false;
        std::vector<std::pair<int, int>> members;  // (group, member) per batched submesh
    };
    struct Batch {                           // one group of the merged mesh
        std::shared_ptr<Material> material;  // a copy of the members' common look
        int layer = 0;
    };

    void ApplySettings();
    void Collect(Scene& scene, bool track = false);
    void CollectObject(SceneObject& object, const glm::mat4& parentWorld, bool track);
    void DrawCamera(Camera& camera, bool runHooks);
    CachedMesh* GpuMesh(const std::shared_ptr<const MeshData>& data);
    // Whether a camera with this view and projection may see any of the object's meshes (one without
    // meshes counts as seen): only then do its before-render hooks run (a mirror off screen draws nothing).
    bool InView(SceneObject& object, const glm::mat4& viewProj);
    std::shared_ptr<Texture> Resolve(const TextureRef& ref);
    Record& RecordOf(MeshRenderer& r);
    bool Unchanged(const Record& rec, const MeshRenderer& r, const glm::mat4& world, int layer) const;
    bool CanBatch(const MeshRenderer& r) const;
    void Evict(Record& rec);
    void RebuildBatches();

    GraphicsDevice& device_;
    std::string assetsDir_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<PaintListPainter> painter_;
    std::unordered_map<const MeshData*, CachedMesh> meshes_;
    std::vector<Record> records_;
    std::vector<int> freeRecords_;
    std::unique_ptr<StaticBatch> merged_;
    std::vector<Batch> batches_;
    const Scene* batchedScene_ = nullptr;
    bool rebuildWanted_ = false;
    bool merging_ = true;
    bool levelsOfDetail_ = true;
    int lastRebuild_ = -1000;
    unsigned id_ = 0;
    RenderScene scene_;
    std::vector<SceneObject*> drawnObjects_;  // parallel to scene_.items: whose hooks a camera calls
    std::vector<Camera*> cameras_;
    Material skybox_{ShaderKind::SkyboxGradient};
    FrameStats stats_;
    unsigned appliedResolutionRequests_ = 0;
    int depth_ = 0;  // nested on-demand camera renders
    int frame_ = 0;
};

}  // namespace Platform
