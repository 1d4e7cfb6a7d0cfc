#include "platform/window/render_system.h"

#include <algorithm>
#include <filesystem>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/ads/ad_mediation.h"
#include "platform/app/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/components/bloom.h"
#include "platform/render/components/camera.h"
#include "platform/render/components/color_grading.h"
#include "platform/render/components/contact_shadow.h"
#include "platform/render/components/graphics_settings.h"
#include "platform/render/components/light.h"
#include "platform/render/components/mesh_renderer.h"
#include "platform/render/components/projector.h"
#include "platform/render/components/render_settings.h"
#include "platform/render/components/sun_shafts.h"
#include "platform/render/components/texture_ref.h"
#include "platform/render/graphics_device.h"
#include "platform/render/graphics_error.h"
#include "platform/render/mesh.h"
#include "platform/render/render_texture.h"
#include "platform/render/renderer.h"
#include "platform/render/texture_2d.h"
#include "platform/window/frame_overlays.h"
#include "platform/window/paint_list.h"
#include "platform/window/paint_list_painter.h"
#include "platform/window/ui_to_paint.h"

namespace Platform {
namespace {

constexpr int kMaxNestedRenders = 4;  // a camera rendered from a hook of another, and so on

glm::vec4 Vec(const Color& c) { return {c.r, c.g, c.b, c.a}; }
glm::vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

ClearMode ToClear(CameraClear c) {
    switch (c) {
        case CameraClear::Skybox: return ClearMode::Skybox;
        case CameraClear::SolidColor: return ClearMode::SolidColor;
        case CameraClear::Depth: return ClearMode::DepthOnly;
        case CameraClear::Nothing: return ClearMode::Nothing;
    }
    return ClearMode::SolidColor;
}

FogMode ToFog(RenderFogMode m) {
    switch (m) {
        case RenderFogMode::Linear: return FogMode::Linear;
        case RenderFogMode::Exponential: return FogMode::Exponential;
        case RenderFogMode::ExponentialSquared: return FogMode::ExponentialSquared;
    }
    return FogMode::Off;
}

bool InMask(std::int32_t mask, int layer) {
    return layer >= 0 && layer < 32 && (static_cast<std::uint32_t>(mask) & (1u << layer)) != 0;
}

}  // namespace

RenderSystem::RenderSystem(GraphicsDevice& device, std::string assetsDir)
    : device_(device), assetsDir_(std::move(assetsDir)), renderer_(std::make_unique<Renderer>(device)),
      painter_(std::make_unique<PaintListPainter>(device, assetsDir_.empty() ? "" : assetsDir_ + "/sprites")) {
    TextureRef::SetResolver([this](const TextureRef& ref) { return Resolve(ref); });
    Camera::SetRenderHandler([this](Camera& camera) {
        if (depth_ >= kMaxNestedRenders) return;
        DrawCamera(camera, true);
    });
}

RenderSystem::~RenderSystem() {
    Camera::SetRenderHandler(nullptr);
    Camera::SetCurrent(nullptr);
    TextureRef::SetResolver(nullptr);
    TextureRef::ReleaseAllGpu();
    meshes_.clear();
    painter_.reset();
    renderer_.reset();
}

std::shared_ptr<Texture> RenderSystem::Resolve(const TextureRef& ref) {
    try {
        if (ref.GetKind() == TextureRef::Kind::RenderTarget)
            return RenderTexture::Create(std::max(ref.Width(), 1), std::max(ref.Height(), 1), ref.DepthBits(), ref.name);
        const std::string path = assetsDir_ + "/textures/" + ref.name + ".png";
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) {
            Log::Warning("Texture '" + ref.name + "' has no picture " + path + ": drawn plain");
            return Texture2D::Solid(255, 255, 255, 255);
        }
        return Texture2D::Load(path);
    } catch (const GraphicsError& e) {
        Log::Warning(std::string("Texture '") + ref.name + "': " + e.what());
        return Texture2D::Solid(255, 255, 255, 255);
    }
}

Mesh* RenderSystem::GpuMesh(const std::shared_ptr<const MeshData>& data) {
    auto it = meshes_.find(data.get());
    if (it != meshes_.end() && !it->second.source.expired()) return it->second.mesh.get();
    CachedMesh c;
    c.source = data;
    try {
        c.mesh = Mesh::Create(*data);
    } catch (const GraphicsError& e) {
        Log::Error(std::string("Mesh not drawn: ") + e.what());
    }
    Mesh* m = c.mesh.get();
    meshes_[data.get()] = std::move(c);
    return m;
}

