/*
 * Draws small scenes through the renderer and compares the pixels read back, and the draw
 * statistics, with values worked out by hand. A typical test builds meshes and materials, lists
 * them as items of a RenderScene, calls Render with a camera, then reads the screen or a render
 * texture and looks at a few pixels. Items and cameras hold plain pointers, so the meshes,
 * materials and textures behind them have to outlive the Render call. Settings made on renderer_
 * and device_ carry over to the later renders of the same test, which makes the order of steps
 * matter. The case without an OpenGL context stands outside the fixture, as it must run while no
 * device exists.
 */
#include <glm/gtc/matrix_transform.hpp>

#include <filesystem>

#include "gl_fixture.h"
#include "platform/render/material.h"
#include "platform/render/material_property_block.h"
#include "platform/render/mesh.h"
#include "platform/render/projection.h"
#include "platform/render/render_texture.h"

using namespace Platform;
using RenderTest::GlTest;

namespace {

// Looks from z = 5 at the origin with a 60 degree vertical angle: at distance d it sees d * tan
// 30° = 0.58 d above and below the axis, about 2.9 at the origin. A null target means the screen.
RenderCamera FrontCamera(RenderTexture* target = nullptr) {
    RenderCamera cam;
    cam.view = glm::lookAt(glm::vec3(0, 0, 5), glm::vec3(0), glm::vec3(0, 1, 0));
    cam.projection = Projection::Perspective(60.0f, 4.0f / 3.0f, 0.3f, 100.0f);
    cam.background = glm::vec4(0, 0, 0, 1);
    cam.target = target;
    return cam;
}

// Light straight onto the camera-facing side: that face shows colour * (ambient + intensity).
RenderScene FrontLitScene() {
    RenderScene s;
    s.lighting.sun.direction = {0, 0, -1};
    s.lighting.sun.color = glm::vec3(1.0f);
    // Together with the ambient 0.2 this makes 0.2 + 0.8 = 1, so a face turned to the camera shows
    // its material's colour unchanged and tests can expect that colour directly.
    s.lighting.sun.intensity = 0.8f;
    s.lighting.ambient = glm::vec3(0.2f);
    return s;
}

// With even sizes this is the pixel just right of and below the exact middle, which a shape
// centred on the view axis covers.
glm::ivec4 Centre(const Image& img) { return glm::ivec4(img.At(img.width / 2, img.height / 2)); }

void ExpectColor(glm::ivec4 got, glm::vec3 want, int tolerance = 4) {
    const glm::ivec3 w = glm::ivec3(glm::round(glm::clamp(want, 0.0f, 1.0f) * 255.0f));
    EXPECT_NEAR(got.r, w.r, tolerance);
    EXPECT_NEAR(got.g, w.g, tolerance);
    EXPECT_NEAR(got.b, w.b, tolerance);
}

// Compares all four channels exactly, so the caller's background has to include the alpha that the
// clear leaves, 255 for an opaque one.
int CountNonBackground(const Image& img, glm::u8vec4 bg) {
    int n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.At(x, y) != bg) ++n;
    return n;
}

class Renderer3D : public GlTest {};

}  // namespace

// The front face of the box lies at z = 1, 4 units from the camera, and reaches 1 / (4 * 0.58) =
// 0.43 of the half height. That is about 14% of a 4:3 image, above the tenth asked for below,
// while the corners stay background.
TEST_F(Renderer3D, LitBoxIsDrawnAndWrittenAsPng) {
    auto box = Mesh::Create(MeshData::Box(glm::vec3(2.0f)), "box");
    Material mat(ShaderKind::Lit);
    mat.SetColor(glm::vec4(0.5f, 0.2f, 0.1f, 1));
    RenderScene scene = FrontLitScene();
    // The fields run: mesh, submesh index, material, property block or null, transform, layer
    // number.
    scene.items.push_back({box.get(), 0, &mat, nullptr, glm::mat4(1.0f), 0});
    renderer_->Render(FrontCamera(), scene);

    const Image img = device_->ReadPixels();
    ASSERT_EQ(img.width, RenderTest::Width);
    const std::string path = OutPath("render_lit_box.png");
    img.WritePng(path);
    EXPECT_GT(std::filesystem::file_size(path), 100u);
    // PNG is lossless, so a pixel that went through the file must come back equal, with no
    // tolerance.
    EXPECT_EQ(Image::LoadFile(path).At(80, 60), img.At(80, 60));

    EXPECT_GT(CountNonBackground(img, {0, 0, 0, 255}), img.width * img.height / 10);
    ExpectColor(Centre(img), glm::vec3(0.5f, 0.2f, 0.1f));
    ExpectColor(glm::ivec4(img.At(2, 2)), glm::vec3(0.0f));  // corner: background
    EXPECT_EQ(renderer_->Stats().drawCalls, 1);
    // Six faces of two triangles each.
    EXPECT_EQ(renderer_->Stats().triangles, 12);
}

