/*
 * Turns the active scene into draw calls, camera by camera, and puts the UI over the result.
 * DrawFrame walks the object tree once with tracking on, which counts how long each mesh has stood
 * still and merges long-still ones into batches; DrawCamera walks it again without tracking and
 * hands the list to the renderer. These walks refill the same scene_, drawnObjects_ and cameras_,
 * so loops that can start a nested render work on copies. A record ties each tracked renderer to
 * its batch members, and a change to the piece evicts it back to its own draw calls.
 */
#include "platform/window/render_system.h"

#include <algorithm>
#include <filesystem>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/ads/ad_mediation.h"
#include "platform/app/log.h"
#include "platform/engine/engine.h"
#include "platform/physics/rigid_body.h"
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
#include "platform/render/pass_timer.h"
#include "platform/render/projection.h"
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
// A mesh that has not moved or changed for this many frames is merged with the still town.
constexpr int kStillFramesToBatch = 30;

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

// Layers outside 0 to 31 are in no mask, and the range test also keeps the shift defined. A mask
// of 5 holds layers 0 and 2; -1 holds all 32.
bool InMask(std::int32_t mask, int layer) {
    return layer >= 0 && layer < 32 && (static_cast<std::uint32_t>(mask) & (1u << layer)) != 0;
}

}  // namespace

namespace {
// Source of id_. A MeshRenderer keeps that id beside its record index, so an index handed out by
// an earlier RenderSystem is not looked up in a later one's records_.
unsigned g_renderSystems = 0;
}

// The resolver and the render handler are static hooks that capture this, so the destructor must
// take them back. painter_ reads the member assetsDir_, as the parameter has been moved from;
// assetsDir_ must therefore be declared before painter_.
RenderSystem::RenderSystem(GraphicsDevice& device, std::string assetsDir)
    : device_(device), assetsDir_(std::move(assetsDir)), renderer_(std::make_unique<Renderer>(device)),
      painter_(std::make_unique<PaintListPainter>(device, assetsDir_.empty() ? "" : assetsDir_ + "/sprites")) {
    id_ = ++g_renderSystems;
    TextureRef::SetResolver([this](const TextureRef& ref) { return Resolve(ref); });
    Camera::SetRenderHandler([this](Camera& camera) {
        // depth_ counts the DrawCamera calls in progress. The frame's own camera makes it 1 and
        // hooks may nest to 4; a render asked for at 4 is dropped, which also ends two mirrors
        // that see each other.
        if (depth_ >= kMaxNestedRenders) return;
        DrawCamera(camera, true);
    });
}

// The hooks go first, so that neither can call into a half-destroyed object. device_ is only a
// reference and must outlive this object, whose GPU objects are released here.
RenderSystem::~RenderSystem() {
    Camera::SetRenderHandler(nullptr);
    Camera::SetCurrent(nullptr);
    TextureRef::SetResolver(nullptr);
    TextureRef::ReleaseAllGpu();
    meshes_.clear();
    painter_.reset();
    renderer_.reset();
}

// Turns graphics errors into a plain white picture and a warning. A render target that could not
// be made is thus a Texture2D, which DrawCamera notices by its failed cast and does not draw into.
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

// Uploads a mesh at first use. The key is the address of the data, which a new mesh may get again
// after the old one is freed; the expired source tells the two apart and forces a new upload.
RenderSystem::CachedMesh* RenderSystem::GpuMesh(const std::shared_ptr<const MeshData>& data) {
    auto it = meshes_.find(data.get());
    if (it != meshes_.end() && !it->second.source.expired()) return &it->second;
    CachedMesh c;
    c.source = data;
    try {
        c.mesh = Mesh::Create(*data);
        for (const MeshLod& lod : data->lods) {
            if (!lod.mesh || lod.mesh->SubmeshCount() != data->SubmeshCount()) continue;
            c.lodMeshes.push_back(Mesh::Create(*lod.mesh));
            c.lods.push_back({c.lodMeshes.back().get(), lod.screenSize});
        }
    } catch (const GraphicsError& e) {
        Log::Error(std::string("Mesh not drawn: ") + e.what());
        // If the full mesh failed, the entry is stored with a null mesh, so the upload and its
        // error are not repeated each frame. If a level failed, the full mesh is kept and draws
        // without levels.
        c.lods.clear();
    }
    auto& slot = meshes_[data.get()];
    slot = std::move(c);
    return &slot;
}