void RenderSystem::ApplySettings() {
    const GraphicsValues& v = GraphicsSettings::Values();
    if (device_.MsaaSamples() != std::min(v.antiAliasing, device_.MaxMsaaSamples())) device_.SetMsaaSamples(v.antiAliasing);
    if (!device_.Offscreen() && device_.VSyncCount() != v.vSyncCount) device_.SetVSyncCount(v.vSyncCount);
    renderer_->SetTextureLimit(v.textureLimit);
    renderer_->SetPixelLightCount(v.pixelLightCount);
    renderer_->SetInvertCulling(v.invertCulling);
    if (v.resolutionRequests != appliedResolutionRequests_) {
        appliedResolutionRequests_ = v.resolutionRequests;
        try {
            device_.SetResolution(v.width, v.height, v.fullscreen);
        } catch (const GraphicsError& e) {
            Log::Warning(e.what());
        }
    }
}

void RenderSystem::CollectObject(SceneObject& object) {
    if (!object.activeSelf()) return;
    bool drawn = false;
    for (MeshRenderer* r : object.GetComponents<MeshRenderer>()) {
        if (!r->enabled() || !r->mesh || r->sharedMaterials.empty()) continue;
        Mesh* mesh = GpuMesh(r->mesh);
        if (!mesh) continue;
        const Mat4 model = object.GetTransform().LocalToWorld();
        const MaterialPropertyBlock* block = r->PropertyBlock().IsEmpty() ? nullptr : &r->PropertyBlock();
        const int materials = static_cast<int>(r->sharedMaterials.size());
        for (int i = 0; i < mesh->SubmeshCount(); ++i) {
            const Material* m = r->sharedMaterials[static_cast<size_t>(std::min(i, materials - 1))].get();
            if (!m) continue;
            scene_.items.push_back({mesh, i, m, block, model, object.layer});
            drawn = true;
        }
    }
    if (drawn) drawnObjects_.push_back(&object);
    for (ContactShadow* c : object.GetComponents<ContactShadow>()) {
        if (!c->enabled()) continue;
        const Mat4 model = glm::scale(glm::translate(object.GetTransform().LocalToWorld(), c->offset),
                                      glm::vec3(c->width, 1.0f, c->length));
        scene_.contactShadows.push_back({model, c->strength});
    }
    for (Camera* c : object.GetComponents<Camera>())
        if (c->enabled()) cameras_.push_back(c);
    if (!scene_.lighting.sun.enabled)
        for (Light* l : object.GetComponents<Light>())
            if (l->enabled()) {
                scene_.lighting.sun.enabled = true;
                scene_.lighting.sun.direction = l->Direction();
                scene_.lighting.sun.color = Rgb(l->color);
                scene_.lighting.sun.intensity = l->intensity;
                break;
            }
    for (Projector* p : object.GetComponents<Projector>()) {
        if (!p->enabled()) continue;
        ProjectorDesc d;
        d.view = p->ViewMatrix();
        d.projection = p->ProjectionMatrix();
        d.material = p->material.get();
        d.ignoreLayers = static_cast<std::uint32_t>(p->ignoreLayers);
        scene_.projectors.push_back(d);
    }
    for (const auto& child : object.Children()) CollectObject(*child);
}

void RenderSystem::Collect(Scene& scene) {
    scene_.items.clear();
    scene_.contactShadows.clear();
    scene_.projectors.clear();
    drawnObjects_.clear();
    cameras_.clear();
    scene_.lighting = SceneLighting{};
    scene_.lighting.sun.enabled = false;
    for (const auto& root : scene.Roots()) CollectObject(*root);
    std::stable_sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    if (const RenderSettings* rs = RenderSettings::Current()) {
        scene_.lighting.ambient = Rgb(rs->ambientLight);
        scene_.lighting.rim = Rgb(rs->rimLight);
        scene_.lighting.fog.mode = rs->fog ? ToFog(rs->fogMode) : FogMode::Off;
        scene_.lighting.fog.color = Vec(rs->fogColor);
        scene_.lighting.fog.start = rs->fogStartDistance;
        scene_.lighting.fog.end = rs->fogEndDistance;
        scene_.lighting.fog.density = rs->fogDensity;
        skybox_.SetColor("_SkyColor", Vec(rs->skyColor));
        skybox_.SetColor("_HorizonColor", Vec(rs->horizonColor));
        skybox_.SetColor("_GroundColor", Vec(rs->groundColor));
        skybox_.SetFloat("_Exponent", rs->skyExponent);
        skybox_.SetColor("_SunColor", Vec(rs->sunColor));
        skybox_.SetFloat("_SunSize", rs->sunSize);
    } else {
        skybox_ = Material(ShaderKind::SkyboxGradient);
    }
}

