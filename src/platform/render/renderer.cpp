#include "platform/render/renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/render/gl_context.h"
#include "platform/render/gl_framebuffer.h"
#include "platform/render/gl_program.h"
#include "platform/render/graphics_device.h"
#include "platform/render/material.h"
#include "platform/render/material_property_block.h"
#include "platform/render/mesh.h"
#include "platform/render/post_processor.h"
#include "platform/render/projection.h"
#include "platform/render/render_target_cache.h"
#include "platform/render/render_texture.h"
#include "platform/render/shader_sources.h"
#include "platform/render/static_batch.h"
#include "platform/render/texture_2d.h"

namespace Platform {

struct ForwardUniforms {
    int model, normalMat, viewProj, lightDir, lightColor, ambient, mode, vertexLighting, color, mainTexST, specColor,
        shininess, emission, reflStrength, cameraPos, fogMode, fogColor, fogParams, projCount, projMask, projMatrix,
        projColor, projDir, projCookie, projRange;
};

struct Renderer::ResolvedProjector {
    glm::mat4 viewProj;
    glm::vec4 color;
    glm::vec3 dir;
    const Texture* cookie;
    std::uint32_t ignore;
    glm::vec3 range;  // near, far, orthographic flag
};

namespace {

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
};

const Ids& PropIds() {
    static const Ids ids;
    return ids;
}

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
    if (b)
        if (const auto* t = b->Properties().FindTexture(id)) return t->get();
    const auto* t = m.Properties().FindTexture(id);
    return t ? t->get() : nullptr;
}

glm::vec4 Row(const glm::mat4& m, int i) { return {m[0][i], m[1][i], m[2][i], m[3][i]}; }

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
            const float len = glm::length(glm::vec3(p));
            if (len > 0) p /= len;
        }
    }
    bool SphereVisible(const glm::vec3& c, float r) const {
        for (const auto& p : planes)
            if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
        return true;
    }
};

glm::vec3 SafeNormalize(const glm::vec3& v, const glm::vec3& fallback) {
    const float len = glm::length(v);
    return len > 1e-6f ? v / len : fallback;
}

int ShaderMode(ShaderKind kind) {
    switch (kind) {
        case ShaderKind::Lit: return 0;
        case ShaderKind::Reflective: return 2;
        default: return 1;
    }
}

void BindTexture(int unit, unsigned tex) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, tex);
}

}  // namespace

Renderer::Renderer(GraphicsDevice& device)
    : device_(device),
      forward_(std::make_unique<GlProgram>()),
      skybox_(std::make_unique<GlProgram>()),
      fu_(std::make_unique<ForwardUniforms>()),
      post_(std::make_unique<PostProcessor>()),
      targets_(std::make_unique<RenderTargetCache>()) {
    forward_->Build("forward", ShaderSources::ForwardVertex, ShaderSources::ForwardFragment);
    skybox_->Build("skybox gradient", ShaderSources::FullscreenVertex, ShaderSources::SkyboxFragment);
    GlProgram& f = *forward_;
    *fu_ = {f.Uniform("uModel"),        f.Uniform("uNormalMat"),  f.Uniform("uViewProj"),
            f.Uniform("uLightDir"),     f.Uniform("uLightColor"), f.Uniform("uAmbient"),
            f.Uniform("uMode"),         f.Uniform("uVertexLighting"), f.Uniform("uColor"),
            f.Uniform("uMainTexST"),    f.Uniform("uSpecColor"),  f.Uniform("uShininess"),
            f.Uniform("uEmission"),     f.Uniform("uReflectionStrength"), f.Uniform("uCameraPos"),
            f.Uniform("uFogMode"),      f.Uniform("uFogColor"),   f.Uniform("uFogParams"),
            f.Uniform("uProjCount"),    f.Uniform("uProjMask"),   f.Uniform("uProjMatrix"),
            f.Uniform("uProjColor"),    f.Uniform("uProjDir"),    f.Uniform("uProjCookie"),
            f.Uniform("uProjRange")};
    glUseProgram(f.Id());
    f.SetSampler("uMainTex", 0);
    f.SetSampler("uReflectionTex", 1);
    f.SetSampler("uProjTex0", 4);
    f.SetSampler("uProjTex1", 5);
    f.SetSampler("uProjTex2", 6);
    f.SetSampler("uProjTex3", 7);
    glUseProgram(0);
    white_ = Texture2D::Solid(255, 255, 255, 255);
    black_ = Texture2D::Solid(0, 0, 0, 255);
    glGenVertexArrays(1, &skyVao_);
    gen_ = GlContext::Generation();
}

