// The planar-mirror path: a reflection camera with the reflected view, an oblique
// near plane on the mirror and inverted culling renders into a texture that the
// mirror's Reflective material samples in screen space.
#include <glm/gtc/matrix_transform.hpp>

#include "gl_fixture.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/projection.h"
#include "platform/render/render_texture.h"

using namespace Platform;
using RenderTest::GlTest;

namespace {

class Mirror : public GlTest {};

glm::ivec2 PixelOf(const glm::mat4& viewProj, glm::vec3 world) {
    const glm::vec4 c = viewProj * glm::vec4(world, 1.0f);
    const glm::vec2 ndc = glm::vec2(c) / c.w;
    return {static_cast<int>((ndc.x * 0.5f + 0.5f) * RenderTest::Width),
            static_cast<int>((0.5f - ndc.y * 0.5f) * RenderTest::Height)};  // image rows start at the top
}

}  // namespace

TEST_F(Mirror, FloorReflectsWhatIsAboveItAndClipsWhatIsBelow) {
    auto box = Mesh::Create(MeshData::Box());
    auto floor = Mesh::Create(MeshData::Plane(40, 40));
    auto reflection = RenderTexture::Create(RenderTest::Width, RenderTest::Height, 16);
    Material red(ShaderKind::Unlit), blue(ShaderKind::Unlit), mirror(ShaderKind::Reflective);
    red.SetColor(glm::vec4(1, 0, 0, 1));
    blue.SetColor(glm::vec4(0, 0, 1, 1));
    mirror.SetColor(glm::vec4(1));
    mirror.SetFloat("_ReflectionStrength", 1.0f);
    ASSERT_TRUE(mirror.HasProperty("_ReflectionTex"));
    mirror.SetTexture("_ReflectionTex", reflection);

    RenderScene scene;
    scene.items.push_back({box.get(), 0, &red, nullptr, glm::translate(glm::mat4(1.0f), {0, 1, 0}), 0});
    scene.items.push_back({box.get(), 0, &blue, nullptr, glm::translate(glm::mat4(1.0f), {2, -1, 0}), 0});  // under the floor
    scene.items.push_back({box.get(), 0, &red, nullptr, glm::translate(glm::mat4(1.0f), {-2, 1, 0}), 4});  // layer 4
    scene.items.push_back({floor.get(), 0, &mirror, nullptr, glm::mat4(1.0f), 0});

    RenderCamera eye;
    eye.view = glm::lookAt(glm::vec3(0, 2, 5), glm::vec3(0), glm::vec3(0, 1, 0));
    eye.projection = Projection::Perspective(60.0f, 4.0f / 3.0f, 0.3f, 100.0f);
    eye.background = glm::vec4(0, 0, 0, 1);

    // Mirror plane y = 0, normal up.
    const glm::vec3 n(0, 1, 0);
    const float clipOffset = 0.07f;
    const glm::mat4 reflect = glm::scale(glm::mat4(1.0f), {1, -1, 1});
    RenderCamera refl = eye;
    refl.view = eye.view * reflect;
    const glm::vec3 q = glm::vec3(refl.view * glm::vec4(n * clipOffset, 1.0f));
    const glm::vec3 m = glm::normalize(glm::vec3(refl.view * glm::vec4(n, 0.0f)));
    refl.projection = Projection::Oblique(eye.projection, glm::vec4(m, -glm::dot(q, m)));
    refl.invertCulling = true;
    refl.target = reflection.get();
    refl.background = glm::vec4(0, 1, 0, 1);
    refl.cullingMask = ~(1u << 4);
    scene.items.pop_back();  // the mirror is not drawn into its own reflection
    renderer_->Render(refl, scene);
    scene.items.push_back({floor.get(), 0, &mirror, nullptr, glm::mat4(1.0f), 0});
    renderer_->Render(eye, scene);

    const Image img = device_->ReadPixels();
    img.WritePng(OutPath("render_mirror.png"));
    const glm::mat4 vp = eye.projection * eye.view;
    const auto at = [&](glm::vec3 w) { return glm::ivec4(img.At(PixelOf(vp, w).x, PixelOf(vp, w).y)); };
    // The red box's mirror image below the floor.
    EXPECT_GT(at({0, -1, 0}).r, 200);
    EXPECT_LT(at({0, -1, 0}).g, 60);
    // The box under the floor would show at its mirrored place had the near plane not cut it away.
    const glm::ivec4 clipped = at({2, 1, 0});
    EXPECT_LT(clipped.b, 100);
    EXPECT_GT(clipped.g, 200);  // the reflection camera's background instead
    // Layer 4 stays out of the reflection: its mirror image shows the background too.
    EXPECT_GT(at({-2, -1, 0}).g, 200);
}