void RenderSystem::DrawCamera(Camera& camera, bool runHooks) {
    Scene* scene = Engine::ActiveScene();
    if (!scene) return;
    ++depth_;
    Camera* previous = Camera::Current();
    Camera::SetCurrent(&camera);
    if (runHooks) {
        // What this camera sees gets its before-render hooks first (a mirror renders its reflection there).
        Collect(*scene);
        const std::vector<SceneObject*> seen = drawnObjects_;
        for (SceneObject* o : seen) {
            if (!InMask(camera.cullingMask, o->layer)) continue;
            for (const auto& c : o->Components())
                if (c->enabled() && !c->IsDestroyed()) c->OnBeforeRender(camera);
        }
    }
    Collect(*scene);  // hooks may have changed materials or objects

    RenderCamera rc;
    rc.view = camera.WorldToCameraMatrix();
    rc.projection = camera.ProjectionMatrix();
    rc.viewport = {camera.rect.x, camera.rect.y, camera.rect.z, camera.rect.w};
    rc.clear = ToClear(camera.clearFlags);
    rc.background = Vec(camera.backgroundColor);
    rc.skybox = &skybox_;
    rc.cullingMask = static_cast<std::uint32_t>(camera.cullingMask);
    // The scene's cameras look along +Z (its world is left-handed), so the view
    // mirrors the world into GL's eye space and every front face turns clockwise.
    // A mirror's reflected view mirrors it back and says so with the global flag.
    rc.invertCulling = true;
    const std::shared_ptr<TextureRef> target = camera.TargetTexture();
    std::shared_ptr<Texture> keepTarget;
    if (target) {
        keepTarget = target->Backing();
        rc.target = dynamic_cast<RenderTexture*>(keepTarget.get());
    }
    const SceneObject& o = camera.gameObject();
    if (auto* b = o.GetComponent<Bloom>()) rc.effects.bloom = b->Effect();
    if (auto* g = o.GetComponent<ColorGrading>()) rc.effects.colorGrading = g->Effect();
    if (auto* s = o.GetComponent<SunShafts>()) rc.effects.sunShafts = s->Effect();
    // A mirror changes culling and pixel lights around its reflection camera's render.
    const GraphicsValues& settings = GraphicsSettings::Values();
    renderer_->SetInvertCulling(settings.invertCulling);
    renderer_->SetPixelLightCount(settings.pixelLightCount);
    renderer_->SetDrawDistance(settings.drawDistance);
    renderer_->SetShadows(settings.shadowResolution, settings.shadowTaps);
    // Under the sun's map the patches only deepen the contact; alone they are the shadow.
    renderer_->SetContactShadowStrength(settings.shadowResolution > 0 ? 0.6f : 1.0f);
    renderer_->SetSkyReflections(settings.skyReflections);
    renderer_->SetFxaa(settings.fxaa);
    renderer_->SetFilmicLight(true);
    renderer_->SetTime(static_cast<float>(Time::time()));
    if (!target || rc.target) {
        TextureRef::SetDrawingInto(target.get());
        renderer_->Render(rc, scene_);
        TextureRef::SetDrawingInto(nullptr);
    }
    Camera::SetCurrent(previous);
    --depth_;
}

void RenderSystem::DrawFrame(const UiDrawList* ui) {
    ApplySettings();
    renderer_->BeginFrame();
    if (++frame_ % 120 == 0)
        std::erase_if(meshes_, [](const auto& kv) { return kv.second.source.expired(); });

    bool screenDrawn = false;
    if (Scene* scene = Engine::ActiveScene()) {
        Collect(*scene);
        const std::vector<Camera*> cameras = cameras_;
        for (Camera* c : cameras) {
            if (c->IsDestroyed() || !c->enabled() || !c->gameObject().activeInHierarchy()) continue;
            DrawCamera(*c, true);
            if (!c->TargetTexture()) screenDrawn = true;
        }
    }
    if (!screenDrawn) {
        // Nothing looks at the screen: clear it rather than show a stale frame.
        RenderCamera clear;
        clear.background = glm::vec4(0, 0, 0, 1);
        renderer_->Render(clear, RenderScene{});
    }
    stats_.scene = renderer_->Stats();

    PaintList list;
    if (ui) AppendUiDrawList(*ui, list);
    AppendScreenFade(device_.Width(), device_.Height(), list);
    AppendSaveNotice(PlayerPrefs::SaveProblem(), device_.Width(), device_.Height(), list);
    AppendAdScreens(Ads::AdMediation::Instance().ScreenState(), device_.Width(), device_.Height(), list);
    device_.BindScreen();
    painter_->Paint(list);
    stats_.uiCommands = painter_->LastCommandCount();
}

}  // namespace Platform
