/*
 * Checks the values that drawing is configured with: shader properties, materials, override blocks
 * and quality levels. Property names map to integer ids, and a block accepts either form for the
 * same entry. Reading something that was not set gives a default instead of an error. The objects
 * are built directly, without a graphics device.
 */
#include <gtest/gtest.h>

#include "platform/render/material.h"
#include "platform/render/material_property_block.h"
#include "platform/render/quality_settings.h"

using namespace Platform;

TEST(Shader, PropertyIdsAreStableAndNamed) {
    const int color = Shader::PropertyToID("_Color");
    EXPECT_EQ(Shader::PropertyToID("_Color"), color);
    EXPECT_NE(Shader::PropertyToID("_ReflectionTex"), color);
    EXPECT_EQ(Shader::PropertyName(color), "_Color");
    // An id that was not handed out gives an empty name and does not throw.
    EXPECT_EQ(Shader::PropertyName(-5), "");
}

TEST(Shader, KindsDeclareTheirProperties) {
    struct Case {
        ShaderKind kind;
        const char* property;
        bool has;
    };
    const Case cases[] = {
        {ShaderKind::Lit, "_Color", true},           {ShaderKind::Lit, "_ReflectionTex", false},
        {ShaderKind::Reflective, "_ReflectionTex", true}, {ShaderKind::Unlit, "_MainTex", true},
        {ShaderKind::SkyboxGradient, "_Color", false}, {ShaderKind::Projector, "_Color", true},
        {ShaderKind::Lit, "_NoSuchThing", false},
    };
    for (const Case& c : cases) {
        Material m(c.kind);
        EXPECT_EQ(m.HasProperty(c.property), c.has) << Shader::Name(c.kind) << " " << c.property;
    }
    // Name and Find must be inverses for every kind listed, because a shader is looked up by the
    // name that Name returns.
    for (ShaderKind k : {ShaderKind::Lit, ShaderKind::Unlit, ShaderKind::SkyboxGradient, ShaderKind::Reflective,
                         ShaderKind::Projector})
        EXPECT_EQ(Shader::Find(Shader::Name(k)), k);
    EXPECT_FALSE(Shader::Find("Standard").has_value());
}

TEST(Material, ValuesFallBackToShaderDefaultsAndCopiesAreIndependent) {
    Material m(ShaderKind::Lit, "body");
    EXPECT_EQ(m.Color(), glm::vec4(1.0f));
    EXPECT_FLOAT_EQ(m.GetFloat("_Shininess"), 0.0f);
    m.SetColor(glm::vec4(1, 0, 0, 1));
    Material instance = m;
    instance.SetColor(glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(m.Color(), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(instance.Color(), glm::vec4(0, 0, 1, 1));
    EXPECT_FALSE(m.Transparent());
    m.SetTransparent(true);
    EXPECT_TRUE(m.Transparent());
    // The queue follows from the transparent flag; nothing here sets it separately.
    EXPECT_EQ(m.RenderQueue(), Material::TransparentQueue);
}

TEST(MaterialPropertyBlock, OverridesOnlyWhatItSets) {
    MaterialPropertyBlock block;
    const int color = Shader::PropertyToID("_Color");
    EXPECT_TRUE(block.IsEmpty());
    // The fallback is a colour no other line uses, so getting it back shows that the caller's
    // argument was returned.
    EXPECT_EQ(block.GetColor(color, glm::vec4(7)), glm::vec4(7));
    block.SetColor("_Color", glm::vec4(0.2f, 0.4f, 0.6f, 1));
    block.SetColor(color, glm::vec4(0.1f, 0.2f, 0.3f, 1));  // same id: replaced, not added
    EXPECT_TRUE(block.HasColor(color));
    EXPECT_EQ(block.GetColor(color), glm::vec4(0.1f, 0.2f, 0.3f, 1));
    EXPECT_FALSE(block.HasColor(Shader::PropertyToID("_SpecColor")));
    block.Clear();
    EXPECT_TRUE(block.IsEmpty());
}

TEST(QualitySettings, LevelsSetAllValuesAndSingleValuesAreNormalised) {
    QualitySettings q;
    ASSERT_EQ(q.Names().size(), 6u);
    EXPECT_EQ(q.Names().front(), "Very Low");
    EXPECT_TRUE(q.SetLevel(0, false));
    EXPECT_EQ(q.TextureLimit(), 2);
    EXPECT_EQ(q.PixelLightCount(), 0);
    // Six levels make 0 to 5 the valid range. A refused level leaves the current one in force, as
    // the check on Level shows.
    EXPECT_FALSE(q.SetLevel(6));
    EXPECT_FALSE(q.SetLevel(-1));
    EXPECT_EQ(q.Level(), 0);

    // Sample counts are rounded down to 0, 2, 4 or 8: 3 becomes 2, 7 becomes 4, 16 is held at 8
    // and negative values become 0.
    const std::pair<int, int> samples[] = {{0, 0}, {1, 0}, {2, 2}, {3, 2}, {4, 4}, {7, 4}, {8, 8}, {16, 8}, {-3, 0}};
    for (auto [in, out] : samples) {
        q.SetAntiAliasing(in);
        EXPECT_EQ(q.AntiAliasing(), out) << in;
    }
    // Out-of-range values are clamped, not refused: 9 becomes 4, and the texture limit of -2 below
    // becomes 0.
    q.SetVSyncCount(9);
    EXPECT_EQ(q.VSyncCount(), 4);
    q.SetTextureLimit(-2);
    EXPECT_EQ(q.TextureLimit(), 0);
    // The list needs at least one level and the starting index must lie inside it; with one level,
    // index 1 is already past the end.
    EXPECT_THROW(QualitySettings({}, 0), std::invalid_argument);
    EXPECT_THROW(QualitySettings({{"Only"}}, 1), std::invalid_argument);
}
