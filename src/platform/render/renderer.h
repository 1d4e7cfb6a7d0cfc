#pragma once
// The forward renderer: draws a frame's RenderScene once per camera, into the
// screen or a render texture, with one directional light, ambient, fog, a
// gradient skybox, projectors, back-to-front transparency and image effects.
//
//   renderer.BeginFrame();
//   for (camera : cameras) renderer.Render(camera, scene);
//   painter.Begin(...); ...; painter.End();
//   device.Present();
#include <memory>
#include <vector>

#include "platform/render/render_camera.h"
#include "platform/render/render_scene.h"
#include "platform/render/render_stats.h"

namespace Platform {

class GraphicsDevice;
class GlProgram;
class PostProcessor;
class RenderTargetCache;
class Texture2D;
struct ForwardUniforms;

class Renderer {
public:
    // Builds the shader programs; throws GraphicsError if the driver rejects one.
    explicit Renderer(GraphicsDevice& device);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Starts a frame: zeroes the stats and recycles scratch buffers.
    void BeginFrame();
    void Render(const RenderCamera& camera, const RenderScene& scene);
    const RenderStats& Stats() const { return stats_; }

    // Global triangle-culling inversion (combined with each camera's own flag).
    void SetInvertCulling(bool invert) { invertCulling_ = invert; }
    bool InvertCulling() const { return invertCulling_; }
    // Mip levels skipped on material textures (quality "texture limit").
    void SetTextureLimit(int levels) { textureLimit_ = levels < 0 ? 0 : levels; }
    int TextureLimit() const { return textureLimit_; }
    // 0: the directional light is evaluated per vertex; 1 or more: per pixel.
    void SetPixelLightCount(int count) { pixelLights_ = count < 0 ? 0 : count; }
    int PixelLightCount() const { return pixelLights_; }
    // Nothing further than this from the camera is drawn (quality "draw distance"); 0: no limit.
    void SetDrawDistance(float metres) { drawDistance_ = metres > 0 ? metres : 0; }
    float DrawDistance() const { return drawDistance_; }

private:
    struct Visible;
    struct ResolvedProjector;

    void DrawSkybox(const RenderCamera& camera, const SceneLighting& lighting);
    void DrawItems(const RenderCamera& camera, const std::vector<Visible>& list, bool transparent);
    void BindMaterial(const Visible& v);

    GraphicsDevice& device_;
    std::unique_ptr<GlProgram> forward_;
    std::unique_ptr<GlProgram> skybox_;
    std::unique_ptr<ForwardUniforms> fu_;
    std::unique_ptr<PostProcessor> post_;
    std::unique_ptr<RenderTargetCache> targets_;
    std::shared_ptr<Texture2D> white_, black_;
    unsigned skyVao_ = 0;
    unsigned drawFbo_ = 0;  // framebuffer of the camera being drawn
    unsigned gen_ = 0;
    RenderStats stats_;
    bool invertCulling_ = false;
    int textureLimit_ = 0;
    int pixelLights_ = 1;
    float drawDistance_ = 0;
};

}  // namespace Platform