TEST_F(Renderer3D, PropertyBlockOverridesColourAndPixelLightsCanGoPerVertex) {
    auto box = Mesh::Create(MeshData::Box(glm::vec3(2.0f)));
    Material mat(ShaderKind::Lit);
    MaterialPropertyBlock block;
    // The material keeps its default colour, so the expected colour can come from nowhere but this
    // block.
    block.SetColor("_Color", glm::vec4(0.1f, 0.6f, 0.3f, 1));
    RenderScene scene = FrontLitScene();
    scene.items.push_back({box.get(), 0, &mat, &block, glm::mat4(1.0f), 0});
    // One light per pixel, then none, which moves the sun to the vertices. The face is flat with a
    // single normal, so both ways must give the same colour.
    for (int pixelLights : {1, 0}) {
        renderer_->SetPixelLightCount(pixelLights);
        renderer_->Render(FrontCamera(), scene);
        ExpectColor(Centre(device_->ReadPixels()), glm::vec3(0.1f, 0.6f, 0.3f));
    }
}

TEST_F(Renderer3D, CullingMaskLayersAndInvertedCulling) {
    auto box = Mesh::Create(MeshData::Box(glm::vec3(2.0f)));
    Material mat(ShaderKind::Lit);
    mat.SetColor(glm::vec4(1.0f));
    RenderScene scene = FrontLitScene();
    scene.items.push_back({box.get(), 0, &mat, nullptr, glm::mat4(1.0f), 4});

    RenderCamera cam = FrontCamera();
    // Clears bit 4, the layer of the one item. An item left out by the mask counts as culled in
    // the statistics.
    cam.cullingMask = ~(1u << 4);
    renderer_->Render(cam, scene);
    ExpectColor(Centre(device_->ReadPixels()), glm::vec3(0.0f));
    EXPECT_EQ(renderer_->Stats().culled, 1);

    // With inverted culling only the inside of the far face shows: it faces away from the light.
    cam.cullingMask = ~0u;
    cam.invertCulling = true;
    renderer_->Render(cam, scene);
    ExpectColor(Centre(device_->ReadPixels()), glm::vec3(0.2f));
    // Switched off before the global flag goes on; otherwise the next picture would not show which
    // of the two turned the culling round.
    cam.invertCulling = false;
    renderer_->SetInvertCulling(true);  // the global flag does the same
    renderer_->Render(cam, scene);
    ExpectColor(Centre(device_->ReadPixels()), glm::vec3(0.2f));
}

// Two renders in a fixed order: the first fills the texture, the second draws a plane that samples
// it. The box's front face is 3.5 from the camera and reaches 1.5 / (3.5 * 0.58) = 0.74 of the way
// to the top edge, which leaves the blue border that both halves of the test look for.
TEST_F(Renderer3D, RenderTextureServesAsATexture) {
    auto rt = RenderTexture::Create(64, 64, 16, "__Reflection");
    EXPECT_TRUE(rt->IsPowerOfTwo());
    auto box = Mesh::Create(MeshData::Box(glm::vec3(3.0f)));
    Material red(ShaderKind::Unlit);
    red.SetColor(glm::vec4(1, 0, 0, 1));
    RenderScene first;
    first.items.push_back({box.get(), 0, &red, nullptr, glm::mat4(1.0f), 0});
    RenderCamera toTexture = FrontCamera(rt.get());
    toTexture.background = glm::vec4(0, 0, 1, 1);
    renderer_->Render(toTexture, first);
    ExpectColor(Centre(rt->ReadPixels()), glm::vec3(1, 0, 0));
    ExpectColor(glm::ivec4(rt->ReadPixels().At(1, 1)), glm::vec3(0, 0, 1));

    auto quad = Mesh::Create(MeshData::Plane(4, 4));
    Material screen(ShaderKind::Unlit);
    screen.SetMainTexture(rt);
    RenderScene second;
    // The plane lies flat with its normal up; a quarter turn about x brings that normal to +z,
    // towards the camera.
    second.items.push_back({quad.get(), 0, &screen, nullptr,
                            glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1, 0, 0)), 0});
    renderer_->Render(FrontCamera(), second);
    const Image img = device_->ReadPixels();
    ExpectColor(Centre(img), glm::vec3(1, 0, 0));
    // The plane shows the texture's blue border around the red box.
    const glm::ivec4 edge(img.At(img.width / 2, img.height / 2 - 40));
    EXPECT_GT(edge.b, 200);
    EXPECT_LT(edge.r, 50);
}