// Tests a sphere around each drawable mesh, so it may say yes for a box just outside the view. An
// object with no drawable mesh counts as in view.
bool RenderSystem::InView(SceneObject& object, const glm::mat4& viewProj) {
    bool any = false;
    const glm::mat4 world = object.GetTransform().LocalToWorld();
    for (const auto& component : object.Components()) {
        auto* r = dynamic_cast<MeshRenderer*>(component.get());
        if (!r || !r->enabled() || !r->mesh) continue;
        CachedMesh* gpu = GpuMesh(r->mesh);
        if (!gpu || !gpu->mesh) continue;
        any = true;
        const Bounds& b = gpu->mesh->LocalBounds();
        const glm::vec3 centre(world * glm::vec4(b.Center(), 1.0f));
        // The largest axis scale keeps the sphere around an unevenly stretched mesh: extents (1,
        // 2, 2) have length 3, and scales (1, 1, 2) make the radius 6.
        const float scale = std::max({glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])),
                                      glm::length(glm::vec3(world[2]))});
        if (Projection::SphereInFrustum(viewProj, centre, glm::length(b.Extents()) * scale)) return true;
    }
    return !any;
}

int RenderSystem::BatchedPieces() const { return merged_ ? merged_->MemberCount() : 0; }

bool RenderSystem::IsMerged(const MeshRenderer& r) const {
    if (r.drawRecordOwner != id_ || r.drawRecord < 0 || r.drawRecord >= static_cast<int>(records_.size())) return false;
    const Record& rec = records_[static_cast<size_t>(r.drawRecord)];
    return rec.renderer == &r && rec.batched;
}

// Evict reads merged_, so it must run before merged_ is dropped. Still frames are counted even
// while merging is off, so pieces that have stood long enough can merge at the next tracked
// Collect after it is turned on.
void RenderSystem::SetMerging(bool on) {
    if (on == merging_) return;
    merging_ = on;
    for (Record& rec : records_)
        if (rec.batched) Evict(rec);
    batches_.clear();
    merged_.reset();
    rebuildWanted_ = on;
    lastRebuild_ = -1000;
}

// Finds the renderer's record or gives it a fresh one, in a freed slot if there is one. A new
// renderer may sit at the address of a dead one, so the token in alive is tested besides the
// pointer.
RenderSystem::Record& RenderSystem::RecordOf(MeshRenderer& r) {
    if (r.drawRecordOwner == id_ && r.drawRecord >= 0 && r.drawRecord < static_cast<int>(records_.size())) {
        Record& rec = records_[static_cast<size_t>(r.drawRecord)];
        if (rec.renderer == &r && !rec.alive.expired()) return rec;
    }
    int index;
    if (!freeRecords_.empty()) {
        index = freeRecords_.back();
        freeRecords_.pop_back();
    } else {
        index = static_cast<int>(records_.size());
        records_.emplace_back();
    }
    Record& rec = records_[static_cast<size_t>(index)];
    rec = Record{};
    rec.alive = r.Token();
    rec.renderer = &r;
    rec.stillFrames = -1;  // the first look sets what "unchanged" means
    r.drawRecord = index;
    r.drawRecordOwner = id_;
    return rec;
}

