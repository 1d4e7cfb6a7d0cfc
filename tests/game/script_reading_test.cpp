// Scripts read the state of the running scene: registered fields, readable
// component state and transforms, found by path, by '*' or by tag; and they
// seed and change the preference store.
#include "platform/data/registry.h"
#include "platform/data/scene_builder.h"
#include "platform/engine/scene.h"
#include "platform/runtime/script.h"
#include "support/game_harness.h"

using namespace Platform;

namespace {

// A stand-in for a body or a gauge: one field of each plain kind and a readable.
class Gauge : public Component {
public:
    // Raised by Bump and read by Speed, so one value backs a field, an operation and a readable.
    int level = 0;
    float ratio = 0;
    bool lit = false;
    std::string label;
    // Level 3 gives exactly 7.5 and 0.25 has an exact float form too, so the '=' rows on speed and
    // ratio need no tolerance.
    float Speed() const { return 2.5f * static_cast<float>(level); }
    void Bump() { ++level; }
};

// Hidden stands before Rig and carries both the tag and a gauge, so a search by '*' or tag that
// ignored the active state would find level 9 instead of 3. The rig's quarter turn about y takes
// the car's local (0,0,4) to the world position (4,0,0), which tells world readings from local
// ones.
const char* const kScene = R"({"objects":[
  {"name":"Ground","position":[1,2,3]},
  {"name":"Hidden","active":false,"tag":"Player","components":[{"type":"Test.Gauge","fields":{"level":9}}]},
  {"name":"Rig","rotation":[0,90,0],"children":[
    {"name":"Car","tag":"Player","position":[0,0,4],
     "components":[{"type":"Test.Gauge","fields":{"level":3,"ratio":0.25,"lit":true,"label":"front door"}}]}]}
]})";

// Builds the scene anew for each test, so a level raised by one test does not reach the next.
class ScriptReading : public TestSupport::GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        // Registered before the scene is built, because the scene text names Test.Gauge and its
        // fields.
        Register<Gauge>("Test.Gauge")
            .Field("level", &Gauge::level)
            .Field("ratio", &Gauge::ratio)
            .Field("lit", &Gauge::lit)
            .Field("label", &Gauge::label)
            .Operation("Bump", &Gauge::Bump)
            .Readable("speed", [](const Gauge& g) { return g.Speed(); });
        SceneBuildResult built = SceneBuilder::BuildFromText(kScene, "Reading", "reading.json");
        // A failed build returns from here, so the null scene is not handed to the engine and the
        // test body does not run.
        ASSERT_TRUE(built.scene) << built.error;
        Engine::SetActiveScene(std::move(built.scene));
        Frames(1);
    }

    // Adds the final newline itself, so callers leave it off; the text may hold several commands
    // split by newlines.
    static ScriptOutcome Run(const std::string& line) {
        ScriptParseResult parsed = ParseScript(line + "\n", "r.txt");
        // A parse error takes exit code 2, the code the table expects for every command refused
        // before the run.
        if (!parsed.error.empty()) return {2, parsed.error};
        return RunScript(parsed.commands, "r.txt", TestSupport::kFrame, [](int n) { Frames(n); }, nullptr);
    }
};

}  // namespace

