// The data check of advertising components: rewarded unlocks need a stored v4
// UUID key of their own, ad breaks workable intervals and a template; the
// shipped scenes pass; the fill script gives missing keys and keeps the rest.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ads_harness.h"
#include "platform/runtime/runtime.h"
#include "registry/game_registry.h"

using namespace Platform;
namespace fs = std::filesystem;

namespace {

// Returns one scene object as JSON text. hashField is a whole member such as "_hash": null, pasted
// in as it stands, so a case can give an empty, null or malformed key. An empty hashField leaves
// out the fields block altogether, which makes the key absent rather than empty.
std::string Constraint(const std::string& name, const std::string& hashField) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "TorvikGame.Ads.RewardedConstraint")" +
           (hashField.empty() ? "" : R"(, "fields": {)" + hashField + "}") + "}]}";
}

// A scene that fails to build is recorded as a test failure and yields an empty list, so a sound
// case can't pass on a broken scene. The file name goes to both the builder and the check because
// each error line has to begin with it.
std::vector<std::string> Check(const std::string& objects, const std::string& file) {
    auto r = SceneBuilder::BuildFromText(R"({"objects": [)" + objects + "]}", "Check", file);
    EXPECT_TRUE(r.scene) << r.error;
    std::vector<std::string> errors;
    if (r.scene) TorvikGame::CheckGameScene(*r.scene, file, errors);
    return errors;
}

// Both constants are complete JSON members, ready for Constraint. The third group starts with 4
// and the fourth with 8 or 9, as a version-4 UUID requires.
constexpr const char* Good1 = "\"_hash\": \"0f8e4c1a-3b2d-4e5f-9a6b-7c8d9e0f1a2b\"";
constexpr const char* Good2 = "\"_hash\": \"5d4c3b2a-1f0e-4d9c-8b7a-6f5e4d3c2b1a\"";

// objects is the inside of the scene's "objects" array, so several objects are joined by commas.
// error needs to be just a part of the line; the test checks the file prefix on its own.
struct CheckCase {
    const char* name;
    std::string objects;
    std::string error;  // the one expected line; empty: sound
};

class DataCheck : public AdsTest::AdsHarness, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(DataCheck, RefusesWhatCannotWork) {
    const std::string file = std::string("check_") + GetParam().name + ".json";
    const auto errors = Check(GetParam().objects, file);
    // Streaming errors.front() is fine on an empty list, because the message is evaluated only
    // when the expectation fails.
    if (GetParam().error.empty()) {
        EXPECT_TRUE(errors.empty()) << errors.front();
        return;
    }
    // Exactly one error is wanted, so a fault that also sets off a second rule fails here. The
    // assertion also stops the test before errors[0] is read from an empty list.
    ASSERT_EQ(errors.size(), 1u);
    // rfind with position 0 asks whether the line starts with the text: the NoHash case must begin
    // with "check_NoHash.json: object '".
    EXPECT_EQ(errors[0].rfind(file + ": object '", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find(GetParam().error), std::string::npos) << errors[0];
}

std::string AdBreak(const std::string& fields) {
    return R"({"name": "Break", "components": [{"type": "TorvikGame.Ads.AdBreak", "fields": {)" + fields + "}}]}";
}

// Each faulty case breaks one rule only. Version1 is Good1 with 4e5f turned into 1e5f, and
// UpperCase is Good1 in capitals. Shared puts B below Shop, so the check must go down into
// children, compare keys across the whole scene and name the object by its path.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataCheck,
    ::testing::Values(
        CheckCase{"TwoKeys", Constraint("A", Good1) + "," + Constraint("B", Good2), ""},
        CheckCase{"NoHash", Constraint("A", ""), "object 'A': RewardedConstraint: _hash is missing"},
        CheckCase{"EmptyHash", Constraint("A", "\"_hash\": \"\""), "_hash is missing"},
        CheckCase{"UpperCase", Constraint("A", "\"_hash\": \"0F8E4C1A-3B2D-4E5F-9A6B-7C8D9E0F1A2B\""),
                  "is not a version-4 UUID"},
        CheckCase{"Version1", Constraint("A", "\"_hash\": \"0f8e4c1a-3b2d-1e5f-9a6b-7c8d9e0f1a2b\""),
                  "is not a version-4 UUID"},
        CheckCase{"Shared",
                  Constraint("A", Good1) + R"(, {"name": "Shop", "children": [)" + Constraint("B", Good1) + "]}",
                  "object 'Shop/B': RewardedConstraint: _hash 0f8e4c1a-3b2d-4e5f-9a6b-7c8d9e0f1a2b is also the key of 'A'"},
        CheckCase{"AdBreakSound", AdBreak(R"("_secondsInterval": 60, "_adWarnInterval": 5, "_adCountdownTemplate": "{0}")"), ""},
        CheckCase{"AdBreakIntervals", AdBreak(R"("_secondsInterval": 4, "_adWarnInterval": 5, "_adCountdownTemplate": "{0}")"),
                  "AdBreak: _secondsInterval 4 is less than _adWarnInterval 5"},
        CheckCase{"AdBreakTemplate", AdBreak(R"("_secondsInterval": 60, "_adWarnInterval": 5, "_adCountdownTemplate": "{0")"),
                  "is not a valid template"},
        CheckCase{"AdBreakNoTemplate", AdBreak(R"("_secondsInterval": 60, "_adWarnInterval": 5)"),
                  "_adCountdownTemplate is empty"}),
    [](const auto& info) { return std::string(info.param.name); });

class DataCheckFiles : public AdsTest::AdsHarness {};

TEST_F(DataCheckFiles, TheShippedScenesAreSound) {
    GameHooks hooks;
    hooks.checkScene = TorvikGame::CheckGameScene;
    int scenes = 0, templates = 0;
    const auto errors = CheckData(hooks, scenes, templates);
    EXPECT_TRUE(errors.empty()) << errors.front();
    // An empty error list would also come from finding no scenes, so this makes sure that some
    // were really checked.
    EXPECT_GE(scenes, 3);
}

TEST_F(DataCheckFiles, TheFillScriptGivesMissingKeysAndKeepsTheRest) {
    // The process id keeps test processes that run at the same time out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("torvik_fill_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "Shop.json";
    const std::string kept = R"({"name": "Label", "components": [{"type": "Platform.UI.Text", "fields": {"text": "ünlock"}}]})";
    {
        // The inner block closes the stream, so the text is on disk before the script reads it.
        std::ofstream out(file);
        out << R"({"objects": [)" << kept << "," << Constraint("A", "") << "," << Constraint("B", Good1) << ","
            << Constraint("C", "\"_hash\": null") << "]}";
    }
    const std::string command =
        "python3 " + std::string(TORVIK_SOURCE_DIR) + "/scripts/fill-rewarded-hashes " + file.string() + " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    auto r = SceneBuilder::BuildFromText(text.str(), "Shop", file.string());
    ASSERT_TRUE(r.scene) << r.error;
    std::vector<std::string> errors;
    // The script rewrote the file in place. No errors here means that A, which had no fields, and
    // C, whose key was null, now hold valid keys that differ from each other and from B's.
    TorvikGame::CheckGameScene(*r.scene, file.string(), errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_NE(text.str().find("0f8e4c1a-3b2d-4e5f-9a6b-7c8d9e0f1a2b"), std::string::npos) << "a good key stays";
    EXPECT_NE(text.str().find("\"text\": \"ünlock\""), std::string::npos) << "the rest is kept";
    fs::remove_all(dir);
}

}  // namespace
