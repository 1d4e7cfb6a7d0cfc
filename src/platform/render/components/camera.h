#pragma once
// A camera of the scene: what it sees (projection, clip planes, culling mask),
// how it clears, where it draws (the screen or a named render texture) and in
// which order (depth: lower first). The render system draws every enabled
// camera of the running scene each frame; a disabled one draws only when asked
// (Render(), e.g. a mirror's reflection camera).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace Platform {

class TextureRef;
class Material;

enum class CameraClear { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the vertical extent
    float depth = 0.0f;
    CameraClear clearFlags = CameraClear::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    std::int32_t cullingMask = -1;  // all layers
    std::string targetTextureName;  // empty: the screen
    Vec4 rect{0, 0, 1, 1};          // viewport x, y, width, height, 0..1 of the target
    bool mirrored = false;          // the picture flipped left to right, as a rear-view mirror shows it

    // The render texture drawn into: the one named by targetTextureName unless set here.
    std::shared_ptr<TextureRef> TargetTexture() const;
    void SetTargetTexture(std::shared_ptr<TextureRef> texture);

    // Width over height: set, or taken from the target (the screen or the render texture).
    float Aspect() const;
    void SetAspect(float aspect) { aspect_ = aspect; }
    void ResetAspect() { aspect_ = 0; }

    // World to camera space (OpenGL's: looking down -Z). Computed from the transform
    // until set; a mirror sets the reflected view.
    Mat4 WorldToCameraMatrix() const;
    void SetWorldToCameraMatrix(const Mat4& m);
    void ResetWorldToCameraMatrix() { hasView_ = false; }
    Mat4 ProjectionMatrix() const;
    void SetProjectionMatrix(const Mat4& m);
    void ResetProjectionMatrix() { hasProjection_ = false; }
    // This camera's projection with its near plane replaced by clipPlane (camera space).
    Mat4 CalculateObliqueMatrix(const Vec4& clipPlane) const;

    // Screen pixels (origin bottom-left) to viewport coordinates (0..1 across the camera's rect); z kept.
    Vec3 ScreenToViewportPoint(const Vec3& screen) const;
    Vec3 WorldToViewportPoint(const Vec3& world) const;

    // Draws this camera now (enabled or not), with the scene as it stands. No-op headless.
    void Render();

    // The camera being drawn now (during before-render hooks and the draw), else null.
    static Camera* Current();
    // The first enabled camera tagged "MainCamera" in the running scene.
    static Camera* Main();
    // The screen's size in pixels.
    static Vec2 ScreenSize();

    // The drawing side installs how a camera renders on demand.
    static void SetRenderHandler(std::function<void(Camera&)> handler);
    static void SetCurrent(Camera* camera);

private:
    float aspect_ = 0;
    bool hasView_ = false, hasProjection_ = false;
    Mat4 view_{1.0f}, projection_{1.0f};
    std::shared_ptr<TextureRef> target_;
    mutable std::shared_ptr<TextureRef> namedTarget_;
    mutable std::string namedTargetFor_;
};

}  // namespace Platform