TEST_F(Renderer3D, TransparentItemsAreBlendedBackToFront) {
    auto quad = Mesh::Create(MeshData::Plane(2, 2));
    const glm::mat4 faceCamera = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1, 0, 0));
    Material nearRed(ShaderKind::Unlit), farBlue(ShaderKind::Unlit);
    nearRed.SetColor(glm::vec4(1, 0, 0, 0.5f));
    farBlue.SetColor(glm::vec4(0, 0, 1, 0.5f));
    nearRed.SetTransparent(true);
    farBlue.SetTransparent(true);
    RenderScene scene;
    // Listed nearest first: the renderer must still draw the far one first.
    scene.items.push_back({quad.get(), 0, &nearRed, nullptr, glm::translate(glm::mat4(1.0f), {0, 0, 1}) * faceCamera, 0});
    scene.items.push_back({quad.get(), 0, &farBlue, nullptr, glm::translate(glm::mat4(1.0f), {0, 0, -1}) * faceCamera, 0});
    // The opposite order would end at (0.25, 0, 0.5), far outside the tolerance, so the colour
    // alone proves the sorting.
    renderer_->Render(FrontCamera(), scene);
    // black -> blue at half -> red at half over that
    ExpectColor(Centre(device_->ReadPixels()), glm::vec3(0.5f, 0.0f, 0.25f), 5);
}