TEST_F(ScriptReading, ExpectFieldReadsFieldsReadablesAndTransforms) {
    struct Case {
        const char* line;
        int exitCode;
        const char* message;  // part of it; "" when it holds
    };
    // Exit code 0 means the command held, 1 that it failed while running and 2 that it was refused
    // beforehand. The rows share one scene and may stand in any order, since they only read it or
    // fail to click.
    const Case cases[] = {
        {"expect field Rig/Car Test.Gauge level = 3", 0, ""},
        {"expect field Rig/Car Gauge level > 2", 0, ""},
        {"expect field Rig/Car Gauge level < 3", 1, "r.txt:1: expected Rig/Car Gauge level < 3, found 3"},
        {"expect field Rig/Car Gauge ratio = 0.25", 0, ""},
        {"expect field Rig/Car Gauge lit = 1", 0, ""},
        {"expect field Rig/Car Gauge lit = true", 0, ""},
        {"expect field Rig/Car Gauge label = \"front door\"", 0, ""},
        {"expect field Rig/Car Gauge label = door", 1, "found \"front door\""},
        {"expect field Rig/Car Gauge label > 3", 1, "it is a text"},
        {"expect field Rig/Car Gauge speed = 7.5", 0, ""},
        {"expect field Rig/Car Gauge speed > 7.6", 1, "found 7.5"},
        // The car sits 4 m along the rig's forward, which is turned to +x.
        {"expect field Rig/Car Transform position.x = 4", 0, ""},
        {"expect field Rig/Car Transform position.z = 0", 0, ""},
        {"expect field Rig/Car Transform euler.y = 90", 0, ""},
        {"expect field Ground Transform position.y = 2", 0, ""},
        // '*': the first active object carrying the component (Hidden is inactive).
        {"expect field * Gauge level = 3", 0, ""},
        {"expect field * Transform position.z = 3", 0, ""},
        // tag: the first active object with the tag.
        {"expect field tag:Player Gauge speed > 3", 0, ""},
        {"expect active tag:Player", 0, ""},
        {"expect inactive tag:Nobody", 0, ""},
        {"expect active tag:Nobody", 1, "no object is tagged Nobody"},
        {"click tag:Player", 1, "cannot click tag:Player: 'Rig/Car' has no button"},
        {"click tag:Nobody", 1, "cannot click tag:Nobody: no object is tagged Nobody"},
        {"expect field Ground Gauge level = 1", 1, "Ground has no Test.Gauge"},
        {"expect field Nowhere Gauge level = 1", 1, "no object at Nowhere"},
        // Checked before the run.
        {"expect field Rig/Car Gauge nothing = 1", 2, "r.txt:1: Test.Gauge has no readable field 'nothing'"},
        {"expect field Rig/Car Transform scale.x = 1", 2, "Transform has position.x|y|z and euler.x|y|z"},
        {"expect field Rig/Car Gauge level >= 1", 2, "compares with =, < or >, got '>='"},
        {"expect field Rig/Car Gauge level < many", 2, "'<' compares numbers, got 'many'"},
        {"expect field Rig/Car NoSuchThing level = 1", 2, "unknown component type 'NoSuchThing'"},
        {"expect active *", 2, "'expect active' names no component, so it cannot take '*'"},
        {"click *", 2, "'click' names no component"},
        {"expect field tag: Gauge level = 1", 2, "tag: needs a tag name"},
    };
    for (const auto& c : cases) {
        const ScriptOutcome out = Run(c.line);
        EXPECT_EQ(out.exitCode, c.exitCode) << c.line << ": " << out.message;
        // An empty message is found at position 0 of any text, so rows that hold put no demand on
        // the message.
        EXPECT_NE(out.message.find(c.message), std::string::npos) << c.line << ": " << out.message;
    }
}

TEST_F(ScriptReading, CallFindsItsTargetByStarAndTag) {
    // Both reach the active car's gauge, never the inactive one.
    EXPECT_EQ(Run("call * Gauge Bump").exitCode, 0);
    // With the call before it, this takes the car's level from 3 through 4 to 5.
    EXPECT_EQ(Run("call tag:Player Gauge Bump").exitCode, 0);
    EXPECT_EQ(Find("Rig/Car")->GetComponent<Gauge>()->level, 5);
    EXPECT_EQ(Find("Hidden")->GetComponent<Gauge>()->level, 9);
    // The type is known but sits on no active object, so the failure comes from the search and not
    // from the type name.
    EXPECT_NE(Run("call * SceneTransition OnAnimationOver").message.find("no active object carries"), std::string::npos);
    EXPECT_EQ(Run("call tag:Player Gauge Anything").exitCode, 2);  // checked before the run
}

TEST_F(ScriptReading, PrefCommandsSetTypedValuesAndDelete) {
    // One script, so each expect sees what the lines above it stored. The last line deletes a key
    // that was never set, and the exit code of 0 below shows that this is no error.
    const ScriptOutcome out = Run(
        "pref set Count 7\npref set Ratio 0.5\npref set Name City\npref set Quoted \"12\"\n"
        "expect pref Count 7\nexpect pref Ratio 0.5\nexpect pref Name City\nexpect pref Quoted 12\n"
        "pref delete Count\nexpect nopref Count\npref delete NeverThere");
    EXPECT_EQ(out.exitCode, 0) << out.message;
    // The fallback of -1 comes back only because Count, set to 7 earlier, is gone.
    EXPECT_EQ(PlayerPrefs::GetInt("Count", -1), -1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Ratio"), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("Quoted"), "12");  // quotes keep a number a text
    // An integer read of a text value gives the fallback, even though the text spells a number.
    EXPECT_EQ(PlayerPrefs::GetInt("Quoted", -1), -1);
}

// Needs no scene or harness, as the commands are parsed and counted but not run.
TEST(ScriptPrefs, OnlyTheLeadingPrefCommandsSeedTheStore) {
    const ScriptParseResult r =
        ParseScript("# seeds\npref set A 1\n\npref delete B\nwait 1\npref set C 2\n", "s.txt");
    ASSERT_EQ(r.error, "");
    // Counts A and B: the comment and the blank line neither count nor end the lead, while wait
    // ends it, so C is left out.
    EXPECT_EQ(LeadingPrefCommands(r.commands), 2u);
    EXPECT_EQ(LeadingPrefCommands({}), 0u);
}
