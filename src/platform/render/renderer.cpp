/*
 * Draws what each camera sees of a scene with OpenGL. BeginFrame clears the counters and ages the
 * scratch buffers, then Render runs once per camera: it places the picture, draws the sun's shadow
 * map when due, culls, sorts and draws the items, and resolves a scratch buffer into the target.
 * Item draws go through program variants built on demand from a feature key, partly set by the
 * camera and partly by the material. A stretched screen picture can be held back, so FinishScreen
 * must run before its scratch buffer is used again.
 */
#include "platform/render/renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/gl_context.h"
#include "platform/render/gl_framebuffer.h"
#include "platform/render/gl_program.h"
#include "platform/render/graphics_device.h"
#include "platform/render/material.h"
#include "platform/render/material_property_block.h"
#include "platform/render/mesh.h"
#include "platform/render/pass_timer.h"
#include "platform/render/post_processor.h"
#include "platform/render/projection.h"
#include "platform/render/render_target_cache.h"
#include "platform/render/render_texture.h"
#include "platform/render/shader_sources.h"
#include "platform/render/static_batch.h"
#include "platform/render/texture_2d.h"

namespace Platform {

// Uniform locations of one forward program. UseVariant fills them by position from a braced list,
// so a field added or moved here must be added or moved at the same place there.
struct ForwardUniforms {
    int model, normalMat, viewProj, lightDir, lightColor, color, mainTexST, specColor, shininess, emission,
        reflStrength, cameraPos, fogColor, fogParams, projMask, projMatrix, projColor, projDir, projCookie, projRange;
    int ambientSky, ambientGround, skyZenith, skyHorizon, gloss, worldTiling, shadowMatrix, shadowParams,
        shadowCentre, shadowRadius, pulse, time, rim;
};

namespace {
// What one forward program is built with: the key's bits name the features it
// has, the rest of the shader is left out when it compiles.
namespace ForwardKey {
// The fields must not overlap, since the camera's and the material's parts are simply or-ed
// together. A lit, textured item with 4 shadow taps, fog mode 1 and 2 projectors gets 0 + (2 << 3)
// + (1 << 5) + (2 << 7) + (1 << 10) = 1328.
constexpr unsigned ModeMask = 3u;          // 0 lit, 1 unlit, 2 reflective
constexpr unsigned VertexLighting = 1u << 2;
constexpr unsigned ShadowShift = 3;        // 2 bits: no map, 1, 4 or 9 taps
constexpr unsigned FogShift = 5;           // 2 bits: the fog mode
constexpr unsigned ProjectorShift = 7;     // 3 bits: projectors 0 to 4
constexpr unsigned Textured = 1u << 10;
constexpr unsigned WorldTiling = 1u << 11;
constexpr unsigned Pulse = 1u << 12;
constexpr unsigned Specular = 1u << 13;
constexpr unsigned SkyGloss = 1u << 14;
constexpr unsigned Rim = 1u << 15;
constexpr unsigned Filmic = 1u << 16;

// Each feature gets a define even when it is off, with the value 0. The 2-bit shadow field is an
// index into taps, not the count itself: field 3 gives 9 taps.
std::string Defines(unsigned key) {
    static const int taps[] = {0, 1, 4, 9};
    auto on = [&](unsigned bit) { return (key & bit) ? "1" : "0"; };
    std::string d;
    d += "#define MODE " + std::to_string(key & ModeMask) + "\n";
    d += std::string("#define VERTEX_LIGHTING ") + on(VertexLighting) + "\n";
    d += "#define SHADOW_TAPS " + std::to_string(taps[(key >> ShadowShift) & 3u]) + "\n";
    d += "#define FOG_MODE " + std::to_string((key >> FogShift) & 3u) + "\n";
    d += "#define PROJECTORS " + std::to_string((key >> ProjectorShift) & 7u) + "\n";
    d += std::string("#define TEXTURED ") + on(Textured) + "\n";
    d += std::string("#define WORLD_TILING ") + on(WorldTiling) + "\n";
    d += std::string("#define PULSE ") + on(Pulse) + "\n";
    d += std::string("#define SPECULAR ") + on(Specular) + "\n";
    d += std::string("#define SKY_GLOSS ") + on(SkyGloss) + "\n";
    d += std::string("#define RIM ") + on(Rim) + "\n";
    d += std::string("#define FILMIC ") + on(Filmic) + "\n";
    return d;
}

// The source with the defines after its #version line.
std::string WithDefines(const char* source, const std::string& defines) {
    // GLSL wants #version before anything but comments and blank space, so the defines go in after
    // the first line end. A source without a line end gets them in front.
    std::string s = source;
    const size_t eol = s.find('\n');
    return eol == std::string::npos ? defines + s : s.substr(0, eol + 1) + defines + s.substr(eol + 1);
}
}  // namespace ForwardKey
}  // namespace

// A projector reduced to what the shader takes. The cookie is borrowed, and null means the
// projector has no texture of its own; ignore holds one bit per layer that it leaves alone.
struct Renderer::ResolvedProjector {
    glm::mat4 viewProj;
    glm::vec4 color;
    glm::vec3 dir;
    const Texture* cookie;
    std::uint32_t ignore;
    glm::vec3 range;  // near, far, orthographic flag
};

// The uniforms that hold for every item one camera draws, kept so that each
// program variant the camera goes on to use gets them too.
struct Renderer::CameraUniforms {
    glm::mat4 viewProj{1.0f};
    glm::vec3 camPos{0.0f}, lightDir{0.0f}, lightColor{0.0f}, ambientSky{0.0f}, ambientGround{0.0f};
    glm::vec3 zenith{0.0f}, horizon{0.0f}, rim{0.0f};
    float time = 0;
    bool shadows = false;
    glm::mat4 shadowMatrix{1.0f};
    glm::vec3 shadowParams{0.0f}, shadowCentre{0.0f};
    float shadowRadius = 1;
    glm::vec4 fogColor{0.0f};
    glm::vec3 fogParams{0.0f};
    std::vector<ResolvedProjector> projectors;
};

struct Renderer::ForwardVariant {
    GlProgram program;
    ForwardUniforms u{};
    // Compared with the renderer's cameraStamp_, which SetCameraUniforms raises for each camera; a
    // difference means the uniforms in this program are out of date.
    unsigned cameraStamp = 0;  // the camera whose uniforms it holds
};

namespace {

constexpr float kShadowHalfExtent = 30.0f;  // the sun's shadow map covers 60 m around what the camera looks at, or more at a longer reach

struct Ids {
    int color = Shader::PropertyToID("_Color");
    int mainTex = Shader::PropertyToID("_MainTex");
    int mainTexST = Shader::PropertyToID("_MainTex_ST");
    int specColor = Shader::PropertyToID("_SpecColor");
    int shininess = Shader::PropertyToID("_Shininess");
    int emission = Shader::PropertyToID("_EmissionColor");
    int reflTex = Shader::PropertyToID("_ReflectionTex");
    int reflStrength = Shader::PropertyToID("_ReflectionStrength");
    int sky = Shader::PropertyToID("_SkyColor");
    int horizon = Shader::PropertyToID("_HorizonColor");
    int ground = Shader::PropertyToID("_GroundColor");
    int exponent = Shader::PropertyToID("_Exponent");
    int sunColor = Shader::PropertyToID("_SunColor");
    int sunSize = Shader::PropertyToID("_SunSize");
    int shadowTex = Shader::PropertyToID("_ShadowTex");
    int intensity = Shader::PropertyToID("_Intensity");
    int gloss = Shader::PropertyToID("_Gloss");
    int worldTiling = Shader::PropertyToID("_WorldTiling");
    int pulse = Shader::PropertyToID("_Pulse");
};

// The names are turned into ids once, at the first call, and not during static initialisation,
// when the shader's own tables might not exist yet.
const Ids& PropIds() {
    static const Ids ids;
    return ids;
}

// The item's property block wins over its material, value by value: a property the block does not
// hold comes from the material. FloatOf and TextureOf follow the same rule.
glm::vec4 ColorOf(const Material& m, const MaterialPropertyBlock* b, int id) {
    if (b)
        if (const glm::vec4* v = b->Properties().FindColor(id)) return *v;
    return m.GetColor(id);
}

float FloatOf(const Material& m, const MaterialPropertyBlock* b, int id) {
    if (b)
        if (const float* v = b->Properties().FindFloat(id)) return *v;
    return m.GetFloat(id);
}

const Texture* TextureOf(const Material& m, const MaterialPropertyBlock* b, int id) {
    // An entry in the block that holds a null texture still counts as found, so it hides the
    // material's texture and the item is drawn untextured.
    if (b)
        if (const auto* t = b->Properties().FindTexture(id)) return t->get();
    const auto* t = m.Properties().FindTexture(id);
    return t ? t->get() : nullptr;
}

// glm stores columns, so m[c][r] is column c, row r, and a row has to be gathered across all four
// columns.
glm::vec4 Row(const glm::mat4& m, int i) { return {m[0][i], m[1][i], m[2][i], m[3][i]}; }

// The six planes of a view volume, taken from a view-projection matrix. A point is inside when -w
// <= x <= w in clip space, and likewise for y and z; each bound becomes a sum or difference of
// matrix rows, with its normal pointing inward.
struct Frustum {
    glm::vec4 planes[6];
    explicit Frustum(const glm::mat4& vp) {
        const glm::vec4 r0 = Row(vp, 0), r1 = Row(vp, 1), r2 = Row(vp, 2), r3 = Row(vp, 3);
        planes[0] = r3 + r0;
        planes[1] = r3 - r0;
        planes[2] = r3 + r1;
        planes[3] = r3 - r1;
        planes[4] = r3 + r2;
        planes[5] = r3 - r2;
        for (auto& p : planes) {
            // With unit normals the plane equation gives distances in world units, which
            // SphereVisible compares with a radius. A plane without a direction is left as it is,
            // to avoid dividing by zero.
            const float len = glm::length(glm::vec3(p));
            if (len > 0) p /= len;
        }
    }
    // Rejects a sphere only when it lies wholly behind one plane: at distance -3 a radius of 2 is
    // out and a radius of 4 stays. Near the corners a sphere just outside can still pass, which
    // costs a draw but loses nothing.
    bool SphereVisible(const glm::vec3& c, float r) const {
        for (const auto& p : planes)
            if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
        return true;
    }
};

// For vectors of almost no length, where a division would give infinities or NaN, the fallback is
// returned as it stands, so callers pass one of unit length.
glm::vec3 SafeNormalize(const glm::vec3& v, const glm::vec3& fallback) {
    const float len = glm::length(v);
    return len > 1e-6f ? v / len : fallback;
}

// These numbers go into the key's mode bits and from there into the shader's MODE define, so they
// must stay within 0 to 3 and agree with the shader source. Kinds not named here are drawn unlit.
int ShaderMode(ShaderKind kind) {
    switch (kind) {
        case ShaderKind::Lit: return 0;
        case ShaderKind::Reflective: return 2;
        default: return 1;
    }
}

// Leaves the given unit active, so a later bare glBindTexture acts on that unit.
void BindTexture(int unit, unsigned tex) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, tex);
}

}  // namespace