TEST_F(Renderer3D, SkyboxFogAndProjector) {
    Material sky(ShaderKind::SkyboxGradient);
    sky.SetColor("_SkyColor", glm::vec4(0, 0, 1, 1));
    sky.SetColor("_HorizonColor", glm::vec4(1, 1, 1, 1));
    sky.SetColor("_GroundColor", glm::vec4(0, 1, 0, 1));
    sky.SetFloat("_SunSize", 0.0f);
    RenderCamera cam = FrontCamera();
    cam.clear = ClearMode::Skybox;
    cam.skybox = &sky;
    RenderScene empty;
    renderer_->Render(cam, empty);
    Image img = device_->ReadPixels();
    // Row 0 is the top of the image. The white horizon may mix into both ends, so the checks
    // compare channels and do not ask for pure blue or green.
    const glm::ivec4 top(img.At(80, 0)), bottom(img.At(80, img.height - 1));
    EXPECT_GT(top.b, top.g);
    EXPECT_GT(bottom.g, bottom.b);

    // A grey floor seen from above, with a green projector straight down onto it.
    auto floor = Mesh::Create(MeshData::Plane(20, 20));
    Material grey(ShaderKind::Lit);
    grey.SetColor(glm::vec4(0.3f, 0.3f, 0.3f, 1));
    RenderScene scene;
    scene.lighting.sun.direction = {0, -1, 0};
    scene.lighting.sun.intensity = 0.5f;
    scene.lighting.ambient = glm::vec3(0.2f);
    scene.items.push_back({floor.get(), 0, &grey, nullptr, glm::mat4(1.0f), 0});
    RenderCamera above;
    // The small z offset keeps the view direction from being parallel to the up vector. Exactly
    // straight down, lookAt would normalise a zero cross product and fill the matrix with NaN. The
    // projector's view below needs the same.
    above.view = glm::lookAt(glm::vec3(0, 6, 0.01f), glm::vec3(0), glm::vec3(0, 1, 0));
    above.projection = Projection::Perspective(60.0f, 4.0f / 3.0f, 0.3f, 100.0f);
    renderer_->Render(above, scene);
    // Taken before the projector exists, as the base that the later pictures are compared with.
    const glm::ivec4 plain = Centre(device_->ReadPixels());

    Material neon(ShaderKind::Projector);
    neon.SetColor(glm::vec4(0, 1, 0, 1));
    ProjectorDesc projector;
    projector.view = glm::lookAt(glm::vec3(0, 1, 0.01f), glm::vec3(0), glm::vec3(0, 1, 0));
    // The projector hangs 1 above the floor, so the floor lies inside its depth range of 0.1 to 3.
    projector.projection = Projection::Perspective(60.0f, 1.0f, 0.1f, 3.0f);
    projector.material = &neon;
    scene.projectors.push_back(projector);
    renderer_->Render(above, scene);
    const glm::ivec4 glowing = Centre(device_->ReadPixels());
    EXPECT_GT(glowing.g, plain.g + 60);
    // The projector's colour has no red, so the floor's red must stay as it was.
    EXPECT_NEAR(glowing.r, plain.r, 3);
    // A projector ignores the floor's layer: no glow.
    scene.projectors[0].ignoreLayers = 1u << 0;
    // The ignore mask was set on the scene's own entry, since push_back copied the local
    // projector. Bit 0 is the floor's layer.
    renderer_->Render(above, scene);
    EXPECT_NEAR(Centre(device_->ReadPixels()).g, plain.g, 3);

    // Dense exponential fog turns the floor into the fog colour.
    scene.projectors.clear();
    scene.lighting.fog.mode = FogMode::Exponential;
    // The floor is about 6 away, so exp(-2 * 6) leaves some 0.000006 of its own colour, far less
    // than one byte step.
    scene.lighting.fog.density = 2.0f;
    scene.lighting.fog.color = glm::vec4(1, 0, 1, 1);
    renderer_->Render(above, scene);
    ExpectColor(Centre(device_->ReadPixels()), glm::vec3(1, 0, 1));
}

TEST_F(Renderer3D, MultisamplingAndImageEffects) {
    auto box = Mesh::Create(MeshData::Box(glm::vec3(2.0f)));
    Material mat(ShaderKind::Lit);
    mat.SetColor(glm::vec4(0.8f, 0.3f, 0.1f, 1));
    Material sky(ShaderKind::SkyboxGradient);
    RenderScene scene = FrontLitScene();
    scene.items.push_back({box.get(), 0, &mat, nullptr, glm::mat4(1.0f), 0});
    RenderCamera cam = FrontCamera();
    cam.clear = ClearMode::Skybox;
    cam.skybox = &sky;

    for (int samples : {0, 4}) {
        SCOPED_TRACE(samples);
        device_->SetMsaaSamples(samples);
        renderer_->BeginFrame();
        // Clears the grading that the previous round switched on; without this the 4-sample round
        // would start grey and miss its colour check.
        cam.effects = {};
        renderer_->Render(cam, scene);
        ExpectColor(Centre(device_->ReadPixels()), glm::vec3(0.8f, 0.3f, 0.1f));

        // Grading to no saturation leaves only grey.
        cam.effects.colorGrading.enabled = true;
        cam.effects.colorGrading.saturation = 0.0f;
        cam.effects.colorGrading.contrast = 1.0f;
        cam.effects.bloom.enabled = true;
        cam.effects.sunShafts.enabled = true;
        renderer_->BeginFrame();
        renderer_->Render(cam, scene);
        const glm::ivec4 c = Centre(device_->ReadPixels());
        EXPECT_NEAR(c.r, c.g, 2);
        EXPECT_NEAR(c.g, c.b, 2);
        // A black picture would pass the two grey checks as well; this one rules it out.
        EXPECT_GT(c.r, 40);
        EXPECT_GE(renderer_->Stats().postPasses, 5);
        EXPECT_EQ(renderer_->Stats().drawCalls, 2 + renderer_->Stats().postPasses);  // sky, box, passes
    }
    // Holds the last picture of the loop: 4 samples with the effects on.
    device_->ReadPixels().WritePng(OutPath("render_effects.png"));
}

