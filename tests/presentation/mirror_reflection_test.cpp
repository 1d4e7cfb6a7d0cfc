// The planar mirror without a display: what it makes before a camera draws it
// (texture, one reflection camera per viewing camera, names, culling mask, the
// reflected view and its oblique near plane) and what it leaves alone.
#include <gtest/gtest.h>

#include "platform/data/scene_builder.h"
#include "platform/engine/engine.h"
#include "platform/render/components/camera.h"
#include "platform/render/components/graphics_settings.h"
#include "platform/render/components/mesh_renderer.h"
#include "platform/render/components/texture_ref.h"
#include "platform/render/projection.h"
#include "presentation/mirror_reflection.h"
#include "presentation_harness.h"

using namespace Platform;

namespace {

// The floor lies at y = 0 facing up, which keeps mirror images easy to work out: only the sign of
// y changes. Its second material lacks the reflection property, and Other is disabled so that it
// can stand for a second viewer when a test passes it in by hand.
const char* const kScene = R"({"objects": [
  {"name": "Eye", "position": [0, 2, -6], "rotation": [15, 0, 0],
   "components": [{"type": "Platform.Camera"}]},
  {"name": "Other", "position": [3, 1, -4],
   "components": [{"type": "Platform.Camera", "enabled": false}]},
  {"name": "Floor", "components": [
     {"type": "Platform.MeshRenderer", "fields": {"mesh": {"plane": [10, 10]},
        "materials": [{"shader": "Reflective/Mirror"}, {"shader": "Lit"}]}},
     {"type": "MirrorReflection"}]}
]})";

class Mirror : public PresentationTest::Harness {
protected:
    void SetUp() override {
        Harness::SetUp();
        auto built = SceneBuilder::BuildFromText(kScene, "MirrorScene", "mirror.json");
        ASSERT_TRUE(built.scene) << built.error;
        // The engine takes the scene over here, so mirror_ and eye_ below are borrowed pointers
        // that this class must not delete.
        Engine::SetActiveScene(std::move(built.scene));
        Frames(1);
        mirror_ = Find("Floor")->GetComponent<MirrorReflection>();
        eye_ = Find("Eye")->GetComponent<Camera>();
    }
    Material& MaterialAt(int i) { return *Find("Floor")->GetComponent<MeshRenderer>()->SharedMaterial(i); }
    MirrorReflection* mirror_ = nullptr;
    Camera* eye_ = nullptr;
};

TEST_F(Mirror, FirstRenderingMakesTheTextureAndANamedReflectionCamera) {
    // Calling the hook by hand stands in for a camera about to draw, so no presenter is needed.
    mirror_->OnBeforeRender(*eye_);
    const auto& tex = mirror_->ReflectionTexture();
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->Width(), 256);
    EXPECT_EQ(tex->Height(), 256);
    EXPECT_EQ(tex->DepthBits(), 16);
    EXPECT_TRUE(tex->IsPowerOfTwo());
    EXPECT_EQ(tex->name, "__MirrorReflection" + std::to_string(mirror_->InstanceNumber()));
    EXPECT_EQ(MaterialAt(0).GetTexture("_ReflectionTex"), tex);
    EXPECT_EQ(MaterialAt(1).GetTexture("_ReflectionTex"), nullptr);  // a material without the property

    const auto cams = mirror_->ReflectionCameras();
    ASSERT_EQ(cams.size(), 1u);
    Camera& refl = *cams[0];
    EXPECT_EQ(refl.gameObject().name, "Mirror Refl Camera id" + std::to_string(mirror_->InstanceNumber()) + " for " +
                                          std::to_string(MirrorReflection::CameraNumber(*eye_)));
    EXPECT_FALSE(refl.enabled());
    // 16 is bit 4, so the mask holds all layers but layer 4.
    EXPECT_EQ(refl.cullingMask, ~16);
    EXPECT_EQ(refl.TargetTexture(), tex);
    EXPECT_EQ(Scene().FindByName(refl.gameObject().name), nullptr);  // not part of the scene's tree
    EXPECT_FALSE(MirrorReflection::InsideRendering());

    // The same camera again reuses everything.
    mirror_->OnBeforeRender(*eye_);
    EXPECT_EQ(mirror_->ReflectionTexture(), tex);
    EXPECT_EQ(mirror_->ReflectionCameras().size(), 1u);
}

