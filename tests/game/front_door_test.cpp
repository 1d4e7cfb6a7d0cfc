// The executable as a player or CI starts it: options, scripts, data check, the preference file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/run_game.h"

namespace fs = std::filesystem;
using TestSupport::RunGameExe;
using TestSupport::WriteTemp;

namespace {

// The runs name the source tree's assets outright, so these tests do not depend on where the
// executable looks for them by itself.
const std::string kAssets = std::string(TORVIK_SOURCE_DIR) + "/assets";

// The caller's options come after the fixed ones, so a case may give an option a second time: the
// unwritable --log in the table below follows /dev/null and is still the one complained about. The
// memory store and the discarded log keep one run's progress out of the next.
std::vector<std::string> Headless(std::vector<std::string> more) {
    std::vector<std::string> args{"--headless", "--prefs", ":memory:", "--assets", kAssets, "--log", "/dev/null"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Cuts from the label up to the line's end. If the output stops without a newline, the count wraps
// to a huge number and substr clamps it to what is left. Output with no hash gives an empty
// string, and two empty strings compare equal, so callers also check that a hash was there.
std::string HashLine(const std::string& out) {
    const auto at = out.find("state hash: ");
    return at == std::string::npos ? "" : out.substr(at, out.find('\n', at) - at);
}

}  // namespace

// Exit code 2 means the options or the script were refused; a script that was accepted and then
// failed an expectation ends with 1, as a later test checks.
TEST(FrontDoor, BadOptionsAndMalformedScriptsExitWithTwo) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // In two of these scripts the fault sits on the second line, after a good command or a
    // comment, so the ':2:' in the expected message shows that both kinds of line are counted.
    const std::string bad = WriteTemp("bad-script.txt", "wait 1\nexpect scene\n");
    const std::string unknown = WriteTemp("unknown-script.txt", "# fine\njump 3\n");
    const std::string thumb = WriteTemp("thumb-script.txt", "mouse down thumb\n");
    const std::string touch = WriteTemp("touch-script.txt", "touch began 1 here 3\n");
    // The first four rows pass a bare option, the others go through Headless. The build folder
    // given as a script is a path that exists but is no readable file.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--seed", "x1"}, "--seed needs a whole number"},
        {{"--prefs"}, "--prefs needs a value"},
        {{"--frame-rate", "5"}, "--frame-rate needs whole frames a second (10 to 1000), got '5'"},
        {Headless({"--script", bad}), "bad-script.txt:2: 'expect scene' takes 1 argument(s), found 0"},
        {Headless({"--script", unknown}), "unknown-script.txt:2: unknown command 'jump'"},
        {Headless({"--script", thumb}), "thumb-script.txt:1: a mouse button is left, right, middle or 0 to 2"},
        {Headless({"--script", touch}), "touch-script.txt:1: 'touch began' takes numbers, got 'here'"},
        {Headless({"--ads", "fill=2"}), "ad settings: 'fill' needs a chance from 0 to 1"},
        {Headless({"--script", TORVIK_BINARY_DIR}), "cannot read script"},
        {Headless({"--log", "/no-such-folder/torvik.log"}), "--log cannot write '/no-such-folder/torvik.log'"},
    };
    // Only a piece of the error output is looked for, so the folder in front of a script's name
    // does not matter.
    for (const auto& c : cases) {
        auto run = RunGameExe(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.error;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
    }
}

// Each row is one line that is refused before the game runs: numbers in the wrong form or out of
// range, and names of axes, keys, hubs, operations and fields that do not exist.
TEST(FrontDoor, ScriptValuesAndNamesAreCheckedBeforeTheRun) {
    struct Case {
        const char* line;
        const char* error;
    };
    // Some of these are numbers to a looser parser: 1e3 is a valid floating-point value and 0x10 a
    // valid hexadecimal one, yet neither may pass as a frame count. 99999999999 does not fit in 32
    // bits; its row ends at 'up to', so the exact limit is not pinned here.
    const Case cases[] = {
        {"frames 1e3", "checked-script.txt:2: frames needs a whole number, got '1e3'"},
        {"frames 0x10", "checked-script.txt:2: frames needs a whole number, got '0x10'"},
        {"frames 99999999999", "checked-script.txt:2: frames needs a whole number up to"},
        {"wait 0x1", "checked-script.txt:2: wait needs seconds, got '0x1'"},
        {"wait 1e12", "checked-script.txt:2: wait needs seconds up to 86400, got '1e12'"},
        {"touch began -1 10 10", "checked-script.txt:2: a finger is a whole number from 0, got '-1'"},
        {"touch moved 1.5 10 10", "checked-script.txt:2: a finger is a whole number from 0, got '1.5'"},
        {"axis Horizontal nan", "checked-script.txt:2: axis needs a number or release, got 'nan'"},
        {"axis Sideways 1", "checked-script.txt:2: no axis named 'Sideways'"},
        {"key down nokey", "checked-script.txt:2: no key named 'nokey'"},
        {"mouse move 10 inf", "checked-script.txt:2: 'mouse move' takes numbers, got 'inf'"},
        {"send NoHub.SendLoadGarage", "checked-script.txt:2: unknown hub 'NoHub'"},
        {"send SceneEvents.SendNothing", "checked-script.txt:2: SceneEvents has no send operation 'SendNothing'"},
        {"send SceneEvents.SendLoadGarage 3", "checked-script.txt:2: 'SendLoadGarage' takes nothing, got '3'"},
        {"call Transition SceneTransition Fly", "checked-script.txt:2: TorvikGame.Scenes.SceneTransition has no operation 'Fly'"},
        {"expect field Transition AdInitializator _none = 1", "checked-script.txt:2: TorvikGame.Ads.AdInitializator has no readable field '_none'"},
        {"click *", "checked-script.txt:2: 'click' names no component, so it cannot take '*'"},
        {"print field Transition AdInitializator _none", "checked-script.txt:2: TorvikGame.Ads.AdInitializator has no readable field '_none'"},
    };
    for (const auto& c : cases) {
        const std::string script = WriteTemp("checked-script.txt", std::string("# first\n") + c.line + "\n");
        auto run = RunGameExe(Headless({"--script", script}));
        EXPECT_EQ(run.exitCode, 2) << c.line;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << c.line << ": " << run.err;
    }
}

// One ordinary run fills a store and a log, then two demo runs get neither --prefs nor --log. If
// the demo fell back on the player's files, their size or time would change.
TEST(FrontDoor, TheDemoKeepsOffThePlayersSavesAndRepeatsItsHash) {
    // A player's data folder with a game already played in it.
    const fs::path home = fs::path(TORVIK_BINARY_DIR) / "demo-home";
    // Leftovers of an earlier run would mix with the files measured below, so the folder starts
    // empty.
    fs::remove_all(home);
    fs::create_directories(home);
    const std::string saves = TestSupport::WriteTemp("demo-home/played.txt", "pref set IsFirstLaunch 7\npref set CarIndex 3\n");
    const char* before = std::getenv("XDG_DATA_HOME");
    // The text is copied because setenv may invalidate the pointer that getenv returned.
    // Afterwards the pointer is only tested for null, never read.
    const std::string keep = before ? before : "";
    setenv("XDG_DATA_HOME", home.string().c_str(), 1);
    const fs::path store = home / "torvik-parking" / "prefs.db";
    // This run names its store but not its log, so the log lands in the data folder, where its
    // size is taken below.
    auto played = RunGameExe({"--script", saves, "--prefs", store.string(), "--assets", kAssets});
    ASSERT_EQ(played.exitCode, 0) << played.err;
    // These calls throw when the file is missing, so they also prove that the played run really
    // wrote it.
    const auto size = fs::file_size(store);
    const auto written = fs::last_write_time(store);
    const fs::path log = home / "torvik-parking" / "torvik-parking.log";
    const auto logSize = fs::file_size(log);

    auto first = RunGameExe({"--headless", "--assets", kAssets});
    auto second = RunGameExe({"--headless", "--assets", kAssets});
    // A variable that was unset differs from one that was empty, so the null test decides between
    // putting the old value back and removing it.
    if (before) setenv("XDG_DATA_HOME", keep.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(second.exitCode, 0) << second.err;
    EXPECT_FALSE(HashLine(first.out).empty());
    EXPECT_EQ(HashLine(first.out), HashLine(second.out));
    EXPECT_EQ(fs::file_size(store), size);
    // A rewrite of the same length would leave the size alone but move the time, so both are
    // compared.
    EXPECT_EQ(fs::last_write_time(store), written);
    EXPECT_EQ(fs::file_size(log), logSize);

    // Named with --prefs, the demo plays on that store.
    const fs::path named = home / "named.db";
    auto withStore = RunGameExe({"--headless", "--assets", kAssets, "--prefs", named.string(), "--log", "/dev/null"});
    EXPECT_EQ(withStore.exitCode, 0) << withStore.err;
    EXPECT_TRUE(fs::exists(named));
    fs::remove_all(home);
}

// The script does its own checking: a failed expect ends the run with 1, so exit code 0 carries
// the whole test. IsFirstLaunch is seeded with 4, still reads 4 before the wait, and is 5 straight
// after SendLoadGarage.
TEST(FrontDoor, LeadingPrefCommandsSeedTheStoreBeforeTheFirstScene) {
    // Seeded before the start-up scene: the first return to the garage counts on from the seed.
    const std::string script = WriteTemp("seed-script.txt",
                                         "# a player who has been here before\npref set IsFirstLaunch 4\n"
                                         "pref set CurrentScene Levels\nexpect pref IsFirstLaunch 4\nwait 3\n"
                                         "send SceneEvents.SendLoadGarage\nexpect pref IsFirstLaunch 5\n"
                                         "pref delete CurrentScene\nexpect nopref CurrentScene\n");
    auto run = RunGameExe(Headless({"--script", script}));
    EXPECT_EQ(run.exitCode, 0) << run.err;
}

// A script of comments must end in the same state as one that runs zero frames. Had the demo been
// played for want of commands, the two hashes would be expected to differ.
TEST(FrontDoor, AScriptWithNoCommandsRunsNoDemo) {
    const std::string comments = WriteTemp("comment-script.txt", "# nothing to do\n\n   # still nothing\n");
    const std::string none = WriteTemp("zero-script.txt", "frames 0\n");
    auto a = RunGameExe(Headless({"--script", comments}));
    auto b = RunGameExe(Headless({"--script", none}));
    EXPECT_EQ(a.exitCode, 0) << a.err;
    EXPECT_FALSE(HashLine(b.out).empty());
    EXPECT_EQ(HashLine(a.out), HashLine(b.out));
}

// Each script holds expectations of its own, so the first run must exit with 0 before its hash is
// worth comparing. The second run is a new process with the same seed and must reach the same
// state.
TEST(FrontDoor, ScriptedSessionsHoldAndRepeatWithTheSameSeed) {
    for (const char* name : {"launch.txt", "play_round_trip.txt", "pointer_round_trip.txt"}) {
        const std::string script = std::string(TORVIK_SOURCE_DIR) + "/tests/scripts/" + name;
        auto first = RunGameExe(Headless({"--script", script, "--seed", "5"}));
        ASSERT_EQ(first.exitCode, 0) << name << ": " << first.err;
        auto second = RunGameExe(Headless({"--script", script, "--seed", "5"}));
        EXPECT_FALSE(HashLine(first.out).empty());
        EXPECT_EQ(HashLine(first.out), HashLine(second.out)) << name;
    }
}

// A script that is well formed but does not hold exits with 1, and the message gives the line
// along with the wanted and the found value.
TEST(FrontDoor, AFailedExpectationNamesItsLineAndWhatWasFound) {
    struct Case {
        const char* script;
        const char* message;
    };
    // After half a second the start-up scene is still showing, so asking for the garage fails for
    // certain. The last row needs an empty store: the key must be absent, which is reported
    // differently from a wrong value.
    const Case cases[] = {
        {"wait 0.5\nexpect scene Garage\n", "failing-script.txt:2: expected scene Garage, found Startup"},
        {"wait 3\nclick SettingsWindow/Window/Panel/Close\n",
         "failing-script.txt:2: cannot click SettingsWindow/Window/Panel/Close"},  // the window is closed
        {"expect pref IsFirstLaunch 0\n", "failing-script.txt:1: expected pref IsFirstLaunch = 0, found no such key"},
    };
    for (const auto& c : cases) {
        const std::string script = WriteTemp("failing-script.txt", c.script);
        auto run = RunGameExe(Headless({"--script", script}));
        EXPECT_EQ(run.exitCode, 1) << c.script;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

TEST(FrontDoor, DataCheckPassesOnTheGameAndNamesFileAndPathOnABrokenCopy) {
    auto ok = RunGameExe({"--check-data", "--assets", kAssets});
    EXPECT_EQ(ok.exitCode, 0) << ok.err;

    // The fault is planted in a copy inside the build folder, so the source assets stay as they
    // are.
    const fs::path copy = fs::path(TORVIK_BINARY_DIR) / "broken-assets";
    fs::remove_all(copy);
    fs::copy(kAssets, copy, fs::copy_options::recursive);
    // Opening the stream empties the old scene, and the temporary closes at the end of the
    // statement, so the file is complete before the check reads it. The field x of the first
    // component of the first object becomes /objects/0/components/0/fields/x in the message.
    std::ofstream(copy / "scenes" / "City.json")
        << R"({"objects":[{"name":"A","components":[{"type":"TorvikGame.Scenes.SceneLoader","fields":{"x":1}}]}]})";
    auto broken = RunGameExe({"--check-data", "--assets", copy.string()});
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_NE(broken.err.find("City.json: /objects/0/components/0/fields/x: unknown field 'x'"), std::string::npos)
        << broken.err;
    fs::remove_all(copy);
}

// The damaged file must be renamed, not overwritten: the run succeeds with a warning, and exactly
// one file with the set-aside name is left in the folder.
TEST(FrontDoor, ADamagedPreferenceFileIsSetAsideAndTheGameStarts) {
    const fs::path dir = fs::path(TORVIK_BINARY_DIR) / "damaged-prefs";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path prefs = dir / "prefs.db";
    std::ofstream(prefs) << "this is not a database, but it is somebody's progress";
    auto run = RunGameExe({"--headless", "--prefs", prefs.string(), "--assets", kAssets, "--seconds", "3"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    int setAside = 0;
    // A match at position 0 means the name starts with the prefix, and each such file adds one. A
    // fresh prefs.db does not count, since it lacks the '.damaged-' part.
    for (const auto& e : fs::directory_iterator(dir))
        setAside += e.path().filename().string().find("prefs.db.damaged-") == 0;
    EXPECT_EQ(setAside, 1);
    EXPECT_NE(run.err.find("warning:"), std::string::npos);
    fs::remove_all(dir);
}

// `--size` is the size a picture is drawn at, in the garage (whose settings window holds its own
// list of sizes) as anywhere: a size is only changed when the player picks one.
TEST(FrontDoor, TheSizeAskedForIsTheSizeDrawnUntilThePlayerPicksOne) {
    // 4:3, and a size the window's list does not hold.
    const std::string png = std::string(TORVIK_BINARY_DIR) + "/size-" + std::to_string(::getpid()) + ".png";
    // The expect line makes the run fail if the garage is not up after three seconds, so the
    // picture cannot come from another scene unnoticed.
    const std::string script = WriteTemp("size-script.txt", "wait 3\nexpect scene Garage\nscreenshot " + png + "\n");
    const auto run = RunGameExe(Headless({"--size", "1024x768", "--script", script}));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // A PNG's header holds its width and height, big-endian, from byte 16.
    std::ifstream in(png, std::ios::binary);
    // Width and height take bytes 16 to 23, hence 24 bytes. The zeros make a missing or short file
    // read as size 0 and fail the checks below.
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    // Puts four bytes together with the highest first: 1024 is stored as 0, 0, 4, 0, and 4 << 8
    // gives 1024.
    const auto be = [&](int at) { return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3]; };
    EXPECT_EQ(be(16), 1024);
    EXPECT_EQ(be(20), 768);
    fs::remove(png);
}