// The first render covers the whole screen with white: the box's near face is 10 away and reaches
// 10 to each side, where the camera sees 5.8 up and 7.7 sideways. The second has no items, so its
// clear alone paints, and it must stop at the viewport's edge.
TEST_F(Renderer3D, ViewportDrawsOnlyItsPartOfTheScreen) {
    auto box = Mesh::Create(MeshData::Box(glm::vec3(20.0f)));
    Material white(ShaderKind::Unlit);
    RenderScene scene;
    scene.items.push_back({box.get(), 0, &white, nullptr, glm::translate(glm::mat4(1.0f), {0, 0, -15}), 0});
    RenderCamera full = FrontCamera();
    renderer_->Render(full, scene);
    RenderCamera right = FrontCamera();
    // Left, bottom, width and height as fractions of the screen: the right half at full height.
    right.viewport = {0.5f, 0.0f, 0.5f, 1.0f};
    right.background = glm::vec4(0, 1, 0, 1);
    right.clear = ClearMode::SolidColor;
    RenderScene none;
    renderer_->Render(right, none);
    const Image img = device_->ReadPixels();
    ExpectColor(glm::ivec4(img.At(10, 60)), glm::vec3(1.0f));
    ExpectColor(glm::ivec4(img.At(150, 60)), glm::vec3(0, 1, 0));
}

TEST_F(Renderer3D, DrawCallsCountVisibleSubmeshes) {
    MeshData two = MeshData::Box();
    // The last argument keeps the sphere as a submesh of its own, so the items below can draw the
    // box as 0 and the sphere as 1.
    two.Append(MeshData::Sphere(), glm::translate(glm::mat4(1.0f), {0, 1, 0}), true);
    auto mesh = Mesh::Create(two);
    Material a(ShaderKind::Lit), b(ShaderKind::Lit);
    RenderScene scene = FrontLitScene();
    for (int i = 0; i < 5; ++i) {
        const glm::mat4 m = glm::translate(glm::mat4(1.0f), {i - 2.0f, 0, 0});
        scene.items.push_back({mesh.get(), 0, &a, nullptr, m, 0});
        scene.items.push_back({mesh.get(), 1, &b, nullptr, m, 0});
    }
    scene.items.push_back({mesh.get(), 0, &a, nullptr, glm::translate(glm::mat4(1.0f), {0, 0, 50}), 0});  // behind
    scene.items.push_back({mesh.get(), 7, &a, nullptr, glm::mat4(1.0f), 0});  // no such submesh: skipped
    renderer_->Render(FrontCamera(), scene);
    // Five positions times two submeshes. The item behind the camera counts as culled; the one
    // with submesh 7 appears in neither number.
    EXPECT_EQ(renderer_->Stats().drawCalls, 10);
    EXPECT_EQ(renderer_->Stats().culled, 1);
}

// The environment variable belongs to the whole process, so it is set back to "offscreen" before
// the test ends; tests that run later would otherwise fail to open a device.
TEST(GraphicsDevice, NoContextGivesAnErrorNamingTheDriver) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    try {
        GraphicsDevice device(DeviceOptions{});
        ADD_FAILURE() << "the dummy driver has no OpenGL";
    } catch (const GraphicsError& e) {
        // The message has to carry the driver's name in quotes, so that a failed start tells which
        // driver was in use.
        EXPECT_NE(std::string(e.what()).find("'dummy'"), std::string::npos) << e.what();
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    EXPECT_THROW(Mesh{MeshData::Box()}, GraphicsError);  // no device now
}

TEST_F(Renderer3D, DeviceResolutionAndMeshErrors) {
    device_->SetResolution(200, 100, false);
    EXPECT_EQ(device_->Width(), 200);
    EXPECT_EQ(device_->ReadPixels().height, 100);
    EXPECT_THROW(device_->SetResolution(0, 100, false), GraphicsError);
    // A request for 3 samples must end up as 2.
    device_->SetMsaaSamples(3);
    EXPECT_EQ(device_->MsaaSamples(), 2);
    MeshData bad = MeshData::Box();
    // Index 1000 points past the box's few vertices. The mesh must refuse it, and its error must
    // contain the name given to the mesh.
    bad.indices.push_back(1000);
    try {
        Mesh m(bad, "wheel");
        ADD_FAILURE();
    } catch (const GraphicsError& e) {
        EXPECT_NE(std::string(e.what()).find("wheel"), std::string::npos);
    }
    EXPECT_THROW(Image::LoadFile("/nonexistent/picture.png"), GraphicsError);
    // After the refused calls above, presenting must still work; an exception here would fail the
    // test.
    device_->Present();
}