TEST_F(Mirror, TheReflectedViewSeesEveryPointAtItsMirrorImageAndClipsBelowThePlane) {
    // With no offset the cut lies exactly on the floor, so a point at y = 0.4 must be kept and one
    // at y = -0.5 must go.
    mirror_->m_ClipPlaneOffset = 0.0f;
    mirror_->OnBeforeRender(*eye_);
    Camera& refl = *mirror_->ReflectionCameras()[0];
    const Mat4 eyeVp = eye_->ProjectionMatrix() * eye_->WorldToCameraMatrix();
    const Mat4 reflVp = refl.ProjectionMatrix() * refl.WorldToCameraMatrix();
    for (const Vec3 p : {Vec3(0, 1, 0), Vec3(1.5f, 0.4f, 2), Vec3(-2, 3, 1)}) {
        // What the reflection camera sees at a point above the floor is where the eye sees its image below.
        const Vec4 a = reflVp * Vec4(p, 1.0f);
        // For p = (1.5, 0.4, 2) this is the eye's view of (1.5, -0.4, 2). Dividing by w gives the
        // place on screen. Depth is left out of the comparison because the oblique near plane
        // changes it.
        const Vec4 b = eyeVp * Vec4(p.x, -p.y, p.z, 1.0f);
        EXPECT_NEAR(a.x / a.w, b.x / b.w, 1e-4);
        EXPECT_NEAR(a.y / a.w, b.y / b.w, 1e-4);
        EXPECT_GE(a.z, -a.w);  // in front of the oblique near plane
    }
    // In OpenGL clip space the near plane is z = -w, and anything with a smaller z is cut.
    const Vec4 below = reflVp * Vec4(0, -0.5f, 0, 1.0f);
    EXPECT_LT(below.z, -below.w);  // behind the mirror: cut away
}

TEST_F(Mirror, ReflectionMatrixAndCameraSpacePlane) {
    const Vec3 n = glm::normalize(Vec3(0, 1, 1));
    const Vec3 p(1, 2, 3);
    // A plane is stored as its normal and a distance d with dot(n, x) + d = 0 for points on it, so
    // d is -dot(n, p): here -5 / sqrt(2), about -3.54.
    const Mat4 r = MirrorReflection::CalculateReflectionMatrix(Vec4(n, -glm::dot(n, p)));
    const Vec3 q = p + n * 2.0f + Vec3(1, 0, 0) * 0.0f;
    const Vec3 image = Vec3(r * Vec4(q, 1.0f));
    EXPECT_NEAR(glm::distance(image, p - n * 2.0f), 0.0f, 1e-5);
    // A reflection keeps lengths but swaps handedness, hence -1 and not 1; triangle winding flips
    // with it.
    EXPECT_NEAR(glm::determinant(glm::mat3(r)), -1.0f, 1e-5);
    mirror_->m_ClipPlaneOffset = 0.5f;
    // The identity as view matrix makes camera space equal to world space, so the plane can be
    // tested with a world point: p moved 0.5 along n must lie on it.
    const Vec4 plane = mirror_->CameraSpacePlane(Mat4(1.0f), p, n, 1.0f);
    EXPECT_NEAR(glm::dot(Vec3(plane), p + n * 0.5f) + plane.w, 0.0f, 1e-5);
    EXPECT_NEAR(glm::length(Vec3(plane)), 1.0f, 1e-5);
    // A zero matrix has no inverse and leaves a normal of length zero. The result must be zero and
    // not NaN, which would fail this comparison.
    EXPECT_EQ(Vec3(mirror_->CameraSpacePlane(Mat4(0.0f), p, n, 1.0f)), Vec3(0.0f));
}