// Needs a current GL context, because programs, meshes, textures and the vertex array are all made
// here. The forward variants are the exception: apart from the one built at the end, each waits
// for its first use.
Renderer::Renderer(GraphicsDevice& device)
    : device_(device),
      cam_(std::make_unique<CameraUniforms>()),
      skybox_(std::make_unique<GlProgram>()),
      shadow_(std::make_unique<GlProgram>()),
      depth_(std::make_unique<GlProgram>()),
      contact_(std::make_unique<GlProgram>()),
      fxaaProgram_(std::make_unique<GlProgram>()),
      stretch_(std::make_unique<GlProgram>()),
      stretchUnderLayer_(std::make_unique<GlProgram>()),
      post_(std::make_unique<PostProcessor>()),
      targets_(std::make_unique<RenderTargetCache>()) {
    skybox_->Build("skybox gradient", ShaderSources::SkyboxVertex, ShaderSources::SkyboxFragment);
    depth_->Build("depth", ShaderSources::DepthVertex, ShaderSources::ShadowFragment);
    shadow_->Build("sun shadow map", ShaderSources::ShadowVertex, ShaderSources::ShadowFragment);
    contact_->Build("contact shadow", ShaderSources::ContactShadowVertex, ShaderSources::ContactShadowFragment);
    fxaaProgram_->Build("edge smoothing", ShaderSources::FullscreenVertex, ShaderSources::Fxaa);
    stretch_->Build("stretch", ShaderSources::FullscreenVertex, ShaderSources::Stretch);
    stretchUnderLayer_->Build("stretch under the UI", ShaderSources::FullscreenVertex, ShaderSources::StretchUnderLayer);
    quad_ = Mesh::Create(MeshData::Plane(1.0f, 1.0f, 1), "contact shadow quad");
    white_ = Texture2D::Solid(255, 255, 255, 255);
    black_ = Texture2D::Solid(0, 0, 0, 255);
    // Holds no vertex attributes. It is there because a core profile context draws nothing without
    // a bound vertex array, even when the vertex shader makes the positions itself.
    glGenVertexArrays(1, &skyVao_);
    // Remembers which context the GL names belong to; the destructor asks for it before deleting
    // them.
    gen_ = GlContext::Generation();
    // The lit program every scene uses, built now so a driver that rejects the shader says so at once.
    UseVariant(ForwardKey::Textured);
    glUseProgram(0);
}

// Returns the program for a key, in use and with the current camera's uniforms set. A new key
// costs a shader compile, later calls a lookup. The camera's values are uploaded only when the
// program last served another camera, so switching back and forth within one picture stays cheap.
Renderer::ForwardVariant& Renderer::UseVariant(unsigned key) {
    std::unique_ptr<ForwardVariant>& slot = variants_[key];
    if (!slot) {
        // Built in a local and moved into the slot when complete: an exception on the way leaves
        // the slot empty, and the next call for this key starts over.
        auto v = std::make_unique<ForwardVariant>();
        const std::string defines = ForwardKey::Defines(key);
        v->program.Build("forward", ForwardKey::WithDefines(ShaderSources::ForwardVertex, defines),
                         ForwardKey::WithDefines(ShaderSources::ForwardFragment, defines));
        GlProgram& f = v->program;
        v->u = {f.Uniform("uModel"),        f.Uniform("uNormalMat"),   f.Uniform("uViewProj"),
                f.Uniform("uLightDir"),     f.Uniform("uLightColor"),  f.Uniform("uColor"),
                f.Uniform("uMainTexST"),    f.Uniform("uSpecColor"),   f.Uniform("uShininess"),
                f.Uniform("uEmission"),     f.Uniform("uReflectionStrength"), f.Uniform("uCameraPos"),
                f.Uniform("uFogColor"),     f.Uniform("uFogParams"),   f.Uniform("uProjMask"),
                f.Uniform("uProjMatrix"),   f.Uniform("uProjColor"),   f.Uniform("uProjDir"),
                f.Uniform("uProjCookie"),   f.Uniform("uProjRange"),   f.Uniform("uAmbientSky"),
                f.Uniform("uAmbientGround"), f.Uniform("uSkyZenith"),  f.Uniform("uSkyHorizon"),
                f.Uniform("uGloss"),        f.Uniform("uWorldTiling"), f.Uniform("uShadowMatrix"),
                f.Uniform("uShadowParams"), f.Uniform("uShadowCentre"), f.Uniform("uShadowRadius"),
                f.Uniform("uPulse"),        f.Uniform("uTime"),        f.Uniform("uRim")};
        // Uniforms are set on the program in use, so it must be current before the samplers get
        // their units. Units 0 and 1 are bound per item in BindMaterial, 2 and 4 to 7 per camera
        // in SetCameraUniforms; the numbers must agree in all three places.
        glUseProgram(f.Id());
        f.SetSampler("uMainTex", 0);
        f.SetSampler("uReflectionTex", 1);
        f.SetSampler("uShadowMap", 2);
        f.SetSampler("uProjTex0", 4);
        f.SetSampler("uProjTex1", 5);
        f.SetSampler("uProjTex2", 6);
        f.SetSampler("uProjTex3", 7);
        slot = std::move(v);
    }
    ForwardVariant& v = *slot;
    glUseProgram(v.program.Id());
    ++stats_.programSwitches;
    if (v.cameraStamp != cameraStamp_) {
        v.cameraStamp = cameraStamp_;
        const CameraUniforms& c = *cam_;
        const ForwardUniforms& u = v.u;
        glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, &c.viewProj[0][0]);
        glUniform3fv(u.cameraPos, 1, &c.camPos.x);
        glUniform3fv(u.lightDir, 1, &c.lightDir.x);
        glUniform3fv(u.lightColor, 1, &c.lightColor.x);
        glUniform1f(u.time, c.time);
        glUniform3fv(u.rim, 1, &c.rim.x);
        glUniform3fv(u.ambientSky, 1, &c.ambientSky.x);
        glUniform3fv(u.ambientGround, 1, &c.ambientGround.x);
        glUniform3fv(u.skyZenith, 1, &c.zenith.x);
        glUniform3fv(u.skyHorizon, 1, &c.horizon.x);
        // Without shadows the key asks for 0 taps, so the program has no use for these and they
        // are left alone.
        if (c.shadows) {
            glUniformMatrix4fv(u.shadowMatrix, 1, GL_FALSE, &c.shadowMatrix[0][0]);
            glUniform3fv(u.shadowParams, 1, &c.shadowParams.x);
            glUniform3fv(u.shadowCentre, 1, &c.shadowCentre.x);
            glUniform1f(u.shadowRadius, c.shadowRadius);
        }
        glUniform4fv(u.fogColor, 1, &c.fogColor.x);
        glUniform3fv(u.fogParams, 1, &c.fogParams.x);
        // Index i ties a projector together: it is the array element here, bit i of an item's
        // projector mask and texture unit 4 + i.
        for (size_t i = 0; i < c.projectors.size(); ++i) {
            const ResolvedProjector& p = c.projectors[i];
            const int k = static_cast<int>(i);
            glUniformMatrix4fv(u.projMatrix + k, 1, GL_FALSE, &p.viewProj[0][0]);
            glUniform4fv(u.projColor + k, 1, &p.color.x);
            glUniform3fv(u.projDir + k, 1, &p.dir.x);
            glUniform1i(u.projCookie + k, p.cookie ? 1 : 0);
            glUniform3fv(u.projRange + k, 1, &p.range.x);
        }
    }
    return v;
}

