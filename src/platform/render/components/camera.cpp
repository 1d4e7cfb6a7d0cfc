/*
 * Works out what a camera sees and where it draws. A view or projection matrix that was set wins
 * until it is reset; otherwise it is computed afresh on each call from the transform and the
 * fields. The computed projection depends on Aspect, which in turn depends on the target texture
 * or screen and on rect. The render handler and the current camera are process-wide, shared by all
 * cameras.
 */
#include "platform/render/components/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/engine.h"
#include "platform/render/components/render_texture_assets.h"
#include "platform/render/projection.h"
#include "platform/ui/canvas.h"

namespace Platform {
namespace {
std::function<void(Camera&)>& Handler() {
    static std::function<void(Camera&)> h;
    return h;
}
// Not owned: whoever sets it must set it back to null before that camera is destroyed.
Camera* g_current = nullptr;
}  // namespace

std::shared_ptr<TextureRef> Camera::TargetTexture() const {
    if (target_) return target_;
    if (targetTextureName.empty()) return nullptr;
    // Find runs even when the name is unchanged, so a different texture registered under the same
    // name replaces the cached one.
    if (!namedTarget_ || namedTargetFor_ != targetTextureName || namedTarget_ != RenderTextureAssets::Find(targetTextureName)) {
        namedTarget_ = RenderTextureAssets::Find(targetTextureName);
        namedTargetFor_ = targetTextureName;
    }
    return namedTarget_;
}

void Camera::SetTargetTexture(std::shared_ptr<TextureRef> texture) { target_ = std::move(texture); }

float Camera::Aspect() const {
    if (aspect_ > 0) return aspect_;
    float w, h;
    if (auto t = TargetTexture()) {
        w = static_cast<float>(t->Width());
        h = static_cast<float>(t->Height());
    } else {
        const Vec2 s = ScreenSize();
        w = s.x;
        h = s.y;
    }
    // The viewport's share counts: a 1920 x 1080 target with rect.z 0.5 gives 960 / 1080, about
    // 0.89.
    w *= rect.z;
    h *= rect.w;
    return h > 0 ? w / h : 1.0f;
}

Mat4 Camera::WorldToCameraMatrix() const {
    if (hasView_) return view_;
    // Scale plays no part in a camera's view.
    const Transform& t = transform();
    const Mat4 world = glm::translate(Mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    return Projection::ViewFromCameraWorld(world);
}

void Camera::SetWorldToCameraMatrix(const Mat4& m) {
    view_ = m;
    hasView_ = true;
}

Mat4 Camera::ProjectionMatrix() const {
    if (hasProjection_) return projection_;
    Mat4 p = orthographic ? Projection::Orthographic(orthographicSize, Aspect(), nearClipPlane, farClipPlane)
                          : Projection::Perspective(fieldOfView, Aspect(), nearClipPlane, farClipPlane);
    // Multiplying from the left flips x after projection, which also reverses triangle winding. A
    // projection that was set has returned above and is not flipped.
    if (mirrored) p = glm::scale(Mat4(1.0f), Vec3(-1, 1, 1)) * p;
    return p;
}

void Camera::SetProjectionMatrix(const Mat4& m) {
    projection_ = m;
    hasProjection_ = true;
}

Mat4 Camera::CalculateObliqueMatrix(const Vec4& clipPlane) const {
    return Projection::Oblique(ProjectionMatrix(), clipPlane);
}

Vec3 Camera::ScreenToViewportPoint(const Vec3& screen) const {
    Vec2 size = ScreenSize();
    if (auto t = TargetTexture()) size = {static_cast<float>(t->Width()), static_cast<float>(t->Height())};
    // With a 1920 wide target and rect.x and rect.z both 0.5, screen x 1440 gives (1440 - 960) /
    // 960 = 0.5.
    const float w = size.x * rect.z, h = size.y * rect.w;
    return {w > 0 ? (screen.x - rect.x * size.x) / w : 0.0f, h > 0 ? (screen.y - rect.y * size.y) / h : 0.0f,
            screen.z};
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    const Vec4 view = WorldToCameraMatrix() * Vec4(world, 1.0f);
    const Vec4 clip = ProjectionMatrix() * view;
    // Avoids dividing by zero for a point in the camera's own plane. Behind a perspective camera w
    // is negative and x and y come out flipped, so check that the returned z is positive.
    if (clip.w == 0) return {0.5f, 0.5f, -view.z};
    return {clip.x / clip.w * 0.5f + 0.5f, clip.y / clip.w * 0.5f + 0.5f, -view.z};
}

void Camera::Render() {
    if (Handler()) Handler()(*this);
}

Camera* Camera::Current() { return g_current; }
void Camera::SetCurrent(Camera* camera) { g_current = camera; }

Camera* Camera::Main() {
    Scene* s = Engine::ActiveScene();
    if (!s) return nullptr;
    for (SceneObject* o : s->FindWithTag("MainCamera"))
        if (o->activeInHierarchy())
            if (auto* c = o->GetComponent<Camera>(); c && c->enabled()) return c;
    return nullptr;
}

Vec2 Camera::ScreenSize() {
    return {static_cast<float>(Canvas::ScreenWidth()), static_cast<float>(Canvas::ScreenHeight())};
}

// Replaces any earlier handler; an empty one turns Render into a no-op.
void Camera::SetRenderHandler(std::function<void(Camera&)> handler) { Handler() = std::move(handler); }

}  // namespace Platform