TEST_F(Mirror, ANewTextureSizeMakesANewTexture) {
    mirror_->OnBeforeRender(*eye_);
    // Copied with auto, so it still stands for the earlier texture after the mirror has replaced
    // its own.
    auto first = mirror_->ReflectionTexture();
    mirror_->m_TextureSize = 512;
    mirror_->OnBeforeRender(*eye_);
    ASSERT_NE(mirror_->ReflectionTexture(), first);
    EXPECT_EQ(mirror_->ReflectionTexture()->Width(), 512);
    EXPECT_EQ(MaterialAt(0).GetTexture("_ReflectionTex"), mirror_->ReflectionTexture());
}

TEST_F(Mirror, LowAndMediumDrawTheReflectionAtMost256TexelsASide) {
    mirror_->m_TextureSize = 512;
    // The mirror asks for 512 throughout: levels 1 and 2 cap it at 256, and level 3 grants it in
    // full.
    for (const auto& [level, size] : {std::pair{1, 256}, std::pair{2, 256}, std::pair{3, 512}}) {
        GraphicsSettings::SetQualityLevel(level);
        mirror_->OnBeforeRender(*eye_);
        EXPECT_EQ(mirror_->ReflectionTexture()->Width(), size) << "level " << level;
        EXPECT_EQ(MaterialAt(0).GetTexture("_ReflectionTex"), mirror_->ReflectionTexture());
    }
    // The quality level is global and would otherwise carry over into later tests.
    GraphicsSettings::Reset();
}

TEST_F(Mirror, EachViewingCameraGetsItsOwnReflectionCamera) {
    Camera* other = Find("Other")->GetComponent<Camera>();
    mirror_->OnBeforeRender(*eye_);
    mirror_->OnBeforeRender(*other);
    const auto cams = mirror_->ReflectionCameras();
    ASSERT_EQ(cams.size(), 2u);
    const std::string id = "Mirror Refl Camera id" + std::to_string(mirror_->InstanceNumber()) + " for ";
    // The list follows the order in which the viewers first rendered, so eye_ comes before other.
    EXPECT_EQ(cams[0]->gameObject().name, id + std::to_string(MirrorReflection::CameraNumber(*eye_)));
    EXPECT_EQ(cams[1]->gameObject().name, id + std::to_string(MirrorReflection::CameraNumber(*other)));
    EXPECT_NE(MirrorReflection::CameraNumber(*eye_), MirrorReflection::CameraNumber(*other));
}

TEST_F(Mirror, DisablingDropsTextureAndCamerasAndTheNextRenderingMakesThemAgain) {
    mirror_->OnBeforeRender(*eye_);
    // Disabling releases both at once, without waiting for another rendering; enabling alone
    // brings nothing back until a camera renders.
    mirror_->SetEnabled(false);
    EXPECT_FALSE(mirror_->ReflectionTexture());
    EXPECT_TRUE(mirror_->ReflectionCameras().empty());
    mirror_->OnBeforeRender(*eye_);  // a disabled mirror draws nothing
    EXPECT_FALSE(mirror_->ReflectionTexture());
    mirror_->SetEnabled(true);
    mirror_->OnBeforeRender(*eye_);
    EXPECT_TRUE(mirror_->ReflectionTexture());
    EXPECT_EQ(mirror_->ReflectionCameras().size(), 1u);
}

TEST_F(Mirror, NoRendererOrMaterialMeansNoReflection) {
    auto* renderer = Find("Floor")->GetComponent<MeshRenderer>();
    renderer->SetEnabled(false);
    mirror_->OnBeforeRender(*eye_);
    EXPECT_FALSE(mirror_->ReflectionTexture());
    renderer->SetEnabled(true);
    // A copy, because the renderer's own list is emptied next and put back afterwards.
    auto materials = renderer->sharedMaterials;
    renderer->sharedMaterials.clear();
    mirror_->OnBeforeRender(*eye_);
    EXPECT_FALSE(mirror_->ReflectionTexture());
    renderer->sharedMaterials = materials;
    // A quality level without mirrors shows no stale reflection either.
    mirror_->OnBeforeRender(*eye_);
    // The rendering just before put a texture into the material, so the null below shows that
    // level 0 clears it and does not merely skip making one.
    GraphicsSettings::SetQualityLevel(0);
    mirror_->OnBeforeRender(*eye_);
    EXPECT_EQ(MaterialAt(0).GetTexture("_ReflectionTex"), nullptr);
}

