// Meshes and materials as scene data writes them, read without a graphics device.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/data/data_node.h"
#include "platform/data/resources.h"
#include "platform/render/components/material_source.h"
#include "platform/render/components/mesh_source.h"

using namespace Platform;

namespace {
MeshSource Read(const std::string& text) {
    const auto json = nlohmann::ordered_json::parse(text);
    return MeshSource::FromData(DataNode(&json, "mesh"));
}
}  // namespace

TEST(MeshSource, ComposesPrimitivesIntoOneSubmeshPerMaterialSlot) {
    const MeshSource m = Read(R"([{"box": [2, 1, 4], "offset": [0, 0.5, 0]},
                                  {"cylinder": [0.4, 0.3], "rotation": [0, 0, 90], "material": 1},
                                  {"sphere": 0.5}])");
    ASSERT_TRUE(m.data);
    EXPECT_EQ(m.data->SubmeshCount(), 2);
    EXPECT_TRUE(m.data->Validate().empty());
    const Bounds b = m.data->ComputeBounds();
    EXPECT_FLOAT_EQ(b.max.z, 2.0f);
    EXPECT_FLOAT_EQ(b.min.y, -0.5f);  // the sphere
    // The same data is the same mesh.
    EXPECT_EQ(Read(R"({"box": [1, 2, 3]})").data, Read(R"({"box": [1, 2, 3]})").data);
}

TEST(MeshSource, BadDataNamesThePathAndTheFault) {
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
    };
    for (const auto& c : cases) {
        try {
            Read(c.text);
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const DataError& e) {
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
    const auto bad = nlohmann::ordered_json::parse(R"({"shader": "Toon"})");
    EXPECT_THROW(MaterialSource::FromData(DataNode(&bad, "m")), DataError);
    const auto typo = nlohmann::ordered_json::parse(R"({"colour": "#ffffff"})");
    EXPECT_THROW(MaterialSource::FromData(DataNode(&typo, "m")), DataError);
}

// Coarser levels of detail: every car model carries two beside its full mesh,
// and round primitives get theirs; each level has fewer triangles, the same
// material slots, and a smaller screen size than the level before it.
TEST(MeshSource, ModelsAndRoundShapesCarryCoarserLevels) {
    Resources::SetRoot(std::string(TORVIK_SOURCE_DIR) + "/assets");
    struct Case {
        std::string data;
        std::size_t levels;
    };
    std::vector<Case> cases = {{R"({"sphere": 1.5})", 2}, {R"([{"box": [1, 1, 1]}, {"cylinder": [0.2, 2]}])", 2},
                               {R"({"box": [1, 2, 3]})", 0}};
    for (const char* car : {"hatchback", "saloon", "estate", "suv", "van", "sports"})
        for (const char* mesh : {"Body", "WheelLeft", "WheelRight", "BrakeLights"})
            cases.push_back({std::string(R"({"model": "models/)") + car + R"(.glb", "mesh": ")" + mesh + R"("})", 2});
    for (const Case& c : cases) {
        const MeshSource m = Read(c.data);
        ASSERT_TRUE(m.data) << c.data;
        ASSERT_EQ(m.data->lods.size(), c.levels) << c.data;
        const MeshData* finer = m.data.get();
        float screen = 1e9f;
        for (const MeshLod& lod : m.data->lods) {
            ASSERT_TRUE(lod.mesh);
            EXPECT_EQ(lod.mesh->SubmeshCount(), m.data->SubmeshCount()) << c.data;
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
    EXPECT_GT(body.data->indices.size() / 3, 15000u);
    EXPECT_LT(body.data->lods[0].mesh->indices.size() / 3, 5000u);
    EXPECT_LT(body.data->lods[1].mesh->indices.size() / 3, 1000u);
}
