#pragma once
// The forward renderer: draws a frame's RenderScene once per camera, into the
// screen or a render texture, with one directional light, ambient, fog, a
// gradient skybox, projectors, back-to-front transparency and image effects.
//
//   renderer.BeginFrame();
//   for (camera : cameras) renderer.Render(camera, scene);
//   painter.Begin(...); ...; painter.End();
//   device.Present();
#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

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

// One view to cull for: a camera, or a light's pass asking what its frustum holds.
struct CullView {
    glm::mat4 viewProj{1.0f};
    glm::vec3 eye{0.0f};          // sizes on screen (levels of detail) are judged from here
    float focal = 1.0f;           // projection[1][1] x viewport height / 720: screen share = radius * focal / distance
    bool orthographic = false;    // then the share is radius * focal, at any distance
    std::uint32_t cullingMask = ~0u;
    float drawDistance = 0;       // 0: no limit
    float maxRadius = 0;          // above 0: bigger things are left out (a shadow pass skips the ground)
    float lodScale = 1;           // above 1: coarser levels sooner (a shadow needs less detail than a picture)
};

// One draw that survived culling, at the level of detail picked for the view.
struct VisibleDraw {
    const DrawItem* item = nullptr;  // material, property block and layer
    const Mesh* mesh = nullptr;
    int submesh = 0;
    const glm::mat4* model = nullptr;
    float distance = 0;
    int firstRange = 0, rangeCount = 0;  // a merged batch: its ranges in VisibleSet::counts/offsets
};

struct VisibleSet {
    std::vector<VisibleDraw> opaque, transparent;
    std::vector<int> counts;           // index counts of merged ranges
    std::vector<const void*> offsets;  // their byte offsets
    int culled = 0;
    void Clear() {
        opaque.clear();
        transparent.clear();
        counts.clear();
        offsets.clear();
        culled = 0;
    }
};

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
    // Clears the whole back buffer to a colour: the frame when no camera looks at the screen.
    void ClearScreen(const glm::vec4& colour);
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
    // Scales the screen sizes at which coarser levels of detail take over: 2 switches at twice the size.
    void SetLodBias(float bias) { lodBias_ = bias > 0.01f ? bias : 0.01f; }
    float LodBias() const { return lodBias_; }
    // Off: every item at its finest level (to compare pictures).
    void SetLevelsOfDetail(bool on) { levelsOfDetail_ = on; }

    // What a view sees of the scene: items outside its frustum, its culling mask,
    // the draw distance or too small to see are left out, coarser levels of detail
    // picked by size on screen, merged batches culled member by member. Opaque
    // draws come sorted by material, transparent ones back to front. A shadow pass
    // calls it with the light's frustum and the camera's eye.
    void Cull(const RenderScene& scene, const CullView& view, VisibleSet& out) const;
    // Draws one visible draw's geometry with the program that is bound.
    void DrawGeometry(const VisibleSet& set, const VisibleDraw& draw);
    // Sun shadows from a map of resolution x resolution texels over a box around what the screen
    // camera looks at, sampled with taps (1, 4 or 9) comparisons; resolution 0: no shadow map.
    // The sun's map: texels a side (0: none), comparisons a pixel, and the most metres it reaches from
    // what the camera looks at (30 up to 120; the box widens with it).
    void SetShadows(int resolution, int taps, float reach = 30.0f);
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
    // The screen's 3D picture is drawn at this share of the viewport's width and height (0.25 to 1)
    // and stretched over it with filtering; pictures drawn into textures keep their size.
    void SetRenderScale(float scale) { renderScale_ = std::clamp(scale, 0.25f, 1.0f); }
    float RenderScale() const { return renderScale_; }
    // Held: a screen picture drawn at a render scale below 1 waits to be stretched over the screen until
    // FinishScreen, so the UI can go over it in the same pass. Another camera's render stretches it first.
    void HoldScreenStretch(bool hold) { holdStretch_ = hold; }
    // A held picture waits that covers the whole back buffer (FinishScreen can lay a layer over it).
    bool ScreenStretchHeld() const;
    // Stretches a held picture over the screen, with `layer` (a texture of the back buffer's size in
    // premultiplied colour; 0 for none) over it only when it covers the whole screen.
    void FinishScreen(unsigned layer);
    // Edge smoothing after the frame, for cameras drawing to the screen without multisampling.
    void SetFxaa(bool on) { fxaa_ = on; }
    bool Fxaa() const { return fxaa_; }