TEST_F(Mirror, ExcludedLayerStaysOutWhateverTheMaskSays) {
    // 16 | 1 is 17 and asks for layers 4 and 0. Taking bit 4 out leaves 1, so the exclusion wins
    // over the field.
    mirror_->m_ReflectLayers = 16 | 1;
    mirror_->OnBeforeRender(*eye_);
    EXPECT_EQ(mirror_->ReflectionCameras()[0]->cullingMask, 1);
}

}  // namespace

// The garage's floor mirror cuts its reflection a little above the floor: everything that stands
// on the floor (the turntable and its ring) must start above that cut, or the mirrored picture
// loses its underside and shows the car standing on it through the floor.
class GarageMirror : public PresentationTest::Harness {};

TEST_F(GarageMirror, WhatStandsOnTheFloorStartsAboveTheReflectionsCut) {
    Open("Garage");
    SceneObject* floor = Find("Showroom/Floor");
    ASSERT_NE(floor, nullptr);
    auto* mirror = floor->GetComponent<MirrorReflection>();
    ASSERT_NE(mirror, nullptr);
    const float ground = floor->GetTransform().Position().y;
    SceneObject* stand = Find("CarStand");
    ASSERT_NE(stand, nullptr);
    auto* renderer = stand->GetComponent<MeshRenderer>();
    ASSERT_TRUE(renderer && renderer->mesh);
    // World bounds include the stand's position and scale, so its lowest point compares directly
    // with the world height of the cut.
    EXPECT_GT(renderer->WorldBounds().min.y, ground + mirror->m_ClipPlaneOffset);
    // Checked separately because an offset of zero or less would let the line above pass for a
    // stand touching the floor.
    EXPECT_GT(renderer->WorldBounds().min.y, ground + 0.001f) << "clear of the floor itself";
}

// Medium keeps a mirror's picture for a second frame; another camera's view is drawn at once, and High
// draws it every frame.
TEST_F(Mirror, AQualityLevelMayKeepThePictureForAFrame) {
    struct Case {
        int quality;
        std::vector<bool> drawn;
    };
    for (const Case& c : {Case{2, {true, false, true, false, true}}, Case{3, {true, true, true, true, true}}}) {
        GraphicsSettings::SetQualityLevel(c.quality);
        std::vector<bool> drawn;
        // No view matrix is all zeros, so the first frame of a case counts as drawn.
        Mat4 last(0.0f);
        for (int i = 0; i < 5; ++i) {
            // The eye moves 0.1 a frame, so a fresh reflection has a new view matrix. Level 2 runs
            // from x = 2.0 to 2.4 and level 3 from 3.0 to 3.4, so the cases share no position.
            eye_->transform().SetPosition(Vec3(0.1f * static_cast<float>(i + 10 * c.quality), 2, -6));
            mirror_->OnBeforeRender(*eye_);
            const Mat4 m = mirror_->ReflectionCameras()[0]->WorldToCameraMatrix();
            // An unchanged matrix means the picture was kept. At level 2 the frame at x = 2.0 is
            // drawn, 2.1 still shows the matrix of 2.0, and 2.2 is drawn again.
            drawn.push_back(m != last);
            last = m;
            Frames(1);
        }
        EXPECT_EQ(drawn, c.drawn) << GraphicsSettings::Levels()[static_cast<size_t>(c.quality)].name;
    }
    GraphicsSettings::SetQualityLevel(2);
    Frames(1);
    mirror_->OnBeforeRender(*eye_);
    Camera* other = Find("Other")->GetComponent<Camera>();
    // No frame passes between the two calls, so the picture just made for eye_ must not hold this
    // one back.
    mirror_->OnBeforeRender(*other);
    EXPECT_EQ(mirror_->ReflectionCameras().size(), 2u);  // the other camera's picture was drawn
    GraphicsSettings::Reset();
}
