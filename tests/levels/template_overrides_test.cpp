// Template instances that set fields inside their template: a parked car with
// another colour, a bay with other minutes, references into the scene that holds
// the instance, and faults named by file and path.
#include <gtest/gtest.h>

#include <filesystem>
#include <cstdlib>
#include <fstream>

#include <unistd.h>

#include "platform/app/log.h"
#include "platform/data/registry.h"
#include "platform/data/resources.h"
#include "platform/data/scene_builder.h"
#include "platform/engine/scene.h"
#include "platform/render/components/light.h"
#include "platform/render/components/register_render.h"

using namespace Platform;
namespace fs = std::filesystem;

namespace {

// A small component with a number, a list and a reference, like a level's bay.
struct Probe : Component {
    // Each layer writes its own number here: the bay template 1, the level's bay B 3, the scene's
    // L2 7, so the value read shows which layer won.
    int minutes = 0;
    // An override replaces the list whole: [1,2] set to [9] gives one entry, not a merge.
    std::vector<int> list;
    // Written in JSON as a path string and turned into an object by the build. The file that wrote
    // the path decides where the search starts.
    SceneObject* target = nullptr;
    std::vector<SceneObject*> targets;
};

// The process id in the folder name keeps test processes that run side by side from deleting each
// other's files.
struct TemplateOverridesTest : ::testing::Test {
    fs::path root = fs::path(TORVIK_BINARY_DIR) / ("override-assets-" + std::to_string(::getpid()));
    // Types must be known before a scene is built from text, and once per suite is enough. The
    // probe registers as "Test.Probe", while the overrides below also name it by the short form
    // "Probe".
    static void SetUpTestSuite() {
        RegisterRenderComponents();
        Register<Probe>("Test.Probe")
            .Field("minutes", &Probe::minutes)
            .Field("list", &Probe::list)
            .Field("target", &Probe::target)
            .Field("targets", &Probe::targets);
    }
    void SetUp() override {
        Log::SetEcho(false);
        fs::remove_all(root);
        // The folders come first because an output stream does not create missing parents, and
        // Write would then leave no file.
        fs::create_directories(root / "Prefabs" / "Parts");
        // A bay with a probe and a lamp; a level that holds two bays and sets one of them.
        Write("Prefabs/Parts/Bay.json", R"({"name":"Bay","children":[
            {"name":"Rules","components":[{"type":"Test.Probe","fields":{"minutes":1,"list":[1,2],"target":"Bay/Lamp"}}]},
            {"name":"Lamp","components":[{"type":"Platform.Light","fields":{"color":"#ffffff","intensity":1}}]}]})");
        // Level is itself a template that holds templates, so a scene using it gets two layers of
        // overrides. Bay A stays as the part defines it, which gives the tests an untouched bay to
        // compare with B.
        Write("Prefabs/Parts/Level.json", R"({"name":"Level","children":[
            {"name":"Start"},
            {"name":"A","template":"Prefabs/Parts/Bay"},
            {"name":"B","template":"Prefabs/Parts/Bay","position":[5,0,0],
             "overrides":{"Rules":{"Test.Probe":{"minutes":3,"target":"Level/Start"}},
                          "Lamp":{"Light":{"color":"#ff0000"},"active":false}}}]})");
        // The root moves to the scratch folder before the cache is cleared, so the next template
        // load reads the files just written.
        Resources::SetRoot(root.string());
        Resources::ClearCache();
    }
    // Puts the root back to "assets" and drops cached templates, so later tests in this process do
    // not see the scratch ones.
    void TearDown() override {
        Resources::ClearCache();
        Resources::SetRoot("assets");
        fs::remove_all(root);
    }
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before a following Build reads it.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }
    // Takes the inside of the objects array, several objects separated by commas. The name
    // "s.json" is what the expected fault messages start with.
    SceneBuildResult Build(const std::string& objects) {
        return SceneBuilder::BuildFromText(R"({"objects":[)" + objects + "]}", "S", "s.json");
    }
};

// The path must name an existing object, since the result of Find is used at once.
Probe* ProbeAt(Scene& s, const std::string& path) { return s.Find(path)->GetComponent<Probe>(); }

}  // namespace

