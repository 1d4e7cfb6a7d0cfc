/*
 * Draws the scene as seen in a flat mirror into a texture just before a camera draws the mirror
 * itself. OnBeforeRender decides whether the last picture will do; if not, it takes the texture
 * and a reflection camera from CreateMirrorObjects, copies the viewing camera's lens, mirrors its
 * view, clips at the mirror's plane, renders and hands the texture to the materials. While it
 * renders, it changes state shared by the whole process: s_InsideRendering, the pixel light count
 * and the inverted culling. Each is put back before it returns.
 */
#include "presentation/mirror_reflection.h"

#include <algorithm>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/time.h"
#include "platform/render/components/camera.h"
#include "platform/render/components/graphics_settings.h"
#include "platform/render/components/mesh_renderer.h"
#include "platform/render/components/texture_ref.h"

using Platform::Camera;
using Platform::GraphicsSettings;
using Platform::Mat4;
using Platform::Vec3;
using Platform::Vec4;

bool MirrorReflection::s_InsideRendering = false;

namespace {

// A mask bit (1 << 4), not a layer number, so it can be taken straight out of m_ReflectLayers.
constexpr std::int32_t ExcludedLayerBit = 16;  // layer 4 never shows in a reflection

// Mirrors and cameras draw from this one counter, so a mirror and a camera never share a number.
// The first is 1.
int NextNumber() {
    static int next = 0;
    return ++next;
}

// The token expires with its camera, which tells a live camera from a new one that happens to get
// the same address.
struct Numbered {
    std::weak_ptr<Platform::Component*> token;
    int number;
};

std::unordered_map<const Camera*, Numbered>& CameraNumbers() {
    static std::unordered_map<const Camera*, Numbered> numbers;
    return numbers;
}

}  // namespace

MirrorReflection::MirrorReflection() : _instance(NextNumber()) {}
MirrorReflection::~MirrorReflection() = default;

// Looks the camera up by address, but trusts the entry only while its token is alive; a dead entry
// is overwritten with a fresh number.
int MirrorReflection::CameraNumber(const Camera& camera) {
    auto& numbers = CameraNumbers();
    auto it = numbers.find(&camera);
    if (it != numbers.end() && !it->second.token.expired()) return it->second.number;
    // Entries of destroyed cameras are swept out only once the map has grown past 256, not on each
    // call.
    if (numbers.size() > 256)
        std::erase_if(numbers, [](const auto& kv) { return kv.second.token.expired(); });
    const int n = NextNumber();
    numbers[&camera] = {camera.Token(), n};
    return n;
}

// May still list a camera whose viewing camera is gone: such entries are dropped only in
// CreateMirrorObjects.
std::vector<Camera*> MirrorReflection::ReflectionCameras() const {
    std::vector<Camera*> out;
    for (const auto& r : m_ReflectionCameras)
        if (r.object) out.push_back(r.object->GetComponent<Camera>());
    return out;
}

// The plane's normal must have unit length, or the result also scales. Example: the plane y = 2 is
// (0, 1, 0, -2), which gives r[1][1] = -1 and r[3][1] = 4, so a point at y = 5 lands at -5 + 4 =
// -1.
Mat4 MirrorReflection::CalculateReflectionMatrix(const Vec4& p) {
    Mat4 r(1.0f);  // glm is column-major: r[column][row]
    r[0][0] = 1 - 2 * p.x * p.x;
    r[1][0] = -2 * p.x * p.y;
    r[2][0] = -2 * p.x * p.z;
    r[3][0] = -2 * p.w * p.x;
    r[0][1] = -2 * p.y * p.x;
    r[1][1] = 1 - 2 * p.y * p.y;
    r[2][1] = -2 * p.y * p.z;
    r[3][1] = -2 * p.w * p.y;
    r[0][2] = -2 * p.z * p.x;
    r[1][2] = -2 * p.z * p.y;
    r[2][2] = 1 - 2 * p.z * p.z;
    r[3][2] = -2 * p.w * p.z;
    r[0][3] = 0;
    r[1][3] = 0;
    r[2][3] = 0;
    r[3][3] = 1;
    return r;
}

