// Mirrors drawn by the game's own presenter offscreen: a red box stands on a
// mirror floor and a blue one before a mirror wall; each box's image must show
// on screen exactly where the mirrored geometry projects, an object on layer 4
// never shows in a reflection, and what lies behind a mirror is cut away.
#include "driving/smooth_follow.h"
#include "../render/offscreen_presenter.h"
#include "platform/data/scene_builder.h"
#include "platform/engine/engine.h"
#include "platform/render/components/camera.h"
#include "platform/render/graphics_device.h"
#include "platform/render/image.h"
#include "presentation/mirror_reflection.h"
#include "presentation_harness.h"
#include "support/skip_or_fail.h"

using namespace Platform;

namespace {

// The wall mirror at z = 4 faces the camera (its up axis turned to -z).
const char* const kScene = R"({"objects": [
  {"name": "Eye", "tag": "MainCamera", "position": [0, 2.2, -5], "rotation": [12, 0, 0],
   "components": [{"type": "Platform.Camera", "fields": {"clearFlags": "color", "backgroundColor": "#000000"}}]},
  {"name": "Floor", "components": [
     {"type": "Platform.MeshRenderer", "fields": {"mesh": {"plane": [8, 8]},
        "materials": [{"shader": "Reflective/Mirror", "color": "#ffffff", "floats": {"_ReflectionStrength": 1}}]}},
     {"type": "MirrorReflection", "fields": {"m_TextureSize": 1024}}]},
  {"name": "Wall", "position": [2.5, 1.5, 4], "rotation": [-90, 0, 0], "components": [
     {"type": "Platform.MeshRenderer", "fields": {"mesh": {"plane": [3, 3]},
        "materials": [{"shader": "Reflective/Mirror", "color": "#ffffff", "floats": {"_ReflectionStrength": 1}}]}},
     {"type": "MirrorReflection", "fields": {"m_TextureSize": 1024}}]},
  {"name": "Red", "position": [-1, 1.0, 0.5], "components": [
     {"type": "Platform.MeshRenderer", "fields": {"mesh": {"box": [0.8, 0.8, 0.8]},
        "materials": [{"shader": "Unlit", "color": "#ff0000"}]}}]},
  {"name": "Blue", "position": [2.5, 1.6, 2.6], "components": [
     {"type": "Platform.MeshRenderer", "fields": {"mesh": {"box": [0.5, 0.5, 0.5]},
        "materials": [{"shader": "Unlit", "color": "#0000ff"}]}}]},
  {"name": "Hidden", "layer": 4, "position": [1, 1.0, -1], "components": [
     {"type": "Platform.MeshRenderer", "fields": {"mesh": {"box": [0.6, 0.6, 0.6]},
        "materials": [{"shader": "Unlit", "color": "#00ff00"}]}}]},
  {"name": "Below", "position": [-2.5, -1.2, 1.5], "components": [
     {"type": "Platform.MeshRenderer", "fields": {"mesh": {"box": [0.6, 0.6, 0.6]},
        "materials": [{"shader": "Unlit", "color": "#ffff00"}]}}]}
]})";

class MirrorScreenshot : public PresentationTest::Harness {
protected:
    void SetUp() override {
        Harness::SetUp();
        std::string error;
        presenter_ = RenderTest::OpenOffscreenPresenter(error);
        if (!presenter_) TORVIK_SKIP_OR_FAIL("no OpenGL context: " << error);
        Engine::AddSystem(presenter_.get());
        auto built = SceneBuilder::BuildFromText(kScene, "Mirrors", "mirrors.json");
        ASSERT_TRUE(built.scene) << built.error;
        Engine::SetActiveScene(std::move(built.scene));
        Frames(2);
        image_ = presenter_->Device()->ReadPixels();
        image_.WritePng(std::string(TORVIK_BINARY_DIR) + "/mirrors.png");
        eye_ = Find("Eye")->GetComponent<Camera>();
    }
    void TearDown() override {
        if (presenter_) Engine::RemoveSystem(presenter_.get());
        Harness::TearDown();
        presenter_.reset();
    }
    // The pixel where the eye sees a world point (image rows from the top).
    glm::u8vec4 At(const Vec3& world) {
        const Vec3 v = eye_->WorldToViewportPoint(world);
        const int x = static_cast<int>(v.x * image_.width), y = static_cast<int>((1.0f - v.y) * image_.height);
        EXPECT_TRUE(x >= 0 && x < image_.width && y >= 0 && y < image_.height) << x << "," << y;
        return image_.At(std::clamp(x, 0, image_.width - 1), std::clamp(y, 0, image_.height - 1));
    }
    static bool Is(glm::u8vec4 p, int r, int g, int b) {
        return std::abs(p.r - r) < 60 && std::abs(p.g - g) < 60 && std::abs(p.b - b) < 60;
    }