// Compares the piece with the snapshot CollectObject took at its last change. A material edited in
// place keeps its pointer, so its revision counts too. A piece with overrides counts as changed at
// each look.
bool RenderSystem::Unchanged(const Record& rec, const MeshRenderer& r, const glm::mat4& world, int layer) const {
    if (rec.mesh != r.mesh.get() || rec.layer != layer || rec.world != world || !r.PropertyBlock().IsEmpty()) return false;
    if (rec.materials.size() != r.sharedMaterials.size()) return false;
    for (size_t i = 0; i < rec.materials.size(); ++i) {
        const Material* m = r.sharedMaterials[i].get();
        if (m != rec.materials[i] || (m && m->Revision() != rec.revisions[i])) return false;
    }
    return true;
}

// Merged are opaque, lit or unlit pieces with no overrides, on nothing that the
// physics moves; anything else keeps its own draw calls.
bool RenderSystem::CanBatch(const MeshRenderer& r) const {
    if (!r.PropertyBlock().IsEmpty()) return false;
    for (const auto& m : r.sharedMaterials) {
        if (!m || m->Transparent()) return false;
        if (m->Kind() != ShaderKind::Lit && m->Kind() != ShaderKind::Unlit) return false;
    }
    // A body on a parent moves its children too, so the whole chain up to the root is searched.
    for (const SceneObject* o = &r.gameObject(); o; o = o->Parent())
        if (o->GetComponent<RigidBody>()) return false;
    return true;
}

// Needs merged_ to exist still. The members are marked absent rather than removed, so the merged
// mesh stays as it is; the piece goes back to its own draw calls and must stand still for another
// 30 frames to merge again.
void RenderSystem::Evict(Record& rec) {
    for (auto [g, m] : rec.members) merged_->Members(g)[static_cast<size_t>(m)].present = false;
    rec.members.clear();
    rec.batched = false;
    rec.stillFrames = 0;
    rebuildWanted_ = true;  // its ranges stay unused until the batches are made again
}

// Makes all batches anew from the records that have stood still long enough. Links to the old
// batches are dropped first, so if the new merge fails, no record says batched and the pieces go
// on with their own draw calls.
void RenderSystem::RebuildBatches() {
    rebuildWanted_ = false;
    lastRebuild_ = frame_;
    for (Record& rec : records_) {
        rec.members.clear();
        rec.batched = false;
    }
    batches_.clear();
    merged_.reset();
    // sources and owners run in step: entry k of both is the same submesh. owners stays behind
    // when sources is moved out, and k then finds the member.
    struct Group {
        const Material* look;
        int layer;
        bool mirrored;
        std::vector<StaticBatch::Source> sources;
        std::vector<std::pair<int, int>> owners;  // (record, submesh)
    };
    std::vector<Group> groups;
    std::unordered_map<std::size_t, std::vector<int>> byHash;
    for (int ri = 0; ri < static_cast<int>(records_.size()); ++ri) {
        Record& rec = records_[static_cast<size_t>(ri)];
        if (rec.alive.expired() || !rec.renderer || rec.stillFrames < kStillFramesToBatch) continue;
        MeshRenderer& r = *rec.renderer;
        // rec holds what the last tracked look saw. A mesh swapped since then is skipped; a piece
        // that merely moved is merged at its old place and evicted by the walk that follows in the
        // same Collect.
        if (!r.mesh || r.mesh.get() != rec.mesh || !CanBatch(r)) continue;
        CachedMesh* gpu = GpuMesh(r.mesh);
        if (!gpu || !gpu->mesh) continue;
        // A negative determinant turns the winding of the faces, as a scale of (-1, 1, 1) does, so
        // mirrored pieces get groups of their own.
        const bool mirrored = glm::determinant(glm::mat3(rec.world)) < 0.0f;
        const int materials = static_cast<int>(r.sharedMaterials.size());
        for (int i = 0; i < r.mesh->SubmeshCount(); ++i) {
            // With fewer materials than submeshes the last one serves the rest: 2 materials over 4
            // submeshes give 0, 1, 1, 1.
            const Material* m = r.sharedMaterials[static_cast<size_t>(std::min(i, materials - 1))].get();
            const std::size_t h = m->Properties().ValueHash() ^ (static_cast<std::size_t>(rec.layer) << 3) ^
                                  (mirrored ? 0x9e3779b9u : 0u) ^ (static_cast<std::size_t>(m->Kind()) << 9);
            int gi = -1;
            // The hash only narrows the search, as different looks can share a value. Layer,
            // mirroring and SameLook decide, so separate material objects that look alike can
            // share a group.
            for (int cand : byHash[h]) {
                const Group& g = groups[static_cast<size_t>(cand)];
                if (g.layer == rec.layer && g.mirrored == mirrored && g.look->SameLook(*m)) {
                    gi = cand;
                    break;
                }
            }
            if (gi < 0) {
                gi = static_cast<int>(groups.size());
                groups.push_back({m, rec.layer, mirrored, {}, {}});
                byHash[h].push_back(gi);
            }
            StaticBatch::Source src;
            src.mesh = r.mesh.get();
            src.submesh = i;
            src.model = rec.world;
            src.own = gpu->mesh.get();
            groups[static_cast<size_t>(gi)].sources.push_back(src);
            groups[static_cast<size_t>(gi)].owners.emplace_back(ri, i);
        }
    }
    std::vector<std::vector<StaticBatch::Source>> sources;
    for (Group& g : groups) sources.push_back(std::move(g.sources));
    try {
        merged_ = std::make_unique<StaticBatch>(sources);
    } catch (const GraphicsError& e) {
        Log::Error(std::string("Still meshes not merged: ") + e.what());
        return;
    }
    for (size_t gi = 0; gi < groups.size(); ++gi) {
        const Group& g = groups[gi];
        batches_.push_back({std::make_shared<Material>(*g.look), g.layer});
        for (size_t k = 0; k < g.owners.size(); ++k) {
            Record& rec = records_[static_cast<size_t>(g.owners[k].first)];
            rec.batched = true;
            rec.members.emplace_back(static_cast<int>(gi), merged_->MemberOf(static_cast<int>(gi), static_cast<int>(k)));
        }
    }
}