Renderer::~Renderer() {
    if (GlContext::Owns(gen_)) glDeleteVertexArrays(1, &skyVao_);
}

void Renderer::BeginFrame() {
    stats_ = {};
    targets_->NextFrame();
}

void Renderer::Render(const RenderCamera& camera, const RenderScene& scene) {
    ++stats_.cameras;
    const GlFramebuffer& targetFb = camera.target ? camera.target->Framebuffer() : device_.BackBuffer();
    const int tw = targetFb.Width(), th = targetFb.Height();
    const int vx = std::clamp(static_cast<int>(std::lround(camera.viewport.x * tw)), 0, tw);
    const int vy = std::clamp(static_cast<int>(std::lround(camera.viewport.y * th)), 0, th);
    const int vw = std::clamp(static_cast<int>(std::lround(camera.viewport.width * tw)), 0, tw - vx);
    const int vh = std::clamp(static_cast<int>(std::lround(camera.viewport.height * th)), 0, th - vy);
    if (vw <= 0 || vh <= 0) return;

    const int samples = camera.target ? 0 : device_.MsaaSamples();
    const bool effects = camera.effects.Any();
    const bool internal = effects || samples > 0;
    GlFramebuffer* sceneFb = nullptr;
    if (internal) {
        FramebufferSpec spec;
        spec.width = vw;
        spec.height = vh;
        spec.samples = samples;
        spec.depthTexture = samples == 0;
        sceneFb = &targets_->Get(spec, 0);
        drawFbo_ = sceneFb->Fbo();
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFb->Fbo());
        glViewport(0, 0, vw, vh);
    } else {
        drawFbo_ = targetFb.Fbo();
        glBindFramebuffer(GL_FRAMEBUFFER, targetFb.Fbo());
        glViewport(vx, vy, vw, vh);
        glEnable(GL_SCISSOR_TEST);
        glScissor(vx, vy, vw, vh);
    }

    // Clear.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_BLEND);
    const bool sky = camera.clear == ClearMode::Skybox && camera.skybox &&
                     camera.skybox->Kind() == ShaderKind::SkyboxGradient;
    if (camera.clear == ClearMode::SolidColor || (camera.clear == ClearMode::Skybox && !sky)) {
        glClearColor(camera.background.r, camera.background.g, camera.background.b, camera.background.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    } else if (sky) {
        glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        DrawSkybox(camera, scene.lighting);
    } else {
        if (internal) {
            // Drawing over what the target holds: bring its colour into the scratch buffer.
            glDisable(GL_DEPTH_TEST);
            post_->Copy(targetFb.ColorTexture(),
                        {static_cast<float>(vx) / tw, static_cast<float>(vy) / th, static_cast<float>(vw) / tw,
                         static_cast<float>(vh) / th},
                        stats_);
            glEnable(GL_DEPTH_TEST);
        }
        if (camera.clear == ClearMode::DepthOnly || internal) glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);

    // Projectors.
    const Ids& ids = PropIds();
    std::vector<ResolvedProjector> projectors;
    for (const ProjectorDesc& p : scene.projectors) {
        if (static_cast<int>(projectors.size()) == RenderScene::MaxProjectors) break;
        ResolvedProjector r;
        r.viewProj = p.projection * p.view;
        r.dir = SafeNormalize(-glm::vec3(glm::inverse(p.view)[2]), glm::vec3(0, -1, 0));
        r.color = p.color;
        r.cookie = nullptr;
        if (p.material) {
            r.color = p.material->GetColor(ids.color) * p.material->GetFloat(ids.intensity);
            r.cookie = TextureOf(*p.material, nullptr, ids.shadowTex);
        }
        r.color = glm::vec4(glm::vec3(r.color) * r.color.a, 1.0f);
        r.ignore = p.ignoreLayers;
        const glm::mat4& P = p.projection;
        if (Projection::IsOrthographic(P)) {
            r.range = glm::vec3(0, 1, 1);
        } else {
            r.range = glm::vec3(P[3][2] / (P[2][2] - 1.0f), P[3][2] / (P[2][2] + 1.0f), 0.0f);
        }
        projectors.push_back(r);
    }

    // Visible items.
    const glm::mat4 viewProj = camera.projection * camera.view;
    const glm::vec3 camPos = Projection::CameraPosition(camera.view);
    CullView view;
    view.viewProj = viewProj;
    view.eye = camPos;
    // Sizes on screen count in pixels of a 720-pixel-high screen: a small mirror's picture needs less detail.
    view.focal = std::abs(camera.projection[1][1]) * static_cast<float>(vh) / 720.0f;
    view.orthographic = Projection::IsOrthographic(camera.projection);
    view.cullingMask = camera.cullingMask;
    view.drawDistance = drawDistance_;
    Cull(scene, view, visible_);
    stats_.culled += visible_.culled;
    unsigned projMaskByLayer[32];
    for (int layer = 0; layer < 32; ++layer) {
        unsigned mask = 0;
        for (size_t i = 0; i < projectors.size(); ++i)
            if ((projectors[i].ignore & (1u << layer)) == 0) mask |= 1u << i;
        projMaskByLayer[layer] = mask;
    }

    // Per-camera uniforms.
    const SceneLighting& L = scene.lighting;
    glUseProgram(forward_->Id());
    ++stats_.programSwitches;
    const ForwardUniforms& u = *fu_;
    glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, &viewProj[0][0]);
    glUniform3fv(u.cameraPos, 1, &camPos.x);
    const glm::vec3 lightDir = SafeNormalize(L.sun.direction, glm::vec3(0, -1, 0));
    const glm::vec3 lightColor = L.sun.enabled ? L.sun.color * L.sun.intensity : glm::vec3(0.0f);
    glUniform3fv(u.lightDir, 1, &lightDir.x);
    glUniform3fv(u.lightColor, 1, &lightColor.x);
    glUniform3fv(u.ambient, 1, &L.ambient.x);
    glUniform1i(u.vertexLighting, pixelLights_ == 0 ? 1 : 0);
    glUniform1i(u.fogMode, static_cast<int>(L.fog.mode));
    glUniform4fv(u.fogColor, 1, &L.fog.color.x);
    glUniform3f(u.fogParams, L.fog.start, L.fog.end, L.fog.density);
    glUniform1i(u.projCount, static_cast<int>(projectors.size()));
    for (int i = 0; i < RenderScene::MaxProjectors; ++i) {
        const bool used = i < static_cast<int>(projectors.size());
        const Texture* cookie = used ? projectors[static_cast<size_t>(i)].cookie : nullptr;
        BindTexture(4 + i, cookie ? cookie->GlName() : white_->GlName());
        if (!used) continue;
        const ResolvedProjector& p = projectors[static_cast<size_t>(i)];
        glUniformMatrix4fv(u.projMatrix + i, 1, GL_FALSE, &p.viewProj[0][0]);
        glUniform4fv(u.projColor + i, 1, &p.color.x);
        glUniform3fv(u.projDir + i, 1, &p.dir.x);
        glUniform1i(u.projCookie + i, cookie ? 1 : 0);
        glUniform3fv(u.projRange + i, 1, &p.range.x);
    }

    DrawItems(camera, visible_, visible_.opaque, false, projMaskByLayer);
    DrawItems(camera, visible_, visible_.transparent, true, projMaskByLayer);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CCW);

    // Resolve and post-process into the target.
    if (internal) {
        if (!effects) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFb->Fbo());
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, targetFb.Fbo());
            glBlitFramebuffer(0, 0, vw, vh, vx, vy, vx + vw, vy + vh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        } else {
            PostInput in;
            in.width = vw;
            in.height = vh;
            if (samples > 0) {
                FramebufferSpec rs;
                rs.width = vw;
                rs.height = vh;
                rs.depthTexture = true;
                GlFramebuffer& resolved = targets_->Get(rs, 1);
                glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFb->Fbo());
                glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved.Fbo());
                glBlitFramebuffer(0, 0, vw, vh, 0, 0, vw, vh, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
                in.color = resolved.ColorTexture();
                in.depth = resolved.DepthTexture();
            } else {
                in.color = sceneFb->ColorTexture();
                in.depth = sceneFb->DepthTexture();
            }
            if (camera.effects.sunShafts.enabled) {
                const glm::vec3 sunPos = camera.effects.sunShafts.sunWorldPosition.value_or(camPos - lightDir * 1000.0f);
                const glm::vec4 clip = viewProj * glm::vec4(sunPos, 1.0f);
                if (clip.w > 0.0f) in.sunUv = glm::vec2(clip) / clip.w * 0.5f + 0.5f;
            }
            post_->Run(camera.effects, in, {targetFb.Fbo(), {vx, vy, vw, vh}}, *targets_, stats_);
        }
    }
    device_.BindScreen();
}

