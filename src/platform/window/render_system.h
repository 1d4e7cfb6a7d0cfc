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

namespace Platform {

class Camera;
class GraphicsDevice;
class Mesh;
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

private:
    struct CachedMesh {
        std::weak_ptr<const MeshData> source;
        std::shared_ptr<Mesh> mesh;
    };

    void ApplySettings();
    void Collect(Scene& scene);
    void CollectObject(SceneObject& object);
    void DrawCamera(Camera& camera, bool runHooks);
    Mesh* GpuMesh(const std::shared_ptr<const MeshData>& data);
    std::shared_ptr<Texture> Resolve(const TextureRef& ref);

    GraphicsDevice& device_;
    std::string assetsDir_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<PaintListPainter> painter_;
    std::unordered_map<const MeshData*, CachedMesh> meshes_;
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