void RenderSystem::ApplySettings() {
    const GraphicsValues& v = GraphicsSettings::Values();
    // The wish is cut to the device's limit before comparing: with 8 asked for and 4 possible, a
    // device at 4 is left alone instead of being set again each frame.
    if (device_.MsaaSamples() != std::min(v.antiAliasing, device_.MaxMsaaSamples())) device_.SetMsaaSamples(v.antiAliasing);
    if (!device_.Offscreen() && device_.VSyncCount() != v.vSyncCount) device_.SetVSyncCount(v.vSyncCount);
    renderer_->SetTextureLimit(v.textureLimit);
    renderer_->SetPixelLightCount(v.pixelLightCount);
    renderer_->SetInvertCulling(v.invertCulling);
    // A request is spotted by its counter, so asking again for the same size still counts. The
    // counter is stored before the attempt, so a refused size is not tried again every frame.
    if (v.resolutionRequests != appliedResolutionRequests_) {
        appliedResolutionRequests_ = v.resolutionRequests;
        try {
            device_.SetResolution(v.width, v.height, v.fullscreen);
        } catch (const GraphicsError& e) {
            Log::Warning(e.what());
        }
    }
}

// Walks parents before children, carrying the world matrix down; an inactive object hides its
// whole subtree. With track on it updates the records and the present flags; with track off it
// only reads them, so extra walks for cameras do not speed up the still count.
void RenderSystem::CollectObject(SceneObject& object, const glm::mat4& parentWorld, bool track) {
    if (!object.activeSelf()) return;
    const glm::mat4 world = parentWorld * object.GetTransform().LocalMatrix();
    bool drawn = false;
    for (const auto& component : object.Components()) {
        Component* c = component.get();
        if (auto* r = dynamic_cast<MeshRenderer*>(c)) {
            if (!r->enabled() || !r->mesh || r->sharedMaterials.empty()) continue;
            CachedMesh* gpu = GpuMesh(r->mesh);
            if (!gpu || !gpu->mesh) continue;
            if (track) {
                Record& rec = RecordOf(*r);
                const bool same = Unchanged(rec, *r, world, object.layer);
                // A merged piece is drawn only if its flags are raised here. Collect lowered them
                // all first, so a piece whose object was turned off drops out without any further
                // step.
                if (rec.batched) {
                    if (same) {
                        for (auto [g, m] : rec.members) merged_->Members(g)[static_cast<size_t>(m)].present = true;
                        drawn = true;
                        continue;
                    }
                    Evict(rec);
                }
                if (same) {
                    // Equality makes a piece ask for a rebuild once, on reaching 30, and not at
                    // each later frame. The rebuild itself takes any count of 30 or more.
                    if (++rec.stillFrames == kStillFramesToBatch && merging_ && CanBatch(*r)) rebuildWanted_ = true;
                } else {
                    rec.stillFrames = 0;
                    rec.mesh = r->mesh.get();
                    rec.world = world;
                    rec.layer = object.layer;
                    rec.materials.clear();
                    rec.revisions.clear();
                    for (const auto& m : r->sharedMaterials) {
                        rec.materials.push_back(m.get());
                        rec.revisions.push_back(m ? m->Revision() : 0);
                    }
                }
            } else if (r->drawRecordOwner == id_ && r->drawRecord >= 0 &&
                       records_[static_cast<size_t>(r->drawRecord)].renderer == r &&
                       records_[static_cast<size_t>(r->drawRecord)].batched) {
                drawn = true;  // drawn by its batches, as the frame's first look found
                continue;
            }
            Mesh* mesh = gpu->mesh.get();
            const MaterialPropertyBlock* block = r->PropertyBlock().IsEmpty() ? nullptr : &r->PropertyBlock();
            const int materials = static_cast<int>(r->sharedMaterials.size());
            for (int i = 0; i < mesh->SubmeshCount(); ++i) {
                const Material* m = r->sharedMaterials[static_cast<size_t>(std::min(i, materials - 1))].get();
                if (!m) continue;
                DrawItem item{mesh, i, m, block, world, object.layer};
                item.lods = gpu->lods.empty() ? nullptr : gpu->lods.data();
                item.lodCount = static_cast<int>(gpu->lods.size());
                scene_.items.push_back(item);
                drawn = true;
            }
        } else if (auto* cs = dynamic_cast<ContactShadow*>(c)) {
            if (!cs->enabled()) continue;
            const Mat4 model = glm::scale(glm::translate(world, cs->offset), glm::vec3(cs->width, 1.0f, cs->length));
            scene_.contactShadows.push_back({model, cs->strength});
        } else if (auto* cam = dynamic_cast<Camera*>(c)) {
            if (cam->enabled()) cameras_.push_back(cam);
        } else if (auto* l = dynamic_cast<Light*>(c)) {
            // The first enabled light in tree order becomes the sun; later ones find the flag set
            // and add nothing.
            if (!scene_.lighting.sun.enabled && l->enabled()) {
                scene_.lighting.sun.enabled = true;
                scene_.lighting.sun.direction = l->Direction();
                scene_.lighting.sun.color = Rgb(l->color);
                scene_.lighting.sun.intensity = l->intensity;
            }
        } else if (auto* p = dynamic_cast<Projector*>(c)) {
            if (!p->enabled()) continue;
            ProjectorDesc d;
            d.view = p->ViewMatrix();
            d.projection = p->ProjectionMatrix();
            d.material = p->material.get();
            d.ignoreLayers = static_cast<std::uint32_t>(p->ignoreLayers);
            scene_.projectors.push_back(d);
        }
    }
    if (drawn) drawnObjects_.push_back(&object);
    for (const auto& child : object.Children()) CollectObject(*child, world, track);
}