// Moves the point off the surface by m_ClipPlaneOffset, then takes point and normal into camera
// space; w = 0 keeps translation out of the normal. With an identity matrix, pos at the origin,
// normal (0, 1, 0), offset 0.07 and sideSign 1, the plane is (0, 1, 0, -0.07). A normal too short
// to divide by gives a zero plane.
Vec4 MirrorReflection::CameraSpacePlane(const Mat4& m, const Vec3& pos, const Vec3& normal, float sideSign) const {
    const Vec3 offsetPos = pos + normal * m_ClipPlaneOffset;
    const Vec3 cpos = Vec3(m * Vec4(offsetPos, 1.0f));
    Vec3 cnormal = Vec3(m * Vec4(normal, 0.0f));
    const float len = glm::length(cnormal);
    cnormal = len > 1e-5f ? cnormal / len * sideSign : Vec3(0.0f);
    return Vec4(cnormal, -glm::dot(cpos, cnormal));
}

// Runs before each rendered picture, so changes to the viewing camera's lens since the last one
// are picked up. The aspect is the viewing camera's, not that of the square texture.
void MirrorReflection::UpdateCameraModes(const Camera& src, Camera* dest) {
    if (!dest) return;
    dest->clearFlags = src.clearFlags;
    dest->backgroundColor = src.backgroundColor;
    // The sky itself comes from the scene's render settings, so it needs no copying.
    dest->farClipPlane = src.farClipPlane;
    dest->nearClipPlane = src.nearClipPlane;
    dest->orthographic = src.orthographic;
    dest->fieldOfView = src.fieldOfView;
    dest->SetAspect(src.Aspect());
    dest->orthographicSize = src.orthographicSize;
}

// The quality level may draw the picture smaller than the mirror asks.
int MirrorReflection::PictureSize() const { return std::max(GraphicsSettings::ReflectionSize(m_TextureSize), 1); }

Camera* MirrorReflection::CreateMirrorObjects(Camera& viewing) {
    const int size = PictureSize();
    // A change of quality level can change the size, and then the texture is made anew. Its GPU
    // side is released by hand because the materials were given the same texture.
    if (!m_ReflectionTexture || m_OldReflectionTextureSize != size) {
        if (m_ReflectionTexture) m_ReflectionTexture->ReleaseGpu();
        m_ReflectionTexture = std::make_shared<Platform::TextureRef>(
            Platform::TextureRef::Kind::RenderTarget, "__MirrorReflection" + std::to_string(_instance), size, size, 16);
        m_OldReflectionTextureSize = size;
    }
    // One pass both drops dead entries and looks for this camera's own; it stops at the match, so
    // dead entries behind it wait for a later call.
    for (auto it = m_ReflectionCameras.begin(); it != m_ReflectionCameras.end();) {
        if (!it->viewing) {
            it = m_ReflectionCameras.erase(it);  // its viewing camera is gone
            continue;
        }
        if (it->viewing.get() == &viewing && it->object) return it->object->GetComponent<Camera>();
        ++it;
    }
    ReflectionCamera entry;
    entry.viewing = Platform::WeakRef<Camera>(&viewing);
    entry.object = std::make_unique<Platform::SceneObject>();
    entry.object->name =
        "Mirror Refl Camera id" + std::to_string(_instance) + " for " + std::to_string(CameraNumber(viewing));
    Camera& camera = entry.object->AddComponent<Camera>();
    // The viewing camera's matrices are set on it by hand, so it must not draw as an ordinary
    // camera.
    camera.SetEnabled(false);  // renders only on demand
    entry.object->GetTransform().SetPosition(transform().Position());
    entry.object->GetTransform().SetRotation(transform().Rotation());
    // Moving the entry moves only the pointer to the object, so the camera reference stays valid
    // for the return.
    m_ReflectionCameras.push_back(std::move(entry));
    return &camera;
}