// A pole on the ground under a slanted sun: with the shadow map the ground beyond it darkens, without
// it the ground stays lit; a contact patch darkens the ground under it.
TEST_F(Renderer3D, SunShadowMapAndContactShadowsDarkenTheGroundBelow) {
    auto ground = Mesh::Create(MeshData::Box(glm::vec3(20.0f, 0.2f, 20.0f)));
    auto pole = Mesh::Create(MeshData::Box(glm::vec3(1.0f, 3.0f, 1.0f)));
    Material mat(ShaderKind::Lit);
    mat.SetColor(glm::vec4(0.8f, 0.8f, 0.8f, 1));
    RenderScene scene;
    // The light falls at 45 degrees towards +x. A ray that reaches the ground at x = 5 passes the
    // pole's side at x = 3.5 at height 1.5, below its top at 3, so that point is shaded. The
    // shadow ends at 3.5 + 3 = 6.5.
    scene.lighting.sun.direction = glm::normalize(glm::vec3(1.0f, -1.0f, 0.0f));
    scene.lighting.sun.intensity = 0.8f;
    scene.lighting.sun.color = glm::vec3(1.0f);
    scene.lighting.ambient = glm::vec3(0.2f);
    // Lowered by half its thickness, which puts the top surface at y = 0, where the pole's foot
    // stands and where groundAt looks.
    scene.items.push_back({ground.get(), 0, &mat, nullptr, glm::translate(glm::mat4(1.0f), {0, -0.1f, 0}), 0});
    scene.items.push_back({pole.get(), 0, &mat, nullptr, glm::translate(glm::mat4(1.0f), {3.0f, 1.5f, 0}), 0});
    // Looking down at the ground beside the pole, so the pole itself is out of the centre.
    RenderCamera cam = FrontCamera();
    cam.view = glm::lookAt(glm::vec3(3.0f, 12.0f, 0.01f), glm::vec3(3.0f, 0, 0), glm::vec3(0, 0, -1));
    // Projects a ground point to its pixel, flipping y because image rows start at the top. It
    // reads the screen anew at each call, so it reports on the latest render and has to be called
    // before the next one.
    const auto groundAt = [&](glm::vec3 p) {
        const glm::vec4 c = cam.projection * cam.view * glm::vec4(p, 1.0f);
        const glm::vec2 uv = glm::vec2(c) / c.w * 0.5f + 0.5f;
        const Image img = device_->ReadPixels();
        return glm::ivec4(img.At(static_cast<int>(uv.x * img.width), static_cast<int>((1.0f - uv.y) * img.height)));
    };
    // The pole stands at x = 3; its shadow falls along +x, over x = 5.
    const glm::vec3 behind(5.0f, 0.0f, 0.0f);
    renderer_->SetShadows(0, 1);
    renderer_->BeginFrame();
    renderer_->Render(cam, scene);
    const glm::ivec4 lit = groundAt(behind);
    renderer_->SetShadows(1024, 4);
    renderer_->BeginFrame();
    renderer_->Render(cam, scene);
    const glm::ivec4 shaded = groundAt(behind);
    EXPECT_GT(renderer_->Stats().shadowCasters, 0);
    // Lit ground is 0.8 * (0.2 + 0.8 * 0.7071) = 0.61, or 156; with ambient alone it is 0.16, or
    // 41. The margin of 60 sits well inside that gap.
    EXPECT_LT(shaded.g, lit.g - 60);
    ExpectColor(groundAt({0.0f, 0.0f, 4.0f}), glm::vec3(0.8f) * (0.2f + 0.8f * 0.7071f), 6);  // open ground lit

    // The map is off again, so any darkening under the patch comes from the contact shadow. The
    // comparison point at z = 4 lies outside the patch.
    renderer_->SetShadows(0, 1);
    scene.contactShadows.push_back({glm::scale(glm::mat4(1.0f), glm::vec3(3.0f, 1.0f, 3.0f)), 0.6f});
    renderer_->BeginFrame();
    renderer_->Render(cam, scene);
    EXPECT_LT(groundAt({0.0f, 0.0f, 0.0f}).g, groundAt({0.0f, 0.0f, 4.0f}).g - 40);
}