// Fills the shared lists anew, so an earlier Collect's contents are gone. With track on the order
// matters: rebuild if due, lower all present flags, sweep dead records, then walk the tree, which
// raises the flags of pieces still there.
void RenderSystem::Collect(Scene& scene, bool track) {
    scene_.items.clear();
    scene_.contactShadows.clear();
    scene_.projectors.clear();
    drawnObjects_.clear();
    cameras_.clear();
    scene_.lighting = SceneLighting{};
    scene_.lighting.sun.enabled = false;
    if (track) {
        if (batchedScene_ != &scene) {  // a new scene: nothing of the old one stays
            batches_.clear();
            merged_.reset();
            records_.clear();
            freeRecords_.clear();
            batchedScene_ = &scene;
            rebuildWanted_ = false;
        }
        // Made again at most twice a second, and only when something new stands still or left.
        if (rebuildWanted_ && merging_ && frame_ - lastRebuild_ >= 30) RebuildBatches();
        if (merged_)
            for (int g = 0; g < merged_->GroupCount(); ++g)
                for (StaticBatch::Member& m : merged_->Members(g)) m.present = false;
        // Sweeps records whose renderer is gone. The nulled pointer fails this test next time, so
        // a slot is freed once. Evict is not needed, as the present flags are already down.
        for (size_t i = 0; i < records_.size(); ++i)
            if (records_[i].renderer && records_[i].alive.expired()) {
                Record& rec = records_[i];
                rec.renderer = nullptr;
                if (rec.batched) rebuildWanted_ = true;
                rec.batched = false;
                rec.members.clear();
                freeRecords_.push_back(static_cast<int>(i));
            }
    }
    for (const auto& root : scene.Roots()) CollectObject(*root, glm::mat4(1.0f), track);
    for (size_t g = 0; g < batches_.size(); ++g) {
        const Batch& b = batches_[g];
        DrawItem item{&merged_->GetMesh(), 0, b.material.get(), nullptr, glm::mat4(1.0f), b.layer};
        item.batch = merged_.get();
        item.batchGroup = static_cast<int>(g);
        scene_.items.push_back(item);
    }
    // Lower depth draws first; cameras of equal depth keep their tree order.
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

// Draws the active scene through one camera, into its texture or the screen. Hooks can come back
// in here for another camera, so scene_ and the renderer's settings are made anew after them and
// Camera::Current is restored at the end.
void RenderSystem::DrawCamera(Camera& camera, bool runHooks) {
    Scene* scene = Engine::ActiveScene();
    if (!scene) return;
    ++depth_;
    Camera* previous = Camera::Current();
    Camera::SetCurrent(&camera);
    if (runHooks) {
        // What this camera sees gets its before-render hooks first (a mirror renders its reflection there).
        Collect(*scene);
        // A copy, for a hook that renders another camera runs Collect, which refills drawnObjects_
        // in the middle of this loop.
        const std::vector<SceneObject*> seen = drawnObjects_;
        const glm::mat4 viewProj = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
        for (SceneObject* o : seen) {
            if (!InMask(camera.cullingMask, o->layer) || !InView(*o, viewProj)) continue;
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
    // A mirrored picture (its projection flips x) turns the faces back again.
    rc.invertCulling = !camera.mirrored;
    const std::shared_ptr<TextureRef> target = camera.TargetTexture();
    // Keeps the texture alive until the render is over; rc.target is a bare pointer to it.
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
    // Set after the hooks and for each camera, since a nested render leaves its own values in the
    // renderer, such as the doubled LOD bias.
    renderer_->SetInvertCulling(settings.invertCulling);
    renderer_->SetPixelLightCount(settings.pixelLightCount);
    renderer_->SetDrawDistance(settings.drawDistance);
    // A picture drawn into a texture (a mirror's reflection) is seen small and second-hand: coarser sooner.
    renderer_->SetLodBias(settings.lodBias * (target ? 2.0f : 1.0f));
    renderer_->SetLevelsOfDetail(levelsOfDetail_);
    renderer_->SetShadows(settings.shadowResolution, settings.shadowTaps, settings.shadowReach);
    // Under the sun's map the patches only deepen the contact; alone they are the shadow.
    renderer_->SetContactShadowStrength(settings.shadowResolution > 0 ? 0.6f : 1.0f);
    renderer_->SetSkyReflections(settings.skyReflections);
    renderer_->SetFxaa(settings.fxaa);
    renderer_->SetRenderScale(settings.renderScale);
    renderer_->SetFilmicLight(true);
    renderer_->SetTime(static_cast<float>(Time::time()));
    // Without a target texture the picture goes to the screen. A camera whose texture is no
    // RenderTexture is not drawn at all, so its picture does not land there by mistake.
    if (!target || rc.target) {
        TextureRef::SetDrawingInto(target.get());
        renderer_->Render(rc, scene_);
        TextureRef::SetDrawingInto(nullptr);
    }
    Camera::SetCurrent(previous);
    --depth_;
}

// The tracked Collect runs once per frame, ahead of those in DrawCamera, so a still count of 30
// means 30 frames however many cameras there are. ui may be null; the fade, save notice and ad
// screens still get their turn.
void RenderSystem::DrawFrame(const UiDrawList* ui) {
    PassTimer::Start();
    ApplySettings();
    renderer_->BeginFrame();
    // Every 120th frame drops the GPU copies of freed meshes. This comes before Collect, so no
    // draw item gathered for this frame points to one of them.
    if (++frame_ % 120 == 0)
        std::erase_if(meshes_, [](const auto& kv) { return kv.second.source.expired(); });

    bool screenDrawn = false;
    // A screen picture drawn smaller than the screen waits for the UI, which goes over it as it is stretched.
    renderer_->HoldScreenStretch(true);
    if (Scene* scene = Engine::ActiveScene()) {
        Collect(*scene, true);
        // A copy, as the Collect inside DrawCamera refills cameras_ while this loop runs.
        const std::vector<Camera*> cameras = cameras_;
        for (Camera* c : cameras) {
            // Tested again because hooks run for an earlier camera can have turned this one off.
            if (c->IsDestroyed() || !c->enabled() || !c->gameObject().activeInHierarchy()) continue;
            DrawCamera(*c, true);
            if (!c->TargetTexture()) screenDrawn = true;
        }
    }
    // Nothing looks at the screen: clear it rather than show a stale frame.
    if (!screenDrawn) renderer_->ClearScreen(glm::vec4(0, 0, 0, 1));
    PassTimer::Mark("cpu after the cameras");

    PaintList list;
    if (ui) AppendUiDrawList(*ui, list);
    AppendScreenFade(device_.Width(), device_.Height(), list);
    AppendSaveNotice(PlayerPrefs::SaveProblem(), device_.Width(), device_.Height(), list);
    AppendAdScreens(Ads::AdMediation::Instance().ScreenState(), device_.Width(), device_.Height(), list);
    // With the stretch held back, the UI is painted first, into a layer that FinishScreen lays
    // over the picture while stretching. Otherwise the picture is finished first and the UI goes
    // straight onto the screen, on top of it.
    if (renderer_->ScreenStretchHeld()) {
        const unsigned layer = painter_->PaintLayer(list);
        stats_.uiLayerPixels = painter_->LastLayerPixels();
        PassTimer::Mark("ui");
        renderer_->FinishScreen(layer);
        PassTimer::Mark("stretch under the ui");
    } else {
        renderer_->FinishScreen(0);
        stats_.uiLayerPixels = 0;
        PassTimer::Mark("stretch");
        device_.BindScreen();
        painter_->Paint(list);
        PassTimer::Mark("ui");
    }
    renderer_->HoldScreenStretch(false);
    // Taken after the stretch, whose passes count with the scene's.
    stats_.scene = renderer_->Stats();
    stats_.uiCommands = painter_->LastCommandCount();
}

}  // namespace Platform