TEST_F(TemplateOverridesTest, AnInstanceSetsFieldsDeepInsideItsTemplateAndTheOuterOneWins) {
    auto r = Build(R"({"name":"Hud"},
        {"template":"Prefabs/Parts/Level","name":"L1"},
        {"template":"Prefabs/Parts/Level","name":"L2",
         "overrides":{"B/Rules":{"Probe":{"minutes":7,"list":[9],"targets":["Hud","."]}},
                      "A/Rules":{"Probe":{"target":"/Hud"}}}})");
    // Must stop the test here on failure, because the next line dereferences the scene.
    ASSERT_TRUE(r.scene) << r.error;
    Scene& s = *r.scene;
    // Untouched bay: the template's own values.
    EXPECT_EQ(ProbeAt(s, "L1/A/Rules")->minutes, 1);
    EXPECT_EQ(ProbeAt(s, "L1/A/Rules")->list, (std::vector<int>{1, 2}));
    // The bay wrote this path as "Bay/Lamp", yet it finds the lamp of the instance it sits in,
    // here named A.
    EXPECT_EQ(ProbeAt(s, "L1/A/Rules")->target, s.Find("L1/A/Lamp"));
    // Set by the level file: its paths resolve in the level.
    EXPECT_EQ(ProbeAt(s, "L1/B/Rules")->minutes, 3);
    // The level wrote "Level/Start" with its own root name. The instance is called L1, so the path
    // has to follow the rename.
    EXPECT_EQ(ProbeAt(s, "L1/B/Rules")->target, s.Find("L1/Start"));
    // B's override sets only minutes and target, so the list still comes from the bay part.
    EXPECT_EQ(ProbeAt(s, "L1/B/Rules")->list, (std::vector<int>{1, 2}));
    // "active" stands beside the component names in an override and applies to the object itself.
    EXPECT_FALSE(s.Find("L1/B/Lamp")->activeSelf());
    // Green tells the two colours apart: #ff0000 has 0 and the template's #ffffff has 1, while red
    // is 1 in both.
    EXPECT_FLOAT_EQ(s.Find("L1/B/Lamp")->GetComponent<Light>()->color.g, 0.0f);
    EXPECT_FLOAT_EQ(s.Find("L1/A/Lamp")->GetComponent<Light>()->color.g, 1.0f);
    // Set by the scene on top: scene paths, "." is the overridden object, "/" the scene's roots.
    Probe* b2 = ProbeAt(s, "L2/B/Rules");
    EXPECT_EQ(b2->minutes, 7);
    EXPECT_EQ(b2->list, (std::vector<int>{9}));
    // The scene does not set target for this bay, so the level's value stays, and it points into
    // L2 rather than L1.
    EXPECT_EQ(b2->target, s.Find("L2/Start"));
    // The size is asserted first because the two lines after it index the list.
    ASSERT_EQ(b2->targets.size(), 2u);
    EXPECT_EQ(b2->targets[0], s.Find("Hud"));
    EXPECT_EQ(b2->targets[1], s.Find("L2/B/Rules"));
    EXPECT_EQ(ProbeAt(s, "L2/A/Rules")->target, s.Find("Hud"));
    // The scene set only the target of this probe, so minutes keeps the part's 1.
    EXPECT_EQ(ProbeAt(s, "L2/A/Rules")->minutes, 1);
}

// The template comes before Hud in the objects list, so a rooted path can only be found if
// references are resolved after the whole scene exists.
TEST_F(TemplateOverridesTest, TemplatesReachTheSceneThatHoldsThemThroughRootedPaths) {
    Write("Prefabs/Parts/Rooted.json",
          R"({"name":"R","components":[{"type":"Test.Probe","fields":{"target":"/Hud/Window"}}]})");
    auto r = Build(R"({"template":"Prefabs/Parts/Rooted"},{"name":"Hud","children":[{"name":"Window"}]})");
    ASSERT_TRUE(r.scene) << r.error;
    EXPECT_EQ(ProbeAt(*r.scene, "R")->target, r.scene->Find("Hud/Window"));

    // Hud is there but has no Window. The message must carry both places: the object in the scene
    // that used the template, and the field inside the template.
    auto bad = Build(R"({"template":"Prefabs/Parts/Rooted"},{"name":"Hud"})");
    ASSERT_FALSE(bad.scene);
    EXPECT_NE(bad.error.find("s.json: /objects/0/template: template 'Prefabs/Parts/Rooted'"), std::string::npos) << bad.error;
    EXPECT_NE(bad.error.find("/components/0/fields/target: no object at 'Hud/Window'"), std::string::npos) << bad.error;
}