void Renderer::DrawSkybox(const RenderCamera& camera, const SceneLighting& lighting) {
    const Material& m = *camera.skybox;
    const Ids& ids = PropIds();
    GlProgram& s = *skybox_;
    glUseProgram(s.Id());
    ++stats_.programSwitches;
    const glm::mat3 camToWorld(glm::inverse(camera.view));
    const glm::mat4& p = camera.projection;
    glUniformMatrix3fv(s.Uniform("uCamToWorld"), 1, GL_FALSE, &camToWorld[0][0]);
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
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    ++stats_.triangles;
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

void Renderer::BindMaterial(const DrawItem& item) {
    const Material& m = *item.material;
    const MaterialPropertyBlock* b = item.properties;
    const Ids& ids = PropIds();
    const ForwardUniforms& u = *fu_;
    glUniform1i(u.mode, ShaderMode(m.Kind()));
    const glm::vec4 color = ColorOf(m, b, ids.color), st = ColorOf(m, b, ids.mainTexST);
    glUniform4fv(u.color, 1, &color.x);
    glUniform4fv(u.mainTexST, 1, &st.x);
    if (m.Kind() == ShaderKind::Lit) {
        const glm::vec4 spec = ColorOf(m, b, ids.specColor), emission = ColorOf(m, b, ids.emission);
        glUniform4fv(u.specColor, 1, &spec.x);
        glUniform4fv(u.emission, 1, &emission.x);
        glUniform1f(u.shininess, FloatOf(m, b, ids.shininess));
    } else {
        glUniform4f(u.emission, 0, 0, 0, 0);
        glUniform1f(u.shininess, 0.0f);
    }
    const Texture* main = TextureOf(m, b, ids.mainTex);
    BindTexture(0, main ? main->GlName() : white_->GlName());
    if (main) main->ApplyMipLimit(textureLimit_);
    if (m.Kind() == ShaderKind::Reflective) {
        glUniform1f(u.reflStrength, FloatOf(m, b, ids.reflStrength));
        const Texture* refl = TextureOf(m, b, ids.reflTex);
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

void Renderer::Cull(const RenderScene& scene, const CullView& view, VisibleSet& out) const {
    out.Clear();
    const Frustum frustum(view.viewProj);
    // Share of the screen's height a sphere covers, scaled so a bias above 1 picks coarser levels sooner.
    const float sizeScale = view.focal / lodBias_;
    auto screenShare = [&](float radius, float distance) {
        return view.orthographic ? radius * sizeScale : radius * sizeScale / std::max(distance, 1e-3f);
    };
    // Below about one pixel of radius on a 720-pixel screen a thing is not drawn at all.
    constexpr float kTooSmall = 0.0012f;
    auto pick = [&](const DrawItem& item, float share) {
        const Mesh* mesh = item.mesh;
        if (!levelsOfDetail_) return mesh;
        for (int i = 0; i < item.lodCount; ++i)
            if (share < item.lods[i].screenSize && item.lods[i].mesh) mesh = item.lods[i].mesh;
        return mesh;
    };
    for (const DrawItem& item : scene.items) {
        if (!item.mesh || !item.material || item.layer < 0 || item.layer > 31) continue;
        if (item.submesh < 0 || item.submesh >= item.mesh->SubmeshCount()) continue;
        if (item.material->Kind() == ShaderKind::Projector || item.material->Kind() == ShaderKind::SkyboxGradient)
            continue;
        if (((view.cullingMask >> item.layer) & 1u) == 0) {
            ++out.culled;
            continue;
        }
        auto outOfView = [&](const glm::vec3& centre, float radius, float distance) {
            return !frustum.SphereVisible(centre, radius) ||
                   (view.drawDistance > 0 && distance - radius > view.drawDistance) ||
                   screenShare(radius, distance) < kTooSmall;
        };
        const bool transparent = item.material->Transparent();
        if (item.batch) {
            const StaticBatch& batch = *item.batch;
            const float bd = glm::length(batch.Centre() - view.eye);
            if (!frustum.SphereVisible(batch.Centre(), batch.Radius()) ||
                (view.drawDistance > 0 && bd - batch.Radius() > view.drawDistance)) {
                out.culled += static_cast<int>(batch.Members().size());
                continue;
            }
            VisibleDraw merged{&item, &batch.GetMesh(), 0, &item.model, bd, static_cast<int>(out.counts.size()), 0};
            std::uint32_t runFirst = 0, runEnd = 0;
            auto flush = [&] {
                if (runEnd == runFirst) return;
                out.counts.push_back(static_cast<int>(runEnd - runFirst));
                out.offsets.push_back(reinterpret_cast<const void*>(static_cast<uintptr_t>(runFirst) * sizeof(std::uint32_t)));
                ++merged.rangeCount;
                runFirst = runEnd = 0;
            };
            for (const StaticBatch::Member& m : batch.Members()) {
                if (!m.present) continue;
                const float d = glm::length(m.centre - view.eye);
                if (outOfView(m.centre, m.radius, d)) {
                    ++out.culled;
                    continue;
                }
                const float share = screenShare(m.radius, d);
                int level = 0;
                for (int l = 1; l < m.levels && levelsOfDetail_; ++l)
                    if (share < m.screenSize[l]) level = l;
                const BatchRange r = m.range[level];
                if (r.count == 0) {
                    if (m.own) (transparent ? out.transparent : out.opaque).push_back({&item, m.own, m.submesh, &m.model, d, 0, 0});
                    continue;
                }
                if (r.first == runEnd && runEnd != runFirst) {
                    runEnd += r.count;  // the next member in the merged mesh: one range
                } else {
                    flush();
                    runFirst = r.first;
                    runEnd = r.first + r.count;
                }
            }
            flush();
            if (merged.rangeCount > 0) (transparent ? out.transparent : out.opaque).push_back(merged);
            continue;
        }
        const Bounds& b = item.mesh->LocalBounds();
        const glm::vec3 centre = glm::vec3(item.model * glm::vec4(b.Center(), 1.0f));
        const float scale = std::max({glm::length(glm::vec3(item.model[0])), glm::length(glm::vec3(item.model[1])),
                                      glm::length(glm::vec3(item.model[2]))});
        const float radius = glm::length(b.Extents()) * scale;
        const float distance = glm::length(centre - view.eye);
        if (outOfView(centre, radius, distance)) {
            ++out.culled;
            continue;
        }
        const Mesh* mesh = pick(item, screenShare(radius, distance));
        if (item.submesh >= mesh->SubmeshCount()) mesh = item.mesh;
        (transparent ? out.transparent : out.opaque).push_back({&item, mesh, item.submesh, &item.model, distance, 0, 0});
    }
    std::sort(out.opaque.begin(), out.opaque.end(), [](const VisibleDraw& a, const VisibleDraw& b) {
        const DrawItem &x = *a.item, &y = *b.item;
        if (x.material->RenderQueue() != y.material->RenderQueue())
            return x.material->RenderQueue() < y.material->RenderQueue();
        if (x.material != y.material) return x.material < y.material;
        if (x.properties != y.properties) return x.properties < y.properties;
        return a.mesh < b.mesh;
    });
    std::stable_sort(out.transparent.begin(), out.transparent.end(), [](const VisibleDraw& a, const VisibleDraw& b) {
        if (a.item->material->RenderQueue() != b.item->material->RenderQueue())
            return a.item->material->RenderQueue() < b.item->material->RenderQueue();
        return a.distance > b.distance;
    });
}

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

void Renderer::DrawItems(const RenderCamera& camera, const VisibleSet& set, const std::vector<VisibleDraw>& list,
                         bool transparent, const unsigned* projMaskByLayer) {
    if (list.empty()) return;
    const ForwardUniforms& u = *fu_;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    if (transparent) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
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
    unsigned lastMask = ~0u;
    int lastFront = -1;
    int lastCull = -1;
    for (const VisibleDraw& v : list) {
        const DrawItem& item = *v.item;
        if (item.material != lastMaterial || item.properties != lastBlock) {
            BindMaterial(item);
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
            const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(model)));
            glUniformMatrix4fv(u.model, 1, GL_FALSE, &model[0][0]);
            glUniformMatrix3fv(u.normalMat, 1, GL_FALSE, &normalMat[0][0]);
            lastModel = v.model;
        }
        const unsigned projMask = projMaskByLayer[item.layer];
        if (projMask != lastMask) {
            glUniform1i(u.projMask, static_cast<int>(projMask));
            lastMask = projMask;
        }
        if (v.mesh != lastMesh) {
            glBindVertexArray(v.mesh->Vao());
            lastMesh = v.mesh;
        }
        DrawGeometry(set, v);
    }
}

}  // namespace Platform
