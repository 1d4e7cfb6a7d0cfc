// Meshes and materials as scene data writes them, read without a graphics device.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/data/data_node.h"
#include "platform/data/resources.h"
#include "platform/render/components/material_source.h"
#include "platform/render/components/mesh_source.h"

using namespace Platform;

namespace {
// The node points at the local JSON, which therefore has to live until FromData returns. The name
// "mesh" becomes the root of the paths in error messages.
MeshSource Read(const std::string& text) {
    const auto json = nlohmann::ordered_json::parse(text);
    return MeshSource::FromData(DataNode(&json, "mesh"));
}
}  // namespace

TEST(MeshSource, ComposesPrimitivesIntoOneSubmeshPerMaterialSlot) {
    // A primitive without a "material" key goes to slot 0, so the box and the sphere share the
    // first submesh and the cylinder has the second.
    const MeshSource m = Read(R"([{"box": [2, 1, 4], "offset": [0, 0.5, 0]},
                                  {"cylinder": [0.4, 0.3], "rotation": [0, 0, 90], "material": 1},
                                  {"sphere": 0.5}])");
    ASSERT_TRUE(m.data);
    EXPECT_EQ(m.data->SubmeshCount(), 2);
    EXPECT_TRUE(m.data->Validate().empty());
    const Bounds b = m.data->ComputeBounds();
    EXPECT_FLOAT_EQ(b.max.z, 2.0f);
    // The box is lifted by 0.5 and ends at 0, and the cylinder lying on its side reaches -0.4, so
    // the sphere's radius sets the lowest point.
    EXPECT_FLOAT_EQ(b.min.y, -0.5f);  // the sphere
    // The same data is the same mesh.
    EXPECT_EQ(Read(R"({"box": [1, 2, 3]})").data, Read(R"({"box": [1, 2, 3]})").data);
}

TEST(MeshSource, BadDataNamesThePathAndTheFault) {
    // A path is the root name followed by the key and, inside an array, the index: the -2 in
    // second place is mesh/box/1. Slots must be filled from 0 upwards, so material 2 on its own is
    // reported as a gap at slot 0.
    const struct {
        const char* text;
        const char* path;
        const char* reason;
    } cases[] = {
        {R"({"box": [1, 2]})", "mesh/box", "3 positive numbers"},
        {R"({"box": [1, -2, 1]})", "mesh/box/1", "positive"},
        {R"({"cube": [1, 1, 1]})", "mesh/cube", "unknown key 'cube'"},
        {R"({"box": [1, 1, 1], "sphere": 1})", "mesh", "exactly one"},
        {R"([{"box": [1, 1, 1], "material": 2}])", "mesh", "slot 0 has no primitive"},
        {R"({"box": [1, 1, 1], "shade": [0.5]})", "mesh/shade", "[from, to]"},
        {R"({"box": [1, 1, 1], "shade": [0.5, 1.5]})", "mesh/shade/1", "0..1"},
        {R"({"box": [1, 1, 1], "shade": [0.5, 1, "w"]})", "mesh/shade/2", "along"},
    };
    for (const auto& c : cases) {
        try {
            Read(c.text);
            // Reached only if the bad text was read without an exception.
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const DataError& e) {
            // The path must match exactly, while the reason need only contain the given words, so
            // its wording can grow without breaking the test.
            EXPECT_EQ(e.path, c.path) << c.text;
            EXPECT_NE(e.reason.find(c.reason), std::string::npos) << e.reason;
        }
    }
}