// The half of the program key that depends on the item. Values are read through the property
// block, so two items that share a material can need different programs. The item's material must
// not be null, which Cull sees to.
unsigned Renderer::MaterialKey(const DrawItem& item) const {
    const Material& m = *item.material;
    const MaterialPropertyBlock* b = item.properties;
    const Ids& ids = PropIds();
    unsigned key = static_cast<unsigned>(ShaderMode(m.Kind()));
    if (TextureOf(m, b, ids.mainTex)) key |= ForwardKey::Textured;
    if (FloatOf(m, b, ids.worldTiling) > 0.0f) key |= ForwardKey::WorldTiling;
    if (FloatOf(m, b, ids.pulse) > 0.0f) key |= ForwardKey::Pulse;
    // Specular light and sky gloss are for lit materials alone; a shininess or gloss set on
    // another kind adds no bit, and BindMaterial uploads 0 for it.
    if (m.Kind() == ShaderKind::Lit) {
        if (FloatOf(m, b, ids.shininess) > 0.0f) key |= ForwardKey::Specular;
        if (skyReflections_ && FloatOf(m, b, ids.gloss) > 0.0f) key |= ForwardKey::SkyGloss;
    }
    return key;
}

Renderer::~Renderer() {
    // Once the context is gone, or another has taken its place, the same numbers may name somebody
    // else's objects, so nothing is deleted then.
    if (GlContext::Owns(gen_)) {
        glDeleteVertexArrays(1, &skyVao_);
        if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
        if (shadowTex_) glDeleteTextures(1, &shadowTex_);
    }
}

// To be called once before the frame's cameras. It allows one new shadow map but leaves
// shadowValid_ alone, so cameras that come before the screen camera can still use the map of the
// frame before.
void Renderer::BeginFrame() {
    held_ = {};  // a frame left unfinished shows nothing of itself
    stats_ = {};
    targets_->NextFrame();
    shadowDrawn_ = false;
}

void Renderer::SetShadows(int resolution, int taps, float reach) {
    // Zero or less turns shadows off; other sizes are held to 256..4096, so 100 becomes 256 and
    // 8192 becomes 4096. Taps round down to 9, 4 or 1 (5 gives 4), and the reach ends between 30
    // and 120.
    shadowSize_ = resolution <= 0 ? 0 : std::clamp(resolution, 256, 4096);
    shadowTaps_ = taps >= 9 ? 9 : taps >= 4 ? 4 : 1;
    shadowReach_ = std::clamp(reach, kShadowHalfExtent, 4.0f * kShadowHalfExtent);
    // Forgets the old map, so that when shadows are turned on again no camera uses it before a new
    // one is drawn.
    if (shadowSize_ == 0) shadowValid_ = false;
}

// Where one camera draws: its pixel rectangle in the target, and whether the
// picture goes through a scratch buffer first (multisampling, image effects or
// edge smoothing) or straight into the target.
struct Renderer::CameraTarget {
    // ResolveCameraTarget also fills this struct by position, from target to sh, so the order of
    // these first fields matters.
    const GlFramebuffer* target = nullptr;
    int tw = 0, th = 0;          // the target's size
    int vx = 0, vy = 0, vw = 0, vh = 0;  // the viewport in it
    int sw = 0, sh = 0;          // the picture's own size: the viewport's, or less at a render scale below 1
    int samples = 0;
    bool effects = false;
    bool smooth = false;         // edge smoothing at the end
    bool internal = false;       // drawn into sceneFb, then resolved into the target
    GlFramebuffer* sceneFb = nullptr;
};

// A frame of one camera: the sun's shadow map (once a frame), the target and its
// clear, the projectors and visible items, the camera's uniforms, opaque then
// contact shadows then transparent draws, and the resolve into the target.
void Renderer::Render(const RenderCamera& camera, const RenderScene& scene) {
    // A held picture is finished before anything else is bound.
    FinishScreen(0);  // a held picture lies in a scratch buffer this camera may take
    ++stats_.cameras;
    PassTimer::Mark(camera.target ? "cpu before a picture" : "cpu before the screen");
    CameraTarget t;
    // A viewport of no pixels ends the render here: the camera is counted but no state is touched.
    if (!PlaceCamera(camera, t)) return;

    // The screen camera fits the frame's shadow map; cameras drawn before it (reflections) take the last one.
    if (!camera.target && !shadowDrawn_ && shadowSize_ > 0 && pixelLights_ > 0 && scene.lighting.sun.enabled) {
        // Set before drawing, so a second screen camera in the same frame shares this map instead
        // of fitting its own.
        shadowDrawn_ = true;
        DrawShadowMap(camera, scene);
        PassTimer::Mark("shadow map");
    }

    // Comes after the shadow map, which leaves its own framebuffer and viewport bound. From here
    // on the drawing goes to the camera's buffer.
    BindCameraTarget(t);
    const bool skyBehind = ClearCameraTarget(camera, t);

    std::vector<ResolvedProjector> projectors;
    ResolveProjectors(scene, projectors);

    // Visible items.
    const glm::mat4 viewProj = camera.projection * camera.view;
    const glm::vec3 camPos = Projection::CameraPosition(camera.view);
    // The focal value below is the projection's vertical scale, weighted by the picture's height.
    // At a 60 degree field of view the scale is about 1.73; a picture 360 pixels high halves it to
    // 0.87, so things count as half as large and coarser levels are picked.
    CullView view;
    view.viewProj = viewProj;
    view.eye = camPos;
    // Sizes on screen count in pixels of a 720-pixel-high screen: a small mirror's picture needs less detail.
    view.focal = std::abs(camera.projection[1][1]) * static_cast<float>(t.vh) / 720.0f;
    view.orthographic = Projection::IsOrthographic(camera.projection);
    view.cullingMask = camera.cullingMask;
    view.drawDistance = drawDistance_;
    Cull(scene, view, visible_);
    stats_.culled += visible_.culled;
    // One mask per layer, worked out once instead of per item: bit i is set when projector i
    // lights the layer. With two projectors, the second of which ignores layer 5, entry 5 is 1 and
    // the entries of layers both light are 3.
    unsigned projMaskByLayer[32];
    for (int layer = 0; layer < 32; ++layer) {
        unsigned mask = 0;
        for (size_t i = 0; i < projectors.size(); ++i)
            if ((projectors[i].ignore & (1u << layer)) == 0) mask |= 1u << i;
        projMaskByLayer[layer] = mask;
    }

    // After the shadow map and the projectors, since it copies both, and before the item draws,
    // which take their program key and uniforms from it.
    SetCameraUniforms(camera, scene.lighting, projectors, viewProj, camPos);

    // The screen's picture first takes the opaque depths alone, so the lit pass shades each pixel
    // once rather than every surface drawn over another (a software renderer pays for each).
    const char* name = camera.target ? "picture" : nullptr;
    PassTimer::Mark(name ? name : "clear, cull");
    // The lit pass then tests with GL_LEQUAL, so the surface that laid down the nearest depth
    // passes again and those behind it fail. Both passes must put a vertex at the same depth for
    // this to work.
    if (!camera.target) DrawDepth(camera, visible_, viewProj);
    PassTimer::Mark(name ? name : "depth");
    DrawItems(camera, visible_, visible_.opaque, false, projMaskByLayer);
    PassTimer::Mark(name ? name : "opaque");
    // Drawn after the opaque items so it shades only the pixels they left free, and before the
    // transparent ones, which blend with what lies behind them and write no depth that could hold
    // the sky off.
    if (skyBehind) DrawSkybox(camera, scene.lighting);
    PassTimer::Mark(name ? name : "sky");
    // DrawContactShadows measures its draw distance from this point, so it must be set first.
    cameraEye_ = camPos;
    DrawContactShadows(viewProj, scene);
    DrawItems(camera, visible_, visible_.transparent, true, projMaskByLayer);
    PassTimer::Mark(name ? name : "contact, transparent");
    // The item passes leave blending, depth writes and winding as their last draw needed them; the
    // passes that follow expect these defaults.
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CCW);

    if (t.internal) ResolveCameraTarget(camera, t, viewProj, camPos, scene.lighting);
    PassTimer::Mark(name ? name : "resolve, smoothing");
    device_.BindScreen();
}