// With the game's light a white roof under a strong sun bends below white instead of clipping.
TEST_F(Renderer3D, FilmicLightKeepsABrightRoofBelowWhite) {
    auto box = Mesh::Create(MeshData::Box(glm::vec3(2.0f)));
    Material mat(ShaderKind::Lit);
    mat.SetColor(glm::vec4(0.95f, 0.95f, 0.95f, 1));
    RenderScene scene = FrontLitScene();
    scene.lighting.sun.intensity = 1.2f;
    scene.items.push_back({box.get(), 0, &mat, nullptr, glm::mat4(1.0f), 0});
    renderer_->Render(FrontCamera(), scene);
    // 0.95 * (0.2 + 1.2) = 1.33, which clips to full white; this is the case the filmic curve has
    // to bend.
    EXPECT_EQ(Centre(device_->ReadPixels()).r, 255);
    renderer_->SetFilmicLight(true);
    renderer_->Render(FrontCamera(), scene);
    const glm::ivec4 bent = Centre(device_->ReadPixels());
    EXPECT_LT(bent.r, 250);
    // The lower bound keeps the roof bright, so a curve that merely darkens everything would fail.
    EXPECT_GT(bent.r, 200);
}

// Below a render scale of 1 the screen's picture is drawn smaller and stretched over the viewport with
// filtering: the same box covers the same part of the screen, its edges blend into the background,
// and a camera that draws into a texture keeps the texture's own size.
TEST_F(Renderer3D, RenderScaleDrawsTheScreenSmallerAndStretchesItOverTheViewport) {
    auto box = Mesh::Create(MeshData::Box(glm::vec3(2.0f)), "box");
    Material white(ShaderKind::Unlit);
    RenderScene scene;
    // The tilt of 0.5 radians makes the edges cross the pixel grid at a slant. All faces are the
    // same unlit white, so the silhouette is the one place where in-between shades can arise.
    scene.items.push_back({box.get(), 0, &white, nullptr, glm::rotate(glm::mat4(1.0f), 0.5f, {0, 0, 1}), 0});
    // Returns the number of pixels brighter than half and stores in between those from 21 to 234,
    // neither clearly black nor clearly white. Red is enough, as the picture is white on black.
    auto covered = [](const Image& img, int* between) {
        int n = 0;
        *between = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                const int r = img.At(x, y).r;
                n += r > 127;
                *between += r > 20 && r < 235;
            }
        return n;
    };
    int sharp = 0, soft = 0;
    renderer_->Render(FrontCamera(), scene);
    const int full = covered(device_->ReadPixels(), &sharp);
    renderer_->SetRenderScale(0.5f);
    EXPECT_FLOAT_EQ(renderer_->RenderScale(), 0.5f);
    renderer_->Render(FrontCamera(), scene);
    const Image half = device_->ReadPixels();
    const int halfCovered = covered(half, &soft);
    // The outline is coarser at half size, so the covered area may differ by 4%.
    EXPECT_NEAR(halfCovered, full, full * 0.04);
    EXPECT_EQ(sharp, 0);          // drawn at the screen's size, an unlit edge has no in-between shades
    EXPECT_GT(soft, 100);         // stretched with filtering, it blends
    ExpectColor(Centre(half), glm::vec3(1.0f));
    ExpectColor(glm::ivec4(half.At(2, 2)), glm::vec3(0.0f));

    // Into a texture: the texture's size, every texel its own.
    auto rt = RenderTexture::Create(64, 64, 16, "scaled target");
    // The render scale is still 0.5 here. A full 64 texels with no blended edge shows that it does
    // not apply to a texture target.
    renderer_->Render(FrontCamera(rt.get()), scene);
    const Image texels = rt->ReadPixels();
    ASSERT_EQ(texels.width, 64);
    int textureSoft = 0;
    covered(texels, &textureSoft);
    EXPECT_EQ(textureSoft, 0);
    // Values below a quarter are raised to 0.25.
    renderer_->SetRenderScale(0.1f);
    EXPECT_FLOAT_EQ(renderer_->RenderScale(), 0.25f);
}