// Each case breaks one level of the override path in turn: object, component, field, value,
// reference, and last the overrides value itself.
TEST_F(TemplateOverridesTest, FaultsNameTheFileAndPathOfTheOverride) {
    struct Case {
        std::string overrides, message;
    } cases[] = {
        {R"({"Nope":{"Probe":{"minutes":1}}})", "s.json: /objects/0/overrides/Nope: template 'Prefabs/Parts/Level' has no object 'Nope'"},
        {R"({"B/Rules":{"Light":{"intensity":2}}})", "s.json: /objects/0/overrides/B/Rules/Light: 'B/Rules' of template 'Prefabs/Parts/Level' has no Light"},
        {R"({"B/Rules":{"Bogus":{}}})", "s.json: /objects/0/overrides/B/Rules/Bogus: unknown component type 'Bogus'"},
        {R"({"B/Rules":{"Probe":{"hours":1}}})", "s.json: /objects/0/overrides/B/Rules/Probe/hours: unknown field 'hours' of Test.Probe"},
        {R"({"B/Rules":{"Probe":{"minutes":"x"}}})", "s.json: /objects/0/overrides/B/Rules/Probe/minutes: "},
        {R"({"B/Rules":{"Probe":{"target":"Missing"}}})", "s.json: /objects/0/overrides/B/Rules/Probe/target: no object at 'Missing'"},
        {R"({"B/Lamp":{"position":[1,2]}})", "s.json: /objects/0/overrides/B/Lamp/position: expected 3 numbers"},
        {R"([1])", "s.json: /objects/0/overrides: overrides is an object"},
    };
    for (const auto& c : cases) {
        auto r = Build(R"({"template":"Prefabs/Parts/Level","overrides":)" + c.overrides + "}");
        ASSERT_FALSE(r.scene) << c.overrides;
        // rfind with position 0 matches only at the start, so the message must begin with the
        // expected text but may go on. The case with minutes "x" uses this and leaves the reason
        // open.
        EXPECT_EQ(r.error.rfind(c.message, 0), 0u) << r.error;
    }
    // Even an empty overrides object is refused on an object that has no template.
    auto plain = Build(R"({"name":"X","overrides":{}})");
    ASSERT_FALSE(plain.scene);
    EXPECT_NE(plain.error.find("overrides belong to a template instance"), std::string::npos);

    // A bad value written in a template names that template's file.
    Write("Prefabs/Parts/BadLevel.json",
          R"({"name":"Level","children":[{"name":"B","template":"Prefabs/Parts/Bay","overrides":{"Rules":{"Probe":{"minutes":true}}}}]})");
    // The scene has no overrides of its own, so the fault must be traced through the template to
    // the line in BadLevel.json, with the path counted from that file's root.
    auto r = Build(R"({"template":"Prefabs/Parts/BadLevel"})");
    ASSERT_FALSE(r.scene);
    EXPECT_NE(r.error.find("s.json: /objects/0/template: template 'Prefabs/Parts/BadLevel'"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("BadLevel.json): /children/0/overrides/Rules/Probe/minutes"), std::string::npos) << r.error;
}

// The level, part and window files are written by scripts/gen-levels.py: they must match it.
TEST(GeneratedLevels, AreWhatTheGeneratorWrites) {
    // With --check the script's exit code is the verdict, and system returns 0 only when it ran
    // and succeeded. The test needs python3 on the path.
    const std::string cmd = "python3 " + std::string(TORVIK_SOURCE_DIR) + "/scripts/gen-levels.py --check";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "run: python3 scripts/gen-levels.py";
}
