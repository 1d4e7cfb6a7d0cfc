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
class Mesh;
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
    // Sun shadows from a map of resolution x resolution texels over a box around what the screen
    // camera looks at, sampled with taps (1, 4 or 9) comparisons; resolution 0: no shadow map.
    void SetShadows(int resolution, int taps);
    int ShadowResolution() const { return shadowSize_; }
    // Contact shadows under cars and cones: strength multiplies each one's own (0: none drawn).
    void SetContactShadowStrength(float k) { contactStrength_ = k < 0 ? 0 : k; }
    // The game's light: more ambient from the sky than from the ground, walls darkening towards the
    // ground, and bright colours bent below white (off: plain Lambert under a flat ambient).
    void SetFilmicLight(bool on) { filmic_ = on; }
    // Seconds of game time, for materials that change with it (a bay's breathing fill).
    void SetTime(float seconds) { time_ = seconds; }
    // Glossy materials reflect the sky.
    void SetSkyReflections(bool on) { skyReflections_ = on; }
    // Edge smoothing after the frame, for cameras drawing to the screen without multisampling.
    void SetFxaa(bool on) { fxaa_ = on; }
    bool Fxaa() const { return fxaa_; }

private:
    struct Visible;
    struct ResolvedProjector;

    void DrawSkybox(const RenderCamera& camera, const SceneLighting& lighting);
    void DrawItems(const RenderCamera& camera, const std::vector<Visible>& list, bool transparent);
    void BindMaterial(const Visible& v);
    void DrawShadowMap(const RenderCamera& camera, const RenderScene& scene);
    void DrawContactShadows(const glm::mat4& viewProj, const RenderScene& scene);

    GraphicsDevice& device_;
    std::unique_ptr<GlProgram> forward_;
    std::unique_ptr<GlProgram> skybox_;
    std::unique_ptr<GlProgram> shadow_;
    std::unique_ptr<GlProgram> contact_;
    std::unique_ptr<GlProgram> fxaaProgram_;
    std::shared_ptr<Mesh> quad_;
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
    int shadowSize_ = 0, shadowTaps_ = 1;
    unsigned shadowFbo_ = 0, shadowTex_ = 0;
    int shadowTexSize_ = 0;
    bool shadowDrawn_ = false;  // this frame's map is made
    bool shadowValid_ = false;  // the map holds a picture for shadowMatrix_
    glm::mat4 shadowMatrix_{1.0f};
    glm::vec3 shadowCentre_{0.0f};
    float shadowTexelWorld_ = 0.06f;
    float shadowHalfExtent_ = 30.0f;
    float contactStrength_ = 1.0f;
    bool skyReflections_ = true;
    bool fxaa_ = false;
    bool filmic_ = false;
    float time_ = 0.0f;
};

}  // namespace Platform