TEST(MaterialSource, ReadsShaderColourAndPropertiesAndRefusesUnknownKeys) {
    const auto json = nlohmann::ordered_json::parse(R"({"shader": "Unlit", "color": "#ff0000", "floats": {"_Cutoff": 0.5}})");
    const auto m = MaterialSource::FromData(DataNode(&json, "m"));
    EXPECT_EQ(m->Kind(), ShaderKind::Unlit);
    EXPECT_FLOAT_EQ(m->Color().r, 1.0f);
    EXPECT_FLOAT_EQ(m->Color().g, 0.0f);
    EXPECT_FLOAT_EQ(m->GetFloat("_Cutoff"), 0.5f);
    // An unknown shader name and a misspelt key, below, are both errors; neither falls back
    // quietly to a default.
    const auto bad = nlohmann::ordered_json::parse(R"({"shader": "Toon"})");
    EXPECT_THROW(MaterialSource::FromData(DataNode(&bad, "m")), DataError);
    const auto typo = nlohmann::ordered_json::parse(R"({"colour": "#ffffff"})");
    EXPECT_THROW(MaterialSource::FromData(DataNode(&typo, "m")), DataError);
}

// Coarser levels of detail: every car model carries two beside its full mesh,
// and round primitives get theirs; each level has fewer triangles, the same
// material slots, and a smaller screen size than the level before it.
TEST(MeshSource, ModelsAndRoundShapesCarryCoarserLevels) {
    // Model paths in the data are relative to this root, so the test does not depend on the
    // directory it is started from.
    Resources::SetRoot(std::string(TORVIK_SOURCE_DIR) + "/assets");
    struct Case {
        std::string data;
        std::size_t levels;
    };
    // A lone box has no coarser levels, but a box combined with a cylinder has two, since the
    // levels belong to the whole composed mesh.
    std::vector<Case> cases = {{R"({"sphere": 1.5})", 2}, {R"([{"box": [1, 1, 1]}, {"cylinder": [0.2, 2]}])", 2},
                               {R"({"box": [1, 2, 3]})", 0}};
    // Six cars with four meshes each add 24 cases to the three above.
    for (const char* car : {"hatchback", "saloon", "estate", "suv", "van", "sports"})
        for (const char* mesh : {"Body", "WheelLeft", "WheelRight", "BrakeLights"})
            cases.push_back({std::string(R"({"model": "models/)") + car + R"(.glb", "mesh": ")" + mesh + R"("})", 2});
    for (const Case& c : cases) {
        const MeshSource m = Read(c.data);
        ASSERT_TRUE(m.data) << c.data;
        ASSERT_EQ(m.data->lods.size(), c.levels) << c.data;
        const MeshData* finer = m.data.get();
        // Starts far above any real screen size, so the first level is held only to being
        // positive.
        float screen = 1e9f;
        for (const MeshLod& lod : m.data->lods) {
            ASSERT_TRUE(lod.mesh);
            EXPECT_EQ(lod.mesh->SubmeshCount(), m.data->SubmeshCount()) << c.data;
            // Compared with the level just before and not with the full mesh, so the counts must
            // fall at every step.
            EXPECT_LT(lod.mesh->indices.size(), finer->indices.size()) << c.data;
            EXPECT_GT(lod.screenSize, 0.0f);
            EXPECT_LT(lod.screenSize, screen) << c.data;
            EXPECT_TRUE(lod.mesh->Validate().empty());
            finer = lod.mesh.get();
            screen = lod.screenSize;
        }
    }
    // A car body: about 25 000, 5 000 and under 1 000 triangles.
    const MeshSource body = Read(R"({"model": "models/saloon.glb", "mesh": "Body"})");
    // Three indices make a triangle. The limits are looser than the usual counts, which leaves
    // room to change the model a little.
    EXPECT_GT(body.data->indices.size() / 3, 15000u);
    EXPECT_LT(body.data->lods[0].mesh->indices.size() / 3, 5000u);
    EXPECT_LT(body.data->lods[1].mesh->indices.size() / 3, 1000u);
}

TEST(MeshSource, AShadeBakesOcclusionAlongAnAxisOfThePrimitive) {
    // A building's foot: dark at the bottom, clear at the top, moved up by its offset.
    const MeshSource foot = Read(R"([{"box": [2, 2, 2], "offset": [0, 1, 0], "shade": [0.5, 1]}, {"box": [1, 1, 1], "offset": [0, 5, 0]}])");
    ASSERT_TRUE(foot.data);
    // An ASSERT, because the loop below indexes the colours by vertex number.
    ASSERT_EQ(foot.data->colors.size(), foot.data->positions.size());
    for (std::size_t i = 0; i < foot.data->positions.size(); ++i) {
        const float y = foot.data->positions[i].y;
        const glm::vec4 c = foot.data->colors[i];
        // The shaded box spans y from 0 to 2 and the plain one from 4.5 to 5.5, so 4 separates
        // their vertices.
        if (y < 4) {
            // The grey runs evenly from 0.5 at y = 0 to 1 at y = 2, a slope of 0.5 / 2 = 0.25; the
            // offset has already been applied to y.
            EXPECT_NEAR(c.r, 0.5f + 0.25f * y, 1e-5f) << y;
            // Alpha 0 marks a vertex with baked shading, while a vertex without any is white with
            // alpha 1.
            EXPECT_EQ(c.a, 0.0f) << "baked";
        } else {
            EXPECT_EQ(c, glm::vec4(1.0f)) << "the box above carries none";
        }
    }
    // The road beside a kerb on the high side of x: dark at low x.
    const MeshSource strip = Read(R"({"box": [0.6, 0.01, 4], "shade": [0.6, 1, "x"]})");
    // The box has vertices only at its two ends in x, -0.3 and 0.3, so just the end values 0.6 and
    // 1 occur and the sign of x picks between them.
    for (std::size_t i = 0; i < strip.data->positions.size(); ++i)
        EXPECT_NEAR(strip.data->colors[i].r, strip.data->positions[i].x < 0 ? 0.6f : 1.0f, 1e-5f);
}

TEST(MeshSource, TheCarModelsCarryOcclusionDarkInTheArchesAndUnderneath) {
    Resources::SetRoot(std::string(TORVIK_SOURCE_DIR) + "/assets");
    for (const char* car : {"hatchback", "saloon", "estate", "suv", "van", "sports"}) {
        const MeshSource body = Read(std::string(R"({"model": "models/)") + car + R"(.glb", "mesh": "Body"})");
        ASSERT_EQ(body.data->colors.size(), body.data->positions.size()) << car;
        const Bounds b = body.data->ComputeBounds();
        // Each starts at the opposite extreme, so a band in which no vertex is found fails the
        // checks below instead of passing unnoticed.
        float low = 1, high = 0;
        for (std::size_t i = 0; i < body.data->positions.size(); ++i) {
            const float y = body.data->positions[i].y, grey = body.data->colors[i].r;
            // The darkest vertex within 0.1 of the bottom and the brightest within 0.1 of the top
            // are kept. One vertex is enough for each, so the rest of the band may have other
            // shades.
            if (y < b.min.y + 0.1f) low = std::min(low, grey);
            if (y > b.max.y - 0.1f) high = std::max(high, grey);
        }
        EXPECT_LT(low, 0.5f) << car << ": underneath";
        EXPECT_GT(high, 0.95f) << car << ": the roof sees the sky";
        for (const char* wheel : {"WheelLeft", "WheelRight"}) {
            const MeshSource w = Read(std::string(R"({"model": "models/)") + car + R"(.glb", "mesh": ")" + wheel + R"("})");
            // For the wheels only the presence of a colour for every vertex is checked, not how
            // dark it is.
            EXPECT_EQ(w.data->colors.size(), w.data->positions.size()) << car << " " << wheel;
        }
    }
}