    std::unique_ptr<WindowPresenter> presenter_;
    Image image_;
    Camera* eye_ = nullptr;
};

TEST_F(MirrorScreenshot, ReflectionsStandWhereTheMirroredGeometryProjects) {
    // The boxes themselves.
    EXPECT_TRUE(Is(At({-1, 1.0f, 0.5f}), 255, 0, 0));
    EXPECT_TRUE(Is(At({2.5f, 1.6f, 2.6f}), 0, 0, 255));
    // Their images: the red box mirrored in y = 0, the blue one in z = 4.
    for (const Vec3 p : {Vec3(-1, -1.0f, 0.5f), Vec3(-1.25f, -0.75f, 0.5f), Vec3(-0.75f, -1.25f, 0.5f)})
        EXPECT_TRUE(Is(At(p), 255, 0, 0)) << p.x << " " << p.y;
    EXPECT_TRUE(Is(At({2.5f, 1.6f, 5.4f}), 0, 0, 255));
    // Beside an image the floor shows the black background, not the box smeared.
    EXPECT_TRUE(Is(At({-1, -1.0f, 2.2f}), 0, 0, 0));
    // Layer 4 is drawn, but never in a reflection.
    EXPECT_TRUE(Is(At({1, 1.0f, -1}), 0, 255, 0));
    EXPECT_TRUE(Is(At({1, -1.0f, -1}), 0, 0, 0));
    // A box under the floor would show at its mirrored place had the near plane not cut it away.
    EXPECT_FALSE(Is(At({-2.5f, 1.2f, 1.5f}), 255, 255, 0));
}

}  // namespace

namespace {

class CityShopWindow : public PresentationTest::Harness {
protected:
    void SetUp() override {
        Harness::SetUp();
        std::string error;
        presenter_ = RenderTest::OpenOffscreenPresenter(error);
        if (!presenter_) TORVIK_SKIP_OR_FAIL("no OpenGL context: " << error);
    }
    void TearDown() override {
        if (presenter_) Engine::RemoveSystem(presenter_.get());
        Harness::TearDown();
        presenter_.reset();
    }
    std::unique_ptr<WindowPresenter> presenter_;
};

TEST_F(CityShopWindow, TheWindowShowsTheStreetBehindTheViewer) {
    // The town's first second runs undrawn (no picture of it is looked at); the presenter draws
    // from the frame the pedestrian's view is set up.
    Open("City");
    Seconds(1);
    Engine::AddSystem(presenter_.get());
    // A pedestrian's view of the window across the pavement.
    SceneObject* eye = Find("Main Camera");
    // The main camera follows the car: held still here for a pedestrian's view.
    if (auto* follow = eye->GetComponent<SmoothFollow>()) follow->SetEnabled(false);
    eye->GetTransform().SetPosition({-12, 2.2f, 6});
    eye->GetTransform().SetEulerAngles({4, 200, 0});
    SceneObject* shop = Find("ShopWindow");
    ASSERT_NE(shop, nullptr);
    auto* camera = eye->GetComponent<Camera>();
    const Vec3 v = camera->WorldToViewportPoint(shop->GetTransform().Position());
    ASSERT_GT(v.z, 0);
    ASSERT_TRUE(v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1);
    Frames(1);
    const Vec3 up = shop->GetTransform().Up();
    ASSERT_GT(up.z, 0.99f) << "the window faces the street";
    ASSERT_TRUE(shop->GetComponent<MirrorReflection>()->ReflectionTexture());
    Image with = presenter_->Device()->ReadPixels();
    with.WritePng(std::string(TORVIK_BINARY_DIR) + "/city_shop_window.png");
    shop->GetComponent<MirrorReflection>()->SetEnabled(false);
    Frames(1);
    Image without = presenter_->Device()->ReadPixels();
    const int cx = static_cast<int>(v.x * with.width), cy = static_cast<int>((1 - v.y) * with.height);
    long differ = 0;
    for (int y = cy - 30; y < cy + 30; ++y)
        for (int x = cx - 60; x < cx + 60; ++x) {
            const auto a = with.At(x, y), b = without.At(x, y);
            differ += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30;
        }
    EXPECT_GT(differ, 7200 / 2) << "the window shows no reflection";
}

}  // namespace
