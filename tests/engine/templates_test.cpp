// Object templates from a resource folder: file-name order, instantiation at a
// pose in the running scene, and faults named by file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/app/clock.h"
#include "platform/app/log.h"
#include "platform/data/app_settings.h"
#include "platform/data/data_node.h"
#include "platform/data/resources.h"
#include "platform/data/scene_builder.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"

using namespace Platform;
namespace fs = std::filesystem;

namespace {

// Writes a small folder of JSON templates to disk for each test and reads it back through
// Resources, the scene builder and the settings loader. SetUp points Resources at that folder;
// TearDown shuts the engine down, sets the root to "assets" again and deletes the files. Faulty
// data shows up in different ways, and the tests pin each down: loading one template throws
// DataError, instantiating returns null and logs the place, and the builder and the settings
// loader hand back an error text.
struct TemplatesTest : ::testing::Test {
    // One folder per process: ctest runs the tests of this file side by side.
    fs::path root = fs::path(TORVIK_BINARY_DIR) / ("template-assets-" + std::to_string(::getpid()));
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        Clock::UseSimulated(true);
        // Clears what an earlier run with the same process id may have left, since a stray file
        // would change the count of templates. A missing folder is no error here.
        fs::remove_all(root);
        fs::create_directories(root / "Prefabs" / "Cars");
        // Car1 is written before Car0, so a loader that kept the order of creation would fail the
        // order check.
        Write("Prefabs/Cars/Car1.json", R"({"name":"Second","children":[{"name":"Body"},{"name":"Wheels"}]})");
        Write("Prefabs/Cars/Car0.json", R"({"name":"First","position":[9,9,9]})");
        // Valid JSON with its fault one level down. It loads as a template, and only instantiating
        // it brings the fault out, with the child's index in the path.
        Write("Prefabs/Cars/Car2.json", R"({"name":"Broken","children":[{"name":"X","bogus":1}]})");
        Write("Prefabs/Cars/notes.txt", "not a template");
        Resources::SetRoot(root.string());
    }
    void TearDown() override {
        Engine::Shutdown();
        Resources::SetRoot("assets");
        fs::remove_all(root);
    }
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before anything reads it. The folder must already exist.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }
};

}  // namespace

TEST_F(TemplatesTest, FolderLoadsInFileNameOrderAndInstancesTakeTheirPose) {
    auto all = Resources::LoadAllTemplates("Prefabs/Cars");
    // Three of the four files: notes.txt is passed over, while the faulty Car2 still counts.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->Path(), "Prefabs/Cars/Car0");
    EXPECT_EQ(all[1]->Path(), "Prefabs/Cars/Car1");
    EXPECT_EQ(all[2]->Path(), "Prefabs/Cars/Car2");

    Engine::SetActiveScene(std::make_unique<Scene>("S"));
    SceneObject* parent = &Engine::ActiveScene()->CreateRoot("Stand");
    // Moves the parent off the origin to tell world from local. The instance is asked for at x = 1
    // and must report 1; a pose taken as local would give 11.
    parent->GetTransform().localPosition = {10, 0, 0};
    SceneObject* car = Resources::Instantiate(*all[1], {1, 2, 3}, QuatFromEuler({0, 90, 0}), parent);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->Path(), "Stand/Second");
    EXPECT_NEAR(car->GetTransform().Position().x, 1.0f, 1e-4);
    EXPECT_NEAR(car->GetTransform().EulerAngles().y, 90.0f, 1e-3);
    EXPECT_NE(car->FindChild("Wheels"), nullptr);

    // A second instance is built anew, not shared.
    SceneObject* again = Resources::Instantiate(*all[1], {0, 0, 0}, Quat(1, 0, 0, 0));
    EXPECT_NE(again, car);
    // Stand and the second instance, which was given no parent. The first hangs under Stand and is
    // no root.
    EXPECT_EQ(Engine::ActiveScene()->Roots().size(), 2u);

    EXPECT_EQ(Resources::Instantiate(*all[2], {0, 0, 0}, Quat(1, 0, 0, 0)), nullptr);
    bool named = false;
    for (const auto& l : Log::Lines()) named = named || l.text.find("Car2.json: /children/0/bogus") != std::string::npos;
    EXPECT_TRUE(named);
}

TEST_F(TemplatesTest, PathsThatLeaveTheAssetFolderAreRefused) {
    EXPECT_THROW(Resources::LoadTemplate("../outside"), DataError);
    EXPECT_THROW(Resources::LoadTemplate("/etc/passwd"), DataError);
    // Loading a folder reports a refused path by an empty list, where loading a single template
    // throws.
    EXPECT_TRUE(Resources::LoadAllTemplates("../..").empty());
    EXPECT_THROW(Resources::LoadTemplate("Prefabs/Cars/Missing"), DataError);
}

TEST_F(TemplatesTest, SceneEntriesWithBadTemplatesNameFileAndPath) {
    // The child names its own file as template, so a loader without a check for this would recurse
    // without end.
    Write("Prefabs/Loop.json", R"({"name":"L","children":[{"name":"C","template":"Prefabs/Loop"}]})");
    // 1e999 is beyond the largest double, about 1.8e308, and the reader rejects the whole file for
    // it.
    Write("Prefabs/Huge.json", R"({"name":"H","position":[1e999,0,0]})");
    struct Case {
        const char* tmpl;
        const char* expected;
        const char* reason;
    };
    const Case cases[] = {
        {"Prefabs/Nope", "s.json: /objects/0/template: no template 'Prefabs/Nope'", "Nope.json"},
        {"Prefabs/Loop", "s.json: /objects/0/template: template 'Prefabs/Loop'", "includes itself"},
        {"Prefabs/Huge", "s.json: /objects/0/template: ", "Huge.json: not valid JSON"},
    };
    for (const auto& c : cases) {
        const std::string text = std::string(R"({"objects":[{"name":"A","template":")") + c.tmpl + R"("}]})";
        auto r = SceneBuilder::BuildFromText(text, "S", "s.json");
        EXPECT_FALSE(r.scene) << c.tmpl;
        // A search from the back that starts at 0 can match only at 0, so this checks that the
        // error begins with the expected text. The reason may stand anywhere in it.
        EXPECT_EQ(r.error.rfind(c.expected, 0), 0u) << "got: " << r.error;
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << "got: " << r.error;
    }
    EXPECT_THROW(Resources::LoadTemplate("Prefabs/Huge"), DataError);
}

TEST_F(TemplatesTest, SettingsWithANumberOutOfRangeAreRefusedAndKeepTheDefaults) {
    Write("settings.json", R"({"headlessFrameRate":1e999})");
    AppSettings settings;
    std::string error;
    EXPECT_FALSE(AppSettings::Load((root / "settings.json").string(), settings, error));
    EXPECT_NE(error.find("settings.json: not valid JSON"), std::string::npos) << error;
    // Compared with a fresh object, so the check holds whatever the default is.
    EXPECT_EQ(settings.headlessFrameRate, AppSettings{}.headlessFrameRate);
}
