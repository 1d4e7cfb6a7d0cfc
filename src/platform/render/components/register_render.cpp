/*
 * Connects the render components to scene data. The FieldTraits specialisations teach the registry
 * to read meshes, materials, enums and texture sides, and RegisterRenderComponents then lists each
 * component's data name with its fields. The specialisations stand before the function because a
 * template has to be specialised before the code that would instantiate it. A field of a new type
 * that needs its own reader follows the same order.
 */
#include "platform/render/components/register_render.h"

#include "platform/data/registry.h"
#include "platform/render/components/bloom.h"
#include "platform/render/components/camera.h"
#include "platform/render/components/color_grading.h"
#include "platform/render/components/contact_shadow.h"
#include "platform/render/components/light.h"
#include "platform/render/components/material_source.h"
#include "platform/render/components/mesh_renderer.h"
#include "platform/render/components/mesh_source.h"
#include "platform/render/components/projector.h"
#include "platform/render/components/render_settings.h"
#include "platform/render/components/render_texture_asset.h"
#include "platform/render/components/sun_shafts.h"
#include "platform/ui/enum_field.h"

namespace Platform {

// Null data gives a null mesh, which draws nothing. Equal composed data yields the same shared
// MeshData while some holder keeps it alive, hence the pointer to const.
template <> struct FieldTraits<std::shared_ptr<const MeshData>> {
    static void Read(const DataNode& n, std::shared_ptr<const MeshData>& out, LoadContext&) {
        out = MeshSource::FromData(n).data;
    }
};

// Null is dealt with here because MaterialSource::FromData refuses whatever is not an object.
// Unlike meshes, materials are not cached: two renderers with identical text get two separate
// Materials.
template <> struct FieldTraits<std::shared_ptr<Material>> {
    static void Read(const DataNode& n, std::shared_ptr<Material>& out, LoadContext&) {
        out = n.IsNull() ? nullptr : MaterialSource::FromData(n);
    }
};

// "color" and "solidColor" are two spellings of the same mode, so scene data may use either.
template <> struct FieldTraits<CameraClear> {
    static void Read(const DataNode& n, CameraClear& out, LoadContext&) {
        ReadEnumByName(n, out, {{"skybox", CameraClear::Skybox}, {"color", CameraClear::SolidColor},
                                {"solidColor", CameraClear::SolidColor}, {"depth", CameraClear::Depth},
                                {"nothing", CameraClear::Nothing}});
    }
};

// Scene data spells the modes in lower camel case, so a mode added to the enum also needs its name
// in this list before data can choose it.
template <> struct FieldTraits<RenderFogMode> {
    static void Read(const DataNode& n, RenderFogMode& out, LoadContext&) {
        ReadEnumByName(n, out, {{"linear", RenderFogMode::Linear}, {"exponential", RenderFogMode::Exponential},
                                {"exponentialSquared", RenderFogMode::ExponentialSquared}});
    }
};

// The range applies to both width and height: 1 and 8192 pass, 0 and 8193 fail. TextureSide is a
// type of its own so that this check covers texture sides and leaves plain int fields alone.
template <> struct FieldTraits<TextureSide> {
    static void Read(const DataNode& n, TextureSide& out, LoadContext&) {
        out.value = n.AsInt();
        if (out.value < 1 || out.value > 8192) n.Fail("a render texture side is 1..8192 pixels");
    }
};

// The strings are the names scene data uses and are separate from the C++ members, so a member can
// be renamed freely, while changing a string breaks the data that holds it.
void RegisterRenderComponents() {
    // "targetTexture" is given as a name and lands in targetTextureName. Render is registered as
    // an operation and not as a field.
    Register<Camera>("Platform.Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("depth", &Camera::depth)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("targetTexture", &Camera::targetTextureName)
        .Field("rect", &Camera::rect)
        .Field("mirrored", &Camera::mirrored)
        .Operation("Render", &Camera::Render);

    // "materials" fills the shared list, which Materials() later replaces with copies on first
    // use. The property block and the draw record are runtime state and stay out of the data.
    Register<MeshRenderer>("Platform.MeshRenderer")
        .Field("mesh", &MeshRenderer::mesh)
        .Field("materials", &MeshRenderer::sharedMaterials);

    Register<Light>("Platform.Light").Field("color", &Light::color).Field("intensity", &Light::intensity);

    Register<RenderSettings>("Platform.RenderSettings")
        .Field("ambientLight", &RenderSettings::ambientLight)
        .Field("fog", &RenderSettings::fog)
        .Field("fogMode", &RenderSettings::fogMode)
        .Field("fogColor", &RenderSettings::fogColor)
        .Field("fogStartDistance", &RenderSettings::fogStartDistance)
        .Field("fogEndDistance", &RenderSettings::fogEndDistance)
        .Field("fogDensity", &RenderSettings::fogDensity)
        .Field("skyColor", &RenderSettings::skyColor)
        .Field("horizonColor", &RenderSettings::horizonColor)
        .Field("groundColor", &RenderSettings::groundColor)
        .Field("skyExponent", &RenderSettings::skyExponent)
        .Field("sunColor", &RenderSettings::sunColor)
        .Field("sunSize", &RenderSettings::sunSize)
        .Field("rimLight", &RenderSettings::rimLight);

    // "material" goes through the Material reader above, so data can replace the one made by the
    // constructor, and an explicit null removes it.
    Register<Projector>("Platform.Projector")
        .Field("material", &Projector::material)
        .Field("fieldOfView", &Projector::fieldOfView)
        .Field("aspectRatio", &Projector::aspectRatio)
        .Field("nearClipPlane", &Projector::nearClipPlane)
        .Field("farClipPlane", &Projector::farClipPlane)
        .Field("orthographic", &Projector::orthographic)
        .Field("orthographicSize", &Projector::orthographicSize)
        .Field("ignoreLayers", &Projector::ignoreLayers);

    Register<ContactShadow>("Platform.ContactShadow")
        .Field("width", &ContactShadow::width)
        .Field("length", &ContactShadow::length)
        .Field("offset", &ContactShadow::offset)
        .Field("strength", &ContactShadow::strength);

    Register<Bloom>("Platform.Bloom").Field("threshold", &Bloom::threshold).Field("intensity", &Bloom::intensity);
    Register<ColorGrading>("Platform.ColorGrading")
        .Field("exposure", &ColorGrading::exposure)
        .Field("contrast", &ColorGrading::contrast)
        .Field("saturation", &ColorGrading::saturation)
        .Field("tint", &ColorGrading::tint)
        .Field("toneCurve", &ColorGrading::toneCurve);
    Register<SunShafts>("Platform.SunShafts")
        .Field("sunTransform", &SunShafts::sunTransform)
        .Field("color", &SunShafts::color)
        .Field("intensity", &SunShafts::intensity)
        .Field("threshold", &SunShafts::threshold)
        .Field("blurRadius", &SunShafts::blurRadius);

    // "name" is the key of the RenderTextureAssets table, the same one a material's
    // "renderTexture" values look up. A material read earlier may already have made a placeholder
    // under it, which OnCreate then resizes to the width and height given here.
    Register<RenderTextureAsset>("Platform.RenderTextureAsset")
        .Field("name", &RenderTextureAsset::textureName)
        .Field("width", &RenderTextureAsset::width)
        .Field("height", &RenderTextureAsset::height)
        .Field("depthBits", &RenderTextureAsset::depthBits);
}

}  // namespace Platform
