#pragma once
// A planar reflection on a flat object (a mirror, a polished floor, a shop
// window): before a camera draws the object, a second camera mirrored in the
// object's plane (through its position, normal its local up axis) renders the
// scene into a square texture that the object's materials sample as
// "_ReflectionTex". One reflection camera per viewing camera; reflections never
// render further reflections.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace Platform {
class Camera;
class TextureRef;
}  // namespace Platform

class MirrorReflection : public Platform::Component {
public:
    bool m_DisablePixelLights = true;
    int m_TextureSize = 256;
    float m_ClipPlaneOffset = 0.07f;
    std::int32_t m_ReflectLayers = -1;

    MirrorReflection();
    ~MirrorReflection() override;

    void OnBeforeRender(Platform::Camera& camera) override;
    void OnDisable() override;

    // A number for this mirror, distinct among the live ones (used in names).
    int InstanceNumber() const { return _instance; }
    // The reflection texture, null until the first rendering.
    const std::shared_ptr<Platform::TextureRef>& ReflectionTexture() const { return m_ReflectionTexture; }
    // The reflection cameras made so far, in order of making.
    std::vector<Platform::Camera*> ReflectionCameras() const;
    static bool InsideRendering() { return s_InsideRendering; }

    // A process-wide number for a camera, made on first ask (used in names).
    static int CameraNumber(const Platform::Camera& camera);

    // The reflection in the plane n.x = -d: rows as in a column-vector 4x4.
    static Platform::Mat4 CalculateReflectionMatrix(const Platform::Vec4& plane);
    // The clip plane through pos with normal n in the camera space of worldToCamera (sideSign 1 or -1).
    Platform::Vec4 CameraSpacePlane(const Platform::Mat4& worldToCamera, const Platform::Vec3& pos,
                                    const Platform::Vec3& normal, float sideSign) const;

private:
    struct ReflectionCamera {
        Platform::WeakRef<Platform::Camera> viewing;
        std::unique_ptr<Platform::SceneObject> object;  // kept out of the scene's hierarchy
    };

    int PictureSize() const;  // the reflection texture's side
    Platform::Camera* CreateMirrorObjects(Platform::Camera& viewing);
    static void UpdateCameraModes(const Platform::Camera& source, Platform::Camera* destination);
    void ClearReflectionTexture();

    std::vector<ReflectionCamera> m_ReflectionCameras;
    std::shared_ptr<Platform::TextureRef> m_ReflectionTexture;
    int m_OldReflectionTextureSize = 0;
    // The camera and frame the picture in the texture was last drawn for.
    const Platform::Camera* m_LastViewing = nullptr;
    long long m_LastDrawnFrame = -1;
    int _instance = 0;
    static bool s_InsideRendering;
};