private:
    struct ResolvedProjector;
    struct CameraTarget;
    struct CameraUniforms;
    struct ForwardVariant;

    // The forward program built for one combination of features (see the key bits in renderer.cpp),
    // bound, with this camera's uniforms set on it.
    ForwardVariant& UseVariant(unsigned key);
    unsigned MaterialKey(const DrawItem& item) const;

    // The phases of Render, in order.
    bool PlaceCamera(const RenderCamera& camera, CameraTarget& t) const;  // false: nothing to draw
    void BindCameraTarget(CameraTarget& t);
    // True when the sky is still to draw: it goes in behind the opaque items.
    bool ClearCameraTarget(const RenderCamera& camera, const CameraTarget& t);
    static void ResolveProjectors(const RenderScene& scene, std::vector<ResolvedProjector>& projectors);
    void SetCameraUniforms(const RenderCamera& camera, const SceneLighting& lighting,
                           const std::vector<ResolvedProjector>& projectors, const glm::mat4& viewProj,
                           const glm::vec3& camPos);
    void ResolveCameraTarget(const RenderCamera& camera, const CameraTarget& t, const glm::mat4& viewProj,
                             const glm::vec3& camPos, const SceneLighting& lighting);
    void SmoothEdges(unsigned fbo, const CameraTarget& t, unsigned source);
    // The picture in `source` over the viewport of a target, held when it goes to the screen and holding is on.
    void Stretch(unsigned source, const CameraTarget& t);
    void DrawStretch(unsigned source, unsigned fbo, const glm::ivec4& viewport, unsigned layer);
    // A pass of one triangle over the viewport of `fbo`, without depth, blending or culling: Begin binds the
    // target and `program`, the caller sets the program's inputs, Draw draws and gives depth back.
    void BeginScreenPass(unsigned fbo, const glm::ivec4& viewport, GlProgram& program);
    void DrawScreenPass();

    void DrawSkybox(const RenderCamera& camera, const SceneLighting& lighting);
    void DrawItems(const RenderCamera& camera, const VisibleSet& set, const std::vector<VisibleDraw>& list,
                   bool transparent, const unsigned* projMaskByLayer);
    void BindMaterial(const DrawItem& item, const ForwardUniforms& u);
    // The opaque items' depths alone, faces culled as their materials say.
    void DrawDepth(const RenderCamera& camera, const VisibleSet& set, const glm::mat4& viewProj);
    void DrawShadowMap(const RenderCamera& camera, const RenderScene& scene);
    void DrawContactShadows(const glm::mat4& viewProj, const RenderScene& scene);
    glm::vec3 cameraEye_{0.0f};  // the eye of the camera being drawn, for the patches' draw distance

    GraphicsDevice& device_;
    std::unordered_map<unsigned, std::unique_ptr<ForwardVariant>> variants_;
    std::unique_ptr<CameraUniforms> cam_;
    unsigned cameraKey_ = 0;    // the features the camera being drawn turns on for every item
    unsigned cameraStamp_ = 0;  // counts SetCameraUniforms calls
    std::unique_ptr<GlProgram> skybox_;
    std::unique_ptr<GlProgram> shadow_;
    std::unique_ptr<GlProgram> depth_;
    std::unique_ptr<GlProgram> contact_;
    std::unique_ptr<GlProgram> fxaaProgram_;
    std::unique_ptr<GlProgram> stretch_, stretchUnderLayer_;
    struct HeldStretch {
        unsigned source = 0;  // 0: none waits
        unsigned fbo = 0;
        glm::ivec4 viewport{0};
        bool wholeScreen = false;
    };
    HeldStretch held_;
    bool holdStretch_ = false;
    std::shared_ptr<Mesh> quad_;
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
    float lodBias_ = 1;
    bool levelsOfDetail_ = true;
    VisibleSet visible_, shadowCasters_;
    std::vector<int> mergedCounts_;
    std::vector<const void*> mergedOffsets_;
    int shadowSize_ = 0, shadowTaps_ = 1;
    unsigned shadowFbo_ = 0, shadowTex_ = 0;
    int shadowTexSize_ = 0;
    bool shadowDrawn_ = false;  // this frame's map is made
    bool shadowValid_ = false;  // the map holds a picture for shadowMatrix_
    glm::mat4 shadowMatrix_{1.0f};
    glm::vec3 shadowCentre_{0.0f};
    float shadowTexelWorld_ = 0.06f;
    float shadowHalfExtent_ = 30.0f;
    float shadowReach_ = 30.0f;
    float contactStrength_ = 1.0f;
    bool skyReflections_ = true;
    bool fxaa_ = false;
    float renderScale_ = 1.0f;
    bool filmic_ = false;
    float time_ = 0.0f;
};

}  // namespace Platform