// Drops a held picture, which would otherwise be drawn over the cleared screen later. Scissor and
// write masks are reset because glClear obeys them.
void Renderer::ClearScreen(const glm::vec4& colour) {
    held_ = {};
    device_.BindScreen();
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(colour.r, colour.g, colour.b, colour.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// Works out the camera's rectangle and the route of its picture without touching GL state. Returns
// false when the rectangle holds no pixels.
bool Renderer::PlaceCamera(const RenderCamera& camera, CameraTarget& t) const {
    t.target = camera.target ? &camera.target->Framebuffer() : &device_.BackBuffer();
    const int tw = t.tw = t.target->Width(), th = t.th = t.target->Height();
    // Edges are rounded to whole pixels, and the size is then cut to what is left of the target.
    // Half of a 1281-pixel-wide target starting at 0.5 rounds to x 641 and width 641, and the
    // width is cut to 640.
    t.vx = std::clamp(static_cast<int>(std::lround(camera.viewport.x * tw)), 0, tw);
    t.vy = std::clamp(static_cast<int>(std::lround(camera.viewport.y * th)), 0, th);
    t.vw = std::clamp(static_cast<int>(std::lround(camera.viewport.width * tw)), 0, tw - t.vx);
    t.vh = std::clamp(static_cast<int>(std::lround(camera.viewport.height * th)), 0, th - t.vy);
    if (t.vw <= 0 || t.vh <= 0) return false;
    // Multisampling, edge smoothing and the render scale apply to the screen only. Smoothing and
    // scaling also step aside when the screen is multisampled, so a multisampled picture always
    // has the viewport's size.
    t.samples = camera.target ? 0 : device_.MsaaSamples();
    t.effects = camera.effects.Any();
    t.smooth = fxaa_ && t.samples == 0 && !camera.target;
    // The screen's picture at a lower resolution, stretched over the viewport when it is resolved.
    const bool scaled = !camera.target && t.samples == 0 && renderScale_ < 1.0f;
    // A scale of 0.75 turns a 1280-pixel-wide viewport into a 960-pixel-wide picture. At least one
    // pixel is kept, as a framebuffer needs a positive size.
    t.sw = scaled ? std::max(1, static_cast<int>(std::lround(t.vw * renderScale_))) : t.vw;
    t.sh = scaled ? std::max(1, static_cast<int>(std::lround(t.vh * renderScale_))) : t.vh;
    t.internal = t.effects || t.samples > 0 || t.smooth || scaled;
    return true;
}

void Renderer::BindCameraTarget(CameraTarget& t) {
    if (t.internal) {
        FramebufferSpec spec;
        spec.width = t.sw;
        spec.height = t.sh;
        spec.samples = t.samples;
        // The image effects read depth as a texture. A multisampled buffer goes without one here
        // and has its depth copied to a plain buffer when it is resolved.
        spec.depthTexture = t.samples == 0;
        // Slots keep this frame's buffers apart even when their specs are equal: 0 is the scene, 1
        // the resolved multisamples, 2 the picture between effects and smoothing, 3 the smoothed
        // picture before it is stretched.
        t.sceneFb = &targets_->Get(spec, 0);
        // BindMaterial compares this with a reflection's framebuffer, so it must name the buffer
        // that is really drawn into, scratch or target.
        drawFbo_ = t.sceneFb->Fbo();
        glBindFramebuffer(GL_FRAMEBUFFER, t.sceneFb->Fbo());
        glViewport(0, 0, t.sw, t.sh);
    } else {
        drawFbo_ = t.target->Fbo();
        glBindFramebuffer(GL_FRAMEBUFFER, t.target->Fbo());
        glViewport(t.vx, t.vy, t.vw, t.vh);
        // The viewport does not limit glClear; the scissor keeps the clear inside this camera's
        // rectangle, so other cameras' parts of the target survive.
        glEnable(GL_SCISSOR_TEST);
        glScissor(t.vx, t.vy, t.vw, t.vh);
    }
}

// Clears as the camera asks and returns whether a sky has to be drawn later. A camera set to
// Skybox without a gradient material falls back to its background colour.
bool Renderer::ClearCameraTarget(const RenderCamera& camera, const CameraTarget& t) {
    // glClear skips whatever the write masks block, so a mask left off by an earlier pass would
    // keep old depths or colours.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_BLEND);
    const bool sky = camera.clear == ClearMode::Skybox && camera.skybox &&
                     camera.skybox->Kind() == ShaderKind::SkyboxGradient;
    if (camera.clear == ClearMode::SolidColor || (camera.clear == ClearMode::Skybox && !sky)) {
        glClearColor(camera.background.r, camera.background.g, camera.background.b, camera.background.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    } else if (sky) {
        glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);  // the sky covers every pixel left
    } else {
        if (t.internal) {
            // Drawing over what the target holds: bring its colour into the scratch buffer.
            glDisable(GL_DEPTH_TEST);
            // The copied part is given as shares of the target: a viewport 640 wide at x 640 of a
            // 1280-wide target starts at 0.5 and is 0.5 wide.
            post_->Copy(t.target->ColorTexture(),
                        {static_cast<float>(t.vx) / t.tw, static_cast<float>(t.vy) / t.th,
                         static_cast<float>(t.vw) / t.tw, static_cast<float>(t.vh) / t.th},
                        stats_);
            glEnable(GL_DEPTH_TEST);
        }
        // A scratch buffer still holds the depths of its last use, so they are cleared even for
        // ClearMode::Nothing. Drawn straight into the target, that mode keeps the depths already
        // there.
        if (camera.clear == ClearMode::DepthOnly || t.internal) glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
    return sky;
}

// Fills the list with the projectors that add light, in scene order. The limit counts those kept:
// if the first of five is dark and skipped, the other four all get a place.
void Renderer::ResolveProjectors(const RenderScene& scene, std::vector<ResolvedProjector>& projectors) {
    const Ids& ids = PropIds();
    for (const ProjectorDesc& p : scene.projectors) {
        if (static_cast<int>(projectors.size()) == RenderScene::MaxProjectors) break;
        ResolvedProjector r;
        r.viewProj = p.projection * p.view;
        // A camera looks along its negative Z axis, so the projector's direction is the third
        // column of its world matrix turned round. Straight down serves when that column has no
        // length.
        r.dir = SafeNormalize(-glm::vec3(glm::inverse(p.view)[2]), glm::vec3(0, -1, 0));
        r.color = p.color;
        r.cookie = nullptr;
        if (p.material) {
            r.color = p.material->GetColor(ids.color) * p.material->GetFloat(ids.intensity);
            r.cookie = TextureOf(*p.material, nullptr, ids.shadowTex);
        }
        // Alpha is multiplied into the colour here, so a colour of (1, 0.5, 0) at alpha 0.5
        // becomes (0.5, 0.25, 0) with alpha 1.
        r.color = glm::vec4(glm::vec3(r.color) * r.color.a, 1.0f);
        // A projector that adds no light (a car's neon while it is off) costs every pixel and shows nothing.
        if (glm::vec3(r.color) == glm::vec3(0.0f)) continue;
        r.ignore = p.ignoreLayers;
        const glm::mat4& P = p.projection;
        if (Projection::IsOrthographic(P)) {
            r.range = glm::vec3(0, 1, 1);
        } else {
            // Reads the near and far distances back out of a perspective matrix. For near 1 and
            // far 3, P[2][2] is -2 and P[3][2] is -3: -3 / -3 gives 1 and -3 / -1 gives 3. An
            // orthographic matrix has no such form, so it gets 0, 1 and the flag.
            r.range = glm::vec3(P[3][2] / (P[2][2] - 1.0f), P[3][2] / (P[2][2] + 1.0f), 0.0f);
        }
        projectors.push_back(r);
    }
}

// The forward programs' uniforms that hold for every item one camera draws, and
// the features they turn on.
void Renderer::SetCameraUniforms(const RenderCamera& camera, const SceneLighting& L,
                                 const std::vector<ResolvedProjector>& projectors, const glm::mat4& viewProj,
                                 const glm::vec3& camPos) {
    // Nothing is uploaded to a program here. The values are stored in cam_, and UseVariant passes
    // them on to each program as the camera comes to use it.
    const Ids& ids = PropIds();
    CameraUniforms& c = *cam_;
    // Makes every program's stored stamp out of date at once, so none keeps the values of the
    // camera before.
    ++cameraStamp_;
    c.viewProj = viewProj;
    c.camPos = camPos;
    c.lightDir = SafeNormalize(L.sun.direction, glm::vec3(0, -1, 0));
    // A sun that is off becomes black light, so the shader needs no separate switch for it.
    c.lightColor = L.sun.enabled ? L.sun.color * L.sun.intensity : glm::vec3(0.0f);
    // Faces turned to the sky take more of the ambient than faces turned to the ground.
    c.ambientSky = filmic_ ? L.ambient * 1.18f : L.ambient;
    c.ambientGround = filmic_ ? L.ambient * glm::vec3(0.62f, 0.6f, 0.56f) : L.ambient;
    c.time = time_;
    c.rim = L.rim;
    // What glossy surfaces reflect: the sky a camera clears to, else (indoors) the room's ambient light.
    c.zenith = L.ambient * 1.6f;
    c.horizon = L.ambient * 1.1f;
    if (camera.clear == ClearMode::Skybox && camera.skybox && camera.skybox->Kind() == ShaderKind::SkyboxGradient) {
        c.zenith = glm::vec3(camera.skybox->GetColor(ids.sky));
        c.horizon = glm::vec3(camera.skybox->GetColor(ids.horizon));
    }
    // The setting alone is not enough: a reflection may be drawn before any shadow map exists, and
    // shadowValid_ holds it back until then.
    c.shadows = shadowValid_ && shadowSize_ > 0 && pixelLights_ > 0 && L.sun.enabled;
    BindTexture(2, c.shadows ? shadowTex_ : 0);
    if (c.shadows) {
        c.shadowMatrix = shadowMatrix_;
        // Holds the size of one texel in the map, the tap count, and one and a half texels in
        // world units. A 2048 map over 60 m has texels of about 0.029 m, so the last value is
        // about 0.044.
        c.shadowParams = glm::vec3(1.0f / static_cast<float>(shadowTexSize_), static_cast<float>(shadowTaps_),
                                   shadowTexelWorld_ * 1.5f);
        c.shadowCentre = shadowCentre_;
        c.shadowRadius = shadowHalfExtent_;
    }
    c.fogColor = L.fog.color;
    c.fogParams = glm::vec3(L.fog.start, L.fog.end, L.fog.density);
    c.projectors = projectors;
    // All four units are bound, with white where there is no cookie, so that no texture of an
    // earlier camera stays on them.
    for (int i = 0; i < RenderScene::MaxProjectors; ++i) {
        const bool used = i < static_cast<int>(projectors.size());
        const Texture* cookie = used ? projectors[static_cast<size_t>(i)].cookie : nullptr;
        BindTexture(4 + i, cookie ? cookie->GlName() : white_->GlName());
    }

    // The camera's half of the program key, which DrawItems joins with MaterialKey. The fog mode
    // and the projector count are shifted in without a mask, so they must fit their 2 and 3 bits
    // or they would spill into the next field.
    unsigned key = 0;
    if (pixelLights_ == 0) key |= ForwardKey::VertexLighting;
    if (c.shadows) key |= (shadowTaps_ >= 9 ? 3u : shadowTaps_ >= 4 ? 2u : 1u) << ForwardKey::ShadowShift;
    key |= static_cast<unsigned>(L.fog.mode) << ForwardKey::FogShift;
    key |= static_cast<unsigned>(projectors.size()) << ForwardKey::ProjectorShift;
    if (L.rim != glm::vec3(0.0f)) key |= ForwardKey::Rim;
    if (filmic_) key |= ForwardKey::Filmic;
    cameraKey_ = key;
}

// From the scratch buffer into the target: a plain copy, or the image effects
// (after resolving the multisampled buffer), then the edge smoothing.
void Renderer::ResolveCameraTarget(const RenderCamera& camera, const CameraTarget& t, const glm::mat4& viewProj,
                                   const glm::vec3& camPos, const SceneLighting& L) {
    // The steps depend on what the camera needs. Effects run first, smoothing follows on the
    // finished colours, and a picture smaller than the viewport is stretched last. Each step
    // writes either into the target or into a scratch buffer that the next one reads.
    const int vx = t.vx, vy = t.vy, vw = t.vw, vh = t.vh;
    const int sw = t.sw, sh = t.sh;  // the picture's size (less than the viewport's at a render scale)
    const bool stretched = sw != vw || sh != vh;
    const PostOutput finalOut{t.target->Fbo(), {vx, vy, vw, vh}};
    PostOutput out = finalOut;
    unsigned smoothSource = 0;
    if (t.smooth) {
        // Effects and smoothing need a buffer between them, as a pass cannot read the texture it
        // writes to. Without effects the scene's own colour texture is the source.
        if (t.effects) {
            FramebufferSpec ss;
            ss.width = sw;
            ss.height = sh;
            ss.depth = false;
            GlFramebuffer& between = targets_->Get(ss, 2);
            out = {between.Fbo(), {0, 0, sw, sh}};
            smoothSource = between.ColorTexture();
        } else {
            smoothSource = t.sceneFb->ColorTexture();
        }
    }
    if (!t.effects && t.smooth) {
        // Smoothed straight from the scene buffer below.
    } else if (!t.effects && stretched) {
        Stretch(t.sceneFb->ColorTexture(), t);
    } else if (!t.effects) {
        // This blit also resolves multisamples, which requires source and destination of equal
        // size. That holds, since a render scale is never combined with multisampling.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, t.sceneFb->Fbo());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t.target->Fbo());
        glBlitFramebuffer(0, 0, sw, sh, vx, vy, vx + vw, vy + vh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    } else {
        PostInput in;
        in.width = sw;
        in.height = sh;
        // The effects sample ordinary textures, so colour and depth are first resolved into a
        // plain buffer. A blit that includes depth has to use GL_NEAREST.
        if (t.samples > 0) {
            FramebufferSpec rs;
            rs.width = vw;
            rs.height = vh;
            rs.depthTexture = true;
            GlFramebuffer& resolved = targets_->Get(rs, 1);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, t.sceneFb->Fbo());
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved.Fbo());
            glBlitFramebuffer(0, 0, vw, vh, 0, 0, vw, vh, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
            in.color = resolved.ColorTexture();
            in.depth = resolved.DepthTexture();
        } else {
            in.color = t.sceneFb->ColorTexture();
            in.depth = t.sceneFb->DepthTexture();
        }
        if (camera.effects.sunShafts.enabled) {
            const glm::vec3 lightDir = SafeNormalize(L.sun.direction, glm::vec3(0, -1, 0));
            // Without a given position the sun is put 1000 units from the camera, against the
            // direction of its light.
            const glm::vec3 sunPos = camera.effects.sunShafts.sunWorldPosition.value_or(camPos - lightDir * 1000.0f);
            const glm::vec4 clip = viewProj * glm::vec4(sunPos, 1.0f);
            // A w of zero or less means the sun is not in front of the camera, and sunUv keeps its
            // default. Otherwise -1..1 is mapped to 0..1: a clip position of x 2, y 0, w 4 gives
            // (0.75, 0.5).
            if (clip.w > 0.0f) in.sunUv = glm::vec2(clip) / clip.w * 0.5f + 0.5f;
        }
        post_->Run(camera.effects, in, out, *targets_, stats_);
    }
    if (t.smooth && !stretched) {
        SmoothEdges(finalOut.fbo, t, smoothSource);
    } else if (t.smooth) {
        // Smoothed at the picture's size, then stretched over the viewport.
        FramebufferSpec ss;
        ss.width = sw;
        ss.height = sh;
        ss.depth = false;
        GlFramebuffer& smoothed = targets_->Get(ss, 3);
        // A makeshift CameraTarget whose viewport and picture size are both the scratch buffer's,
        // so smoothing fills that buffer from its corner, wherever the camera's real viewport
        // lies.
        SmoothEdges(smoothed.Fbo(), {t.target, sw, sh, 0, 0, sw, sh, sw, sh}, smoothSource);
        Stretch(smoothed.ColorTexture(), t);
    }
}

// Enlarges a picture over the camera's viewport, or only notes it down when stretches are held and
// the target is the back buffer. A held picture is a texture name, not a copy, so its scratch
// buffer must stay untouched until FinishScreen has drawn it.
void Renderer::Stretch(unsigned source, const CameraTarget& t) {
    const glm::ivec4 viewport(t.vx, t.vy, t.vw, t.vh);
    const unsigned fbo = t.target->Fbo();
    if (holdStretch_ && t.target == &device_.BackBuffer()) {
        held_ = {source, fbo, viewport, t.vx == 0 && t.vy == 0 && t.vw == t.tw && t.vh == t.th};
        return;
    }
    DrawStretch(source, fbo, viewport, 0);
}

bool Renderer::ScreenStretchHeld() const { return held_.source != 0 && held_.wholeScreen; }

// Draws the held picture, if there is one, and is harmless to call without. A layer is passed on
// only when the picture fills the whole screen; with a smaller viewport it is left out, which
// ScreenStretchHeld lets the caller find out beforehand.
void Renderer::FinishScreen(unsigned layer) {
    if (held_.source == 0) return;
    // Copied and cleared before drawing, so the same picture is not drawn twice.
    const HeldStretch h = held_;
    held_ = {};
    DrawStretch(h.source, h.fbo, h.viewport, h.wholeScreen ? layer : 0);
}

// Layer 0 stands for no layer and picks the plain program; any other is bound to unit 1 and drawn
// together with the picture in one pass.
void Renderer::DrawStretch(unsigned source, unsigned fbo, const glm::ivec4& viewport, unsigned layer) {
    glDisable(GL_SCISSOR_TEST);
    GlProgram& p = layer ? *stretchUnderLayer_ : *stretch_;
    BeginScreenPass(fbo, viewport, p);
    p.SetSampler("uSrc", 0);
    BindTexture(0, source);
    if (layer) {
        p.SetSampler("uLayer", 1);
        BindTexture(1, layer);
    }
    DrawScreenPass();  // not among the picture's draw calls, as the blit it took the place of was not
    // Puts unit 0 back, since BindTexture may have left unit 1 active.
    glActiveTexture(GL_TEXTURE0);
}

void Renderer::SmoothEdges(unsigned fbo, const CameraTarget& t, unsigned source) {
    GlProgram& fx = *fxaaProgram_;
    BeginScreenPass(fbo, {t.vx, t.vy, t.vw, t.vh}, fx);
    fx.SetSampler("uSrc", 0);
    // The step from one pixel to the next in texture coordinates of the source, 1/1280 for a
    // picture 1280 wide, which is why it uses the picture's size and not the viewport's.
    glUniform2f(fx.Uniform("uPixel"), 1.0f / static_cast<float>(t.sw), 1.0f / static_cast<float>(t.sh));
    BindTexture(0, source);
    DrawScreenPass();
    ++stats_.drawCalls;
}

// First half of a full-screen pass; the caller then sets uniforms and textures and ends with
// DrawScreenPass. Depth, blending and culling are off so that no earlier state can hide or mix the
// result.
void Renderer::BeginScreenPass(unsigned fbo, const glm::ivec4& viewport, GlProgram& program) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glUseProgram(program.Id());
    ++stats_.programSwitches;
}

// Three vertices make one triangle large enough to cover the viewport, with no seam down the
// middle as two would have. Depth test and depth writes come back on afterwards; culling and
// blending stay off until a later pass sets them.
void Renderer::DrawScreenPass() {
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.postPasses;
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

// Fits the sun's box around what the camera looks at and draws the depths of the lit opaque items
// into it. It leaves the matrix, centre, half extent and texel size for SetCameraUniforms, so all
// of them describe the map last drawn.
void Renderer::DrawShadowMap(const RenderCamera& camera, const RenderScene& scene) {
    // Storage is made again only when the chosen size differs from the size the texture has; the
    // texture and framebuffer names are reused.
    if (shadowTexSize_ != shadowSize_ || !shadowTex_) {
        if (!shadowTex_) glGenTextures(1, &shadowTex_);
        if (!shadowFbo_) glGenFramebuffers(1, &shadowFbo_);
        glBindTexture(GL_TEXTURE_2D, shadowTex_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // With comparison on, a lookup returns the result of testing a reference depth against the
        // map instead of the depth itself, and linear filtering blends neighbouring results rather
        // than depths.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindTexture(GL_TEXTURE_2D, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
        // The framebuffer has depth alone, so drawing and reading colour are turned off for it;
        // older GL versions otherwise treat it as incomplete.
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        shadowTexSize_ = shadowSize_;
    }
    // The box follows what the camera looks at: where its view ray meets the ground, or a little
    // ahead of it when the ray runs level. Snapped to whole texels so edges do not crawl as it moves.
    const glm::mat4 camToWorld = glm::inverse(camera.view);
    const glm::vec3 eye(camToWorld[3]);
    const glm::vec3 ahead = -glm::normalize(glm::vec3(camToWorld[2]));
    // An eye 6 m up that looks down with ahead.y -0.5 meets the ground after 12 m. A ray that is
    // level or rising takes 18, and one that would run far is cut at 30.
    float t = 18.0f;
    if (ahead.y < -0.05f) t = std::clamp(-eye.y / ahead.y, 0.0f, 30.0f);
    glm::vec3 centre = eye + ahead * t;
    centre.y = 0.0f;
    // Close up (the garage) a smaller box gives finer shadows; a street view takes the whole box.
    // A longer reach (Ultra) widens the box in proportion, and its larger map keeps the texels as fine.
    const float reach = shadowReach_ / kShadowHalfExtent;
    shadowHalfExtent_ = std::clamp((glm::length(centre - eye) * 1.2f + 6.0f) * reach, 10.0f, shadowReach_);
    // At the shortest reach, a ground point 12 m away gives 12 * 1.2 + 6 = 20.4 m; with the reach
    // doubled to 60 it gives 40.8 m.
    const float half = shadowHalfExtent_;
    const glm::vec3 dir = SafeNormalize(scene.lighting.sun.direction, glm::vec3(0, -1, 0));
    // lookAt needs an up vector that is not parallel to the view. With the sun almost overhead the
    // Y axis would be, so Z takes its place.
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    constexpr float depthRange = 200.0f;
    // The light stands half the depth range behind the centre, which puts the ground point midway
    // and leaves 100 m on either side for casters.
    glm::mat4 lightView = glm::lookAt(centre - dir * (depthRange * 0.5f), centre, up);
    const float texel = 2.0f * half / static_cast<float>(shadowSize_);
    glm::vec4 origin = lightView * glm::vec4(0, 0, 0, 1);
    // How far the world's origin lies past a texel edge in the light's view. With texels of 0.5
    // and the origin at 7.3 this is 0.3, and moving the view by -0.3 puts it on an edge. Fixed
    // points then keep their place within a texel as the box moves.
    const glm::vec2 snap = glm::vec2(origin) - glm::floor(glm::vec2(origin) / texel) * texel;
    lightView = glm::translate(glm::mat4(1.0f), glm::vec3(-snap, 0.0f)) * lightView;
    const glm::mat4 lightProj =
        glm::ortho(-half, half, -half, half, 0.0f, depthRange);
    const glm::mat4 lightViewProj = lightProj * lightView;
    shadowMatrix_ = lightViewProj;
    shadowCentre_ = centre;
    shadowTexelWorld_ = texel;
    shadowValid_ = true;

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);  // thin parts (signs, roofs seen from below) cast from either side
    // Pushes the stored depths slightly away from the light, more so on steep faces, so a lit
    // surface does not shade itself through rounding. It must be off again before anything else is
    // drawn.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    GlProgram& sp = *shadow_;
    glUseProgram(sp.Id());
    ++stats_.programSwitches;
    const int mvp = sp.Uniform("uLightMvp");
    // What the light's box holds, at the levels of detail the camera sees (merged batches member by member).
    CullView view;
    // The volume is the light's, but the eye and focal length are the camera's, so a caster's
    // level of detail follows its size in the picture and not its distance from the sun.
    view.viewProj = lightViewProj;
    view.eye = eye;
    view.focal = std::abs(camera.projection[1][1]);
    view.orthographic = Projection::IsOrthographic(camera.projection);
    view.maxRadius = half * 2.0f;  // the ground itself (wider than the box) only receives
    view.lodScale = 8.0f;          // a shadow 6 cm a texel shows no more of a car than its coarse levels
    Cull(scene, view, shadowCasters_);
    // The merged town needs no look here: the ranges of all its groups go in one call.
    const Mesh* merged = nullptr;
    // Ranges are gathered in these two lists and drawn after the loop. They are members so that
    // their memory is kept from frame to frame.
    mergedCounts_.clear();
    mergedOffsets_.clear();
    const Mesh* lastMesh = nullptr;
    const glm::mat4* lastModel = nullptr;
    for (const VisibleDraw& v : shadowCasters_.opaque) {
        if (v.item->material->Kind() != ShaderKind::Lit) continue;  // unlit signs, mirrors and skies cast nothing
        // Only the first merged mesh found is gathered, as one call can draw from one vertex
        // array. Groups of any other merged mesh take the ordinary way below.
        if (v.rangeCount > 0 && (!merged || merged == v.mesh)) {
            merged = v.mesh;
            const auto first = static_cast<size_t>(v.firstRange);
            mergedCounts_.insert(mergedCounts_.end(), shadowCasters_.counts.begin() + static_cast<long>(first),
                                 shadowCasters_.counts.begin() + static_cast<long>(first) + v.rangeCount);
            mergedOffsets_.insert(mergedOffsets_.end(), shadowCasters_.offsets.begin() + static_cast<long>(first),
                                  shadowCasters_.offsets.begin() + static_cast<long>(first) + v.rangeCount);
            continue;
        }
        // Compares addresses, not matrices: draws that share a model skip the upload, and equal
        // matrices stored apart merely cost one more.
        if (v.model != lastModel) {
            const glm::mat4 m = lightViewProj * *v.model;
            glUniformMatrix4fv(mvp, 1, GL_FALSE, &m[0][0]);
            lastModel = v.model;
        }
        if (v.mesh != lastMesh) {
            glBindVertexArray(v.mesh->Vao());
            lastMesh = v.mesh;
        }
        DrawGeometry(shadowCasters_, v);
        ++stats_.shadowCasters;
    }
    if (merged && !mergedCounts_.empty()) {
        // No model matrix is applied, so the merged mesh must have its vertices in world space
        // already.
        glUniformMatrix4fv(mvp, 1, GL_FALSE, &lightViewProj[0][0]);
        glBindVertexArray(merged->Vao());
        glMultiDrawElements(GL_TRIANGLES, mergedCounts_.data(), GL_UNSIGNED_INT, mergedOffsets_.data(),
                            static_cast<GLsizei>(mergedCounts_.size()));
        ++stats_.drawCalls;
        ++stats_.shadowCasters;
        for (int c : mergedCounts_) stats_.triangles += c / 3;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
}

// Darkens the ground under objects by multiplying the colours there, so it has to run after the
// opaque items and the sky.
void Renderer::DrawContactShadows(const glm::mat4& viewProj, const RenderScene& scene) {
    if (scene.contactShadows.empty() || contactStrength_ <= 0.0f) return;
    GlProgram& cp = *contact_;
    glUseProgram(cp.Id());
    ++stats_.programSwitches;
    glEnable(GL_BLEND);
    glBlendFunc(GL_DST_COLOR, GL_ZERO);  // multiplies what is drawn
    glDepthMask(GL_FALSE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative offsets pull the patches a little towards the viewer, so they win the depth test
    // against the ground they lie on instead of flickering with it.
    glPolygonOffset(-1.0f, -2.0f);
    glBindVertexArray(quad_->Vao());
    const int mvpLoc = cp.Uniform("uMvp"), strengthLoc = cp.Uniform("uStrength");
    const SubMesh sm = quad_->Submesh(0);
    // Patches off screen or beyond the draw distance cost a draw call each and show nothing.
    const Frustum frustum(viewProj);
    for (const ContactShadowDesc& c : scene.contactShadows) {
        const glm::vec3 centre(c.model[3]);
        // The longest axis of the model is taken as the radius. A unit square's corners are only
        // 0.71 from its centre, so a patch scaled by 2 gets radius 2 while its corners reach 1.41,
        // and none is dropped too early.
        const float radius = std::max({glm::length(glm::vec3(c.model[0])), glm::length(glm::vec3(c.model[1])),
                                       glm::length(glm::vec3(c.model[2]))});
        if (!frustum.SphereVisible(centre, radius) ||
            (drawDistance_ > 0 && glm::length(centre - cameraEye_) - radius > drawDistance_)) {
            ++stats_.culled;
            continue;
        }
        const glm::mat4 m = viewProj * c.model;
        glUniformMatrix4fv(mvpLoc, 1, GL_FALSE, &m[0][0]);
        glUniform1f(strengthLoc, std::clamp(c.strength * contactStrength_, 0.0f, 1.0f));
        // With an index buffer bound, the last argument is a byte offset into it and not an
        // address: firstIndex 100 becomes 400.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(sm.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(sm.firstIndex) * sizeof(std::uint32_t)));
        ++stats_.drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

// Relies on camera.skybox being set, which ClearCameraTarget has checked before it reported a sky.
void Renderer::DrawSkybox(const RenderCamera& camera, const SceneLighting& lighting) {
    const Material& m = *camera.skybox;
    const Ids& ids = PropIds();
    GlProgram& s = *skybox_;
    glUseProgram(s.Id());
    ++stats_.programSwitches;
    // Only the rotation is kept. The sky counts as infinitely far away, so moving the camera must
    // not shift it.
    const glm::mat3 camToWorld(glm::inverse(camera.view));
    const glm::mat4& p = camera.projection;
    glUniformMatrix3fv(s.Uniform("uCamToWorld"), 1, GL_FALSE, &camToWorld[0][0]);
    // Undoes the projection for a view ray: at the picture's edge, 1 / p[1][1] is the tangent of
    // half the field of view, about 0.58 at 60 degrees. The offset does the same for projections
    // whose centre is off the middle.
    glUniform2f(s.Uniform("uRayScale"), 1.0f / p[0][0], 1.0f / p[1][1]);
    glUniform2f(s.Uniform("uRayOffset"), p[2][0], p[2][1]);
    glUniform1i(s.Uniform("uOrtho"), Projection::IsOrthographic(p) ? 1 : 0);
    const glm::vec4 skyC = m.GetColor(ids.sky), horizon = m.GetColor(ids.horizon), ground = m.GetColor(ids.ground),
                    sun = m.GetColor(ids.sunColor);
    glUniform4fv(s.Uniform("uSky"), 1, &skyC.x);
    glUniform4fv(s.Uniform("uHorizon"), 1, &horizon.x);
    glUniform4fv(s.Uniform("uGround"), 1, &ground.x);
    glUniform4fv(s.Uniform("uSunColor"), 1, &sun.x);
    glUniform1f(s.Uniform("uExponent"), m.GetFloat(ids.exponent));
    glUniform1f(s.Uniform("uSunSize"), m.GetFloat(ids.sunSize));
    const glm::vec3 dir = SafeNormalize(lighting.sun.direction, glm::vec3(0, -1, 0));
    glUniform3fv(s.Uniform("uLightDir"), 1, &dir.x);
    glUniform1i(s.Uniform("uSunOn"), lighting.sun.enabled ? 1 : 0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);  // only where the depth is still the cleared far plane
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    ++stats_.triangles;
    glDepthMask(GL_TRUE);
}

// Sets the uniforms and textures of one item's material. The program that u belongs to must be in
// use, so DrawItems calls this after UseVariant and again whenever the material or the block
// changes.
void Renderer::BindMaterial(const DrawItem& item, const ForwardUniforms& u) {
    const Material& m = *item.material;
    const MaterialPropertyBlock* b = item.properties;
    const Ids& ids = PropIds();
    const glm::vec4 color = ColorOf(m, b, ids.color), st = ColorOf(m, b, ids.mainTexST);
    glUniform4fv(u.color, 1, &color.x);
    glUniform4fv(u.mainTexST, 1, &st.x);
    if (m.Kind() == ShaderKind::Lit) {
        const glm::vec4 spec = ColorOf(m, b, ids.specColor), emission = ColorOf(m, b, ids.emission);
        glUniform4fv(u.specColor, 1, &spec.x);
        glUniform4fv(u.emission, 1, &emission.x);
        glUniform1f(u.shininess, FloatOf(m, b, ids.shininess));
    } else {
        // Uniforms keep their values between draws, so what does not apply is set to zero rather
        // than skipped.
        glUniform4f(u.emission, 0, 0, 0, 0);
        glUniform1f(u.shininess, 0.0f);
    }
    glUniform1f(u.gloss, m.Kind() == ShaderKind::Lit ? FloatOf(m, b, ids.gloss) : 0.0f);
    glUniform1f(u.worldTiling, FloatOf(m, b, ids.worldTiling));
    glUniform1f(u.pulse, FloatOf(m, b, ids.pulse));
    const Texture* main = TextureOf(m, b, ids.mainTex);
    // White leaves a colour unchanged when multiplied, and binding it keeps the last item's
    // texture from staying on the unit.
    BindTexture(0, main ? main->GlName() : white_->GlName());
    if (main) main->ApplyMipLimit(textureLimit_);
    if (m.Kind() == ShaderKind::Reflective) {
        glUniform1f(u.reflStrength, FloatOf(m, b, ids.reflStrength));
        const Texture* refl = TextureOf(m, b, ids.reflTex);
        // A reflective surface without a picture reflects black.
        unsigned name = refl ? refl->GlName() : black_->GlName();
        // Never sample the texture being drawn into (a mirror seen in its own reflection).
        if (refl) {
            if (const auto* rt = dynamic_cast<const RenderTexture*>(refl);
                rt && rt->Framebuffer().Fbo() == drawFbo_)
                name = black_->GlName();
        }
        BindTexture(1, name);
    }
}

// Sorts out what a view draws and at which level of detail, for cameras and the sun alike. Out is
// cleared but refilled in place; its draws point into the scene's items and batches, so the scene
// must not change until they are drawn.
void Renderer::Cull(const RenderScene& scene, const CullView& view, VisibleSet& out) const {
    out.Clear();
    const Frustum frustum(view.viewProj);
    // Share of the screen's height a sphere covers, scaled so a bias above 1 picks coarser levels sooner.
    const float sizeScale = view.focal / (lodBias_ * std::max(view.lodScale, 0.01f));
    // A sphere of radius 1 at distance 50 with focal 1.73 and both scales at 1 has a share of
    // about 0.035. Orthographic views do not shrink with distance, and the floor under the
    // distance avoids dividing by zero at the eye.
    auto screenShare = [&](float radius, float distance) {
        return view.orthographic ? radius * sizeScale : radius * sizeScale / std::max(distance, 1e-3f);
    };
    // Below about one pixel of radius on a 720-pixel screen a thing is not drawn at all.
    constexpr float kTooSmall = 0.0012f;
    // The last level whose limit lies above the share wins, so levels must be listed from fine to
    // coarse. With limits 0.2 and 0.05, a share of 0.1 takes the first and 0.03 the second. Levels
    // without a mesh are passed over.
    auto pick = [&](const DrawItem& item, float share) {
        const Mesh* mesh = item.mesh;
        if (!levelsOfDetail_) return mesh;
        for (int i = 0; i < item.lodCount; ++i)
            if (share < item.lods[i].screenSize && item.lods[i].mesh) mesh = item.lods[i].mesh;
        return mesh;
    };
    for (const DrawItem& item : scene.items) {
        // Items that cannot be drawn are dropped without being counted as culled. The layer check
        // also protects the shift below and the 32-entry mask table that DrawItems reads.
        if (!item.mesh || !item.material || item.layer < 0 || item.layer > 31) continue;
        if (item.submesh < 0 || item.submesh >= item.mesh->SubmeshCount()) continue;
        if (item.material->Kind() == ShaderKind::Projector || item.material->Kind() == ShaderKind::SkyboxGradient)
            continue;
        if (((view.cullingMask >> item.layer) & 1u) == 0) {
            ++out.culled;
            continue;
        }
        // Distances are measured to the near side of the sphere, so a large thing stays while part
        // of it is within reach. A limit of 0 turns the radius or distance test off.
        auto outOfView = [&](const glm::vec3& centre, float radius, float distance) {
            return (view.maxRadius > 0 && radius > view.maxRadius) || !frustum.SphereVisible(centre, radius) ||
                   (view.drawDistance > 0 && distance - radius > view.drawDistance) ||
                   screenShare(radius, distance) < kTooSmall;
        };
        const bool transparent = item.material->Transparent();
        if (item.batch) {
            const StaticBatch& batch = *item.batch;
            const int group = item.batchGroup;
            // The whole group is tested first, which saves looking at its members one by one when
            // none can be seen.
            const float bd = glm::length(batch.Centre(group) - view.eye);
            if (!frustum.SphereVisible(batch.Centre(group), batch.Radius(group)) ||
                (view.drawDistance > 0 && bd - batch.Radius(group) > view.drawDistance)) {
                out.culled += static_cast<int>(batch.Members(group).size());
                continue;
            }
            // One draw for all the group's visible members. Its ranges must lie side by side in
            // out.counts from this starting index on, so no other group may add ranges before this
            // one is finished.
            VisibleDraw merged{&item, &batch.GetMesh(), 0, &item.model, bd, static_cast<int>(out.counts.size()), 0};
            std::uint32_t runFirst = 0, runEnd = 0;
            // Closes the current run of indices and stores it as a count and a byte offset. With
            // no run open it does nothing, so it can be called freely.
            auto flush = [&] {
                if (runEnd == runFirst) return;
                out.counts.push_back(static_cast<int>(runEnd - runFirst));
                out.offsets.push_back(reinterpret_cast<const void*>(static_cast<uintptr_t>(runFirst) * sizeof(std::uint32_t)));
                ++merged.rangeCount;
                runFirst = runEnd = 0;
            };
            for (const StaticBatch::Member& m : batch.Members(group)) {
                if (!m.present) continue;
                const float d = glm::length(m.centre - view.eye);
                if (outOfView(m.centre, m.radius, d)) {
                    ++out.culled;
                    continue;
                }
                const float share = screenShare(m.radius, d);
                int level = 0;
                // Level 0 is the full one and has no limit. Later levels replace it as long as the
                // share lies under theirs, and with levels of detail turned off the loop never
                // starts.
                for (int l = 1; l < m.levels && levelsOfDetail_; ++l)
                    if (share < m.screenSize[l]) level = l;
                const BatchRange r = m.range[level];
                // An empty range means this level is not part of the merged mesh. The member is
                // then drawn alone from its own mesh with its own matrix, or not at all if it has
                // none.
                if (r.count == 0) {
                    if (m.own) (transparent ? out.transparent : out.opaque).push_back({&item, m.own, m.submesh, &m.model, d, 0, 0});
                    continue;
                }
                // With a run of indices 0 to 300 open, a range starting at 300 with 120 indices
                // stretches it to 420. One starting at 600 closes the run and opens another.
                if (r.first == runEnd && runEnd != runFirst) {
                    runEnd += r.count;  // the next member in the merged mesh: one range
                } else {
                    flush();
                    runFirst = r.first;
                    runEnd = r.first + r.count;
                }
            }
            // The last run is still open after the loop and would be lost without this.
            flush();
            if (merged.rangeCount > 0) (transparent ? out.transparent : out.opaque).push_back(merged);
            continue;
        }
        const Bounds& b = item.mesh->LocalBounds();
        const glm::vec3 centre = glm::vec3(item.model * glm::vec4(b.Center(), 1.0f));
        // A model may scale its axes differently; the largest scale keeps the sphere around the
        // whole mesh.
        const float scale = std::max({glm::length(glm::vec3(item.model[0])), glm::length(glm::vec3(item.model[1])),
                                      glm::length(glm::vec3(item.model[2]))});
        const float radius = glm::length(b.Extents()) * scale;
        const float distance = glm::length(centre - view.eye);
        if (outOfView(centre, radius, distance)) {
            ++out.culled;
            continue;
        }
        const Mesh* mesh = pick(item, screenShare(radius, distance));
        // A coarser mesh may have fewer submeshes than the full one, in which case the full mesh
        // is drawn.
        if (item.submesh >= mesh->SubmeshCount()) mesh = item.mesh;
        (transparent ? out.transparent : out.opaque).push_back({&item, mesh, item.submesh, &item.model, distance, 0, 0});
    }
    // Within a render queue, draws of the same material, block and mesh end up side by side, which
    // is what lets the draw loops skip repeated state. The order of the addresses themselves means
    // nothing.
    std::sort(out.opaque.begin(), out.opaque.end(), [](const VisibleDraw& a, const VisibleDraw& b) {
        const DrawItem &x = *a.item, &y = *b.item;
        if (x.material->RenderQueue() != y.material->RenderQueue())
            return x.material->RenderQueue() < y.material->RenderQueue();
        if (x.material != y.material) return x.material < y.material;
        if (x.properties != y.properties) return x.properties < y.properties;
        return a.mesh < b.mesh;
    });
    // Blending needs the far surfaces first, so distance decides within a queue and state changes
    // are accepted. The stable sort keeps scene order at equal distances, so such surfaces do not
    // swap from frame to frame.
    std::stable_sort(out.transparent.begin(), out.transparent.end(), [](const VisibleDraw& a, const VisibleDraw& b) {
        if (a.item->material->RenderQueue() != b.item->material->RenderQueue())
            return a.item->material->RenderQueue() < b.item->material->RenderQueue();
        return a.distance > b.distance;
    });
}

// Issues one draw and counts it. The mesh's vertex array must already be bound, and set must be
// the one v was put in, because firstRange is an index into its lists.
void Renderer::DrawGeometry(const VisibleSet& set, const VisibleDraw& v) {
    if (v.rangeCount > 0) {
        const auto first = static_cast<size_t>(v.firstRange);
        glMultiDrawElements(GL_TRIANGLES, &set.counts[first], GL_UNSIGNED_INT, &set.offsets[first], v.rangeCount);
        ++stats_.drawCalls;
        for (int i = 0; i < v.rangeCount; ++i) stats_.triangles += set.counts[first + static_cast<size_t>(i)] / 3;
        return;
    }
    const SubMesh sm = v.mesh->Submesh(v.submesh);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(sm.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(sm.firstIndex) * sizeof(std::uint32_t)));
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int>(sm.indexCount / 3);
}

void Renderer::DrawDepth(const RenderCamera& camera, const VisibleSet& set, const glm::mat4& viewProj) {
    if (set.opaque.empty()) return;
    // DrawGeometry adds to the common counters. Their values are kept here and put back at the
    // end: going from 10 to 25 calls adds 15 to the depth pass and returns the total to 10.
    const int callsBefore = stats_.drawCalls, trianglesBefore = stats_.triangles;
    GlProgram& dp = *depth_;
    glUseProgram(dp.Id());
    ++stats_.programSwitches;
    const int modelLoc = dp.Uniform("uModel");
    glUniformMatrix4fv(dp.Uniform("uViewProj"), 1, GL_FALSE, &viewProj[0][0]);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Only depths are wanted. Colour writes must be on again at the end, or the lit pass would
    // leave no picture.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // Two inversions cancel out, the camera's and the renderer's own; a mirrored model below
    // counts as one more.
    const bool invert = camera.invertCulling != invertCulling_;
    const Mesh* lastMesh = nullptr;
    const glm::mat4* lastModel = nullptr;
    // No real state is -1, so the first draw sets both whatever earlier passes left behind.
    int lastFront = -1, lastCull = -1;
    for (const VisibleDraw& v : set.opaque) {
        const int cull = static_cast<int>(v.item->material->Cull());
        if (cull != lastCull) {
            if (v.item->material->Cull() == CullMode::Off) {
                glDisable(GL_CULL_FACE);
            } else {
                glEnable(GL_CULL_FACE);
                glCullFace(v.item->material->Cull() == CullMode::Back ? GL_BACK : GL_FRONT);
            }
            lastCull = cull;
        }
        if (v.model != lastModel) {
            // A negative determinant means the model turns its triangles inside out. Inverted and
            // mirrored together give the normal winding again; just one of them makes clockwise
            // the front.
            const bool mirrored = glm::determinant(glm::mat3(*v.model)) < 0.0f;
            const int front = (invert != mirrored) ? 1 : 0;
            if (front != lastFront) {
                glFrontFace(front ? GL_CW : GL_CCW);
                lastFront = front;
            }
            glUniformMatrix4fv(modelLoc, 1, GL_FALSE, &(*v.model)[0][0]);
            lastModel = v.model;
        }
        if (v.mesh != lastMesh) {
            glBindVertexArray(v.mesh->Vao());
            lastMesh = v.mesh;
        }
        DrawGeometry(set, v);
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Counted apart: the budget of draws and triangles is the picture's own.
    stats_.depthDrawCalls += stats_.drawCalls - callsBefore;
    stats_.depthTriangles += stats_.triangles - trianglesBefore;
    stats_.drawCalls = callsBefore;
    stats_.triangles = trianglesBefore;
}

// Draws a sorted list with the forward programs and sends only the state that changed since the
// last draw. SetCameraUniforms must have run for this camera, as cameraKey_ and the uniforms come
// from it.
void Renderer::DrawItems(const RenderCamera& camera, const VisibleSet& set, const std::vector<VisibleDraw>& list,
                         bool transparent, const unsigned* projMaskByLayer) {
    if (list.empty()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    if (transparent) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces are tested against depth but do not write it, so one cannot hide
        // another that is drawn after it.
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    const bool invert = camera.invertCulling != invertCulling_;
    const Material* lastMaterial = nullptr;
    const MaterialPropertyBlock* lastBlock = nullptr;
    const Mesh* lastMesh = nullptr;
    const glm::mat4* lastModel = nullptr;
    // No layer's mask has all bits set, as there are at most four projectors, so the first draw
    // always uploads its mask.
    unsigned lastMask = ~0u;
    int lastFront = -1;
    int lastCull = -1;
    ForwardVariant* program = nullptr;
    unsigned programKey = 0;
    for (const VisibleDraw& v : list) {
        const DrawItem& item = *v.item;
        if (item.material != lastMaterial || item.properties != lastBlock) {
            // The two halves use separate bits, so or-ing them loses nothing.
            const unsigned key = cameraKey_ | MaterialKey(item);
            if (!program || key != programKey) {  // another program: the model and mask are set on it afresh
                program = &UseVariant(key);
                programKey = key;
                lastModel = nullptr;
                lastMask = ~0u;
            }
            BindMaterial(item, program->u);
            lastMaterial = item.material;
            lastBlock = item.properties;
        }
        const int cull = static_cast<int>(item.material->Cull());
        if (cull != lastCull) {
            if (item.material->Cull() == CullMode::Off) {
                glDisable(GL_CULL_FACE);
            } else {
                glEnable(GL_CULL_FACE);
                glCullFace(item.material->Cull() == CullMode::Back ? GL_BACK : GL_FRONT);
            }
            lastCull = cull;
        }
        const glm::mat4& model = *v.model;
        if (v.model != lastModel) {
            // A mirrored model matrix flips winding just like a mirrored camera.
            const bool mirrored = glm::determinant(glm::mat3(model)) < 0.0f;
            const int front = (invert != mirrored) ? 1 : 0;
            if (front != lastFront) {
                glFrontFace(front ? GL_CW : GL_CCW);
                lastFront = front;
            }
            // The inverse transpose keeps normals at right angles to surfaces under uneven
            // scaling: a model stretched by 2 along X has the X part of its normals halved. The
            // plain matrix would tilt them the wrong way.
            const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(model)));
            glUniformMatrix4fv(program->u.model, 1, GL_FALSE, &model[0][0]);
            glUniformMatrix3fv(program->u.normalMat, 1, GL_FALSE, &normalMat[0][0]);
            lastModel = v.model;
        }
        const unsigned projMask = projMaskByLayer[item.layer];
        if (projMask != lastMask) {
            glUniform1i(program->u.projMask, static_cast<int>(projMask));
            lastMask = projMask;
        }
        // The vertex array is not part of a program, so it stays bound when the program changes
        // and lastMesh needs no reset there.
        if (v.mesh != lastMesh) {
            glBindVertexArray(v.mesh->Vao());
            lastMesh = v.mesh;
        }
        DrawGeometry(set, v);
    }
}

}  // namespace Platform