void MirrorReflection::OnBeforeRender(Camera& viewing) {
    // Rendering the reflection may reach this hook again through another mirror, or this one; the
    // flag ends that recursion at the first level.
    if (!enabled() || s_InsideRendering) return;
    auto* renderer = GetComponent<Platform::MeshRenderer>();
    if (!renderer || !renderer->enabled() || !renderer->SharedMaterial(0)) return;
    if (!GraphicsSettings::Reflections()) {
        // The quality level draws no mirrors: the surface shows no reflection rather than an old one.
        ClearReflectionTexture();
        // Forgetting the camera forces a new picture once reflections are on again.
        m_LastViewing = nullptr;
        return;
    }
    // A quality level may keep the picture for a frame or more: a mirror seen in passing shows no difference.
    const long long frame = Platform::Time::frameCount();
    // The texture is shared by all viewing cameras, so a picture is kept only for the camera it
    // was drawn for. With an interval of 2, one drawn in frame 10 serves frame 11 and is redrawn
    // in frame 12. A frame count that went backwards also redraws.
    if (m_ReflectionTexture && m_LastViewing == &viewing && frame >= m_LastDrawnFrame &&
        frame - m_LastDrawnFrame < GraphicsSettings::ReflectionInterval() &&
        m_OldReflectionTextureSize == PictureSize())
        return;
    m_LastViewing = &viewing;
    m_LastDrawnFrame = frame;
    s_InsideRendering = true;

    Camera* reflectionCamera = CreateMirrorObjects(viewing);
    const Vec3 pos = transform().Position();
    const Vec3 normal = glm::normalize(transform().Up());

    const int oldPixelLightCount = GraphicsSettings::PixelLightCount();
    if (m_DisablePixelLights) GraphicsSettings::SetPixelLightCount(0);

    UpdateCameraModes(viewing, reflectionCamera);

    // The plane lies m_ClipPlaneOffset along the normal from the surface. For a floor at y = 0
    // with offset 0.07, d is -0.07, and an eye at y = 2 is mirrored to -2 + 0.14 = -1.86.
    const float d = -glm::dot(normal, pos) - m_ClipPlaneOffset;
    const Vec4 reflectionPlane(normal, d);
    const Mat4 reflection = CalculateReflectionMatrix(reflectionPlane);
    const Vec3 oldPos = viewing.transform().Position();
    const Vec3 newPos = Vec3(reflection * Vec4(oldPos, 1.0f));
    // With column vectors the right-hand matrix acts first: the world is mirrored, then seen
    // through the viewing camera.
    reflectionCamera->SetWorldToCameraMatrix(viewing.WorldToCameraMatrix() * reflection);

    // Needs the mirrored view matrix set just above. The mirrored eye sits behind the surface, and
    // this plane cuts away what lies between them.
    const Vec4 clipPlane = CameraSpacePlane(reflectionCamera->WorldToCameraMatrix(), pos, normal, 1.0f);
    reflectionCamera->SetProjectionMatrix(viewing.CalculateObliqueMatrix(clipPlane));

    // With the default mask of -1 this leaves each layer but 4.
    reflectionCamera->cullingMask = m_ReflectLayers & ~ExcludedLayerBit;
    reflectionCamera->SetTargetTexture(m_ReflectionTexture);
    // Mirroring turns the winding of triangles round; without this, culling would drop the faces
    // that should be seen.
    GraphicsSettings::SetInvertCulling(true);
    Platform::Transform& t = reflectionCamera->transform();
    t.SetPosition(newPos);
    const Vec3 euler = viewing.transform().EulerAngles();
    t.SetEulerAngles(Vec3(0.0f, euler.y, euler.z));
    reflectionCamera->Render();
    t.SetPosition(oldPos);
    GraphicsSettings::SetInvertCulling(false);

    for (const auto& m : renderer->sharedMaterials)
        if (m && m->HasProperty("_ReflectionTex")) m->SetTexture("_ReflectionTex", m_ReflectionTexture);

    if (m_DisablePixelLights) GraphicsSettings::SetPixelLightCount(oldPixelLightCount);
    s_InsideRendering = false;
}

// Takes away only this mirror's own texture: a material that meanwhile holds another one keeps it.
void MirrorReflection::ClearReflectionTexture() {
    if (auto* renderer = GetComponent<Platform::MeshRenderer>())
        for (const auto& m : renderer->sharedMaterials)
            if (m && m->HasProperty("_ReflectionTex") && m->GetTexture("_ReflectionTex") == m_ReflectionTexture &&
                m_ReflectionTexture)
                m->SetTexture("_ReflectionTex", nullptr);
}

// The materials are cleared first, since that step compares against m_ReflectionTexture, which is
// reset below. The next OnBeforeRender that draws builds texture and cameras anew.
void MirrorReflection::OnDisable() {
    ClearReflectionTexture();
    m_LastViewing = nullptr;
    if (m_ReflectionTexture) m_ReflectionTexture->ReleaseGpu();
    m_ReflectionTexture.reset();
    m_OldReflectionTextureSize = 0;
    m_ReflectionCameras.clear();  // their objects go at once with them
}
