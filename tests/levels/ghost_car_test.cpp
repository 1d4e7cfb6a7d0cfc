// The ghost of a level's kept best attempt: it drives beside the player's car when
// there is a kept best and the setting allows it, and changes nothing simulated (the
// same drive ends at the same car pose and attempt hash with or without it).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "support/run_game.h"

namespace fs = std::filesystem;
using TestSupport::RunGameExe;

namespace {

const fs::path kLevels = fs::path(TORVIK_SOURCE_DIR) / "tests" / "levels";
const std::string kAssets = std::string(TORVIK_SOURCE_DIR) + "/assets";

fs::path Scratch(const std::string& name) {
    return fs::path(TORVIK_BINARY_DIR) / ("ghost-" + std::to_string(getpid()) + "-" + name);
}

std::string PoseAndHash(const std::string& out) {
    std::string lines;
    for (const char* what : {"attempt car pose: ", "attempt hash: "}) {
        const auto at = out.find(what);
        if (at != std::string::npos) lines += out.substr(at, out.find('\n', at) - at) + "\n";
    }
    return lines;
}

// Level 1's winning drive, started a second late (so the ghost is ahead), with `head`
// at the top and `check` once the car is under way.
std::string Drive(const std::string& head, const std::string& check) {
    std::ifstream in(kLevels / "level-01-win.txt");
    std::ostringstream out;
    out << head;
    for (std::string line; std::getline(in, line);) {
        out << line << "\n";
        if (line == "expect scene City") out << "wait 1\n" << check << "\n";
    }
    return out.str();
}

TEST(GhostCar, DrivesTheKeptBestBesideThePlayerAndChangesNothingSimulated) {
    const fs::path store = Scratch("kept.db");
    fs::remove(store);
    // A first win keeps its drive as the level's best.
    const auto first = RunGameExe({"--script", (kLevels / "level-01-win.txt").string(), "--prefs", store.string(),
                                   "--assets", kAssets, "--ads", "fill=0"});
    ASSERT_EQ(first.exitCode, 0) << first.err;

    struct Case {
        const char* name;
        bool kept;
        std::string head, check;
    } cases[] = {
        {"kept best", true, "", "expect active tag:Ghost"},
        {"switched off", true, "pref set Ghost 0\n", "expect inactive tag:Ghost"},
        {"no kept best", false, "", "expect inactive tag:Ghost"},
    };
    std::string expected;
    for (const Case& c : cases) {
        const fs::path prefs = Scratch("run.db");
        fs::remove(prefs);
        if (c.kept) fs::copy_file(store, prefs);
        const fs::path script = Scratch("drive.txt");
        std::ofstream(script) << Drive(c.head, c.check);
        const fs::path log = Scratch("drive.log");
        const auto run = RunGameExe({"--script", script.string(), "--prefs", c.kept ? prefs.string() : ":memory:",
                                     "--assets", kAssets, "--ads", "fill=0", "--record", log.string()});
        EXPECT_EQ(run.exitCode, 0) << c.name << ": " << run.err;
        const std::string lines = PoseAndHash(run.out);
        EXPECT_NE(lines.find("attempt hash: "), std::string::npos) << c.name << ": " << run.out;
        if (expected.empty()) expected = lines;
        EXPECT_EQ(lines, expected) << c.name;
        for (const fs::path& p : {prefs, script, log}) fs::remove(p);
    }
    fs::remove(store);
}

// The settings window's "Ghost car" switch saves the ghost off (0) and on again (3).
TEST(GhostCar, TheSettingsSwitchSavesIt) {
    const fs::path path = Scratch("switch.txt");
    std::ofstream(path) << "wait 3\nexpect scene Garage\ncall SettingsWindow/Window TorvikGame.PopUp EnablePopUp\nwait 1\n"
                           "click SettingsWindow/Window/Panel/Ghost/Box\nwait 0.5\nexpect pref Ghost 0\n"
                           "click SettingsWindow/Window/Panel/Ghost/Box\nwait 0.5\nexpect pref Ghost 3\n";
    const auto run = RunGameExe({"--script", path.string(), "--prefs", ":memory:", "--assets", kAssets, "--ads", "fill=0"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    fs::remove(path);
}

// REPLAY under the finish window puts the window away and plays the level's kept drive with
// its controls; closing it brings the window back.
TEST(ReplayView, TheFinishWindowReplaysTheKeptDriveAndComesBack) {
    std::ifstream in(kLevels / "level-01-win.txt");
    std::ostringstream script;
    script << in.rdbuf();
    const std::string view = "ReplayView TorvikGame.Game.ReplayView ";
    script << "wait 1.5\n"
           << "expect active ReplayOffer\n"
           << "mouse move 640 634\nmouse down left\nframes 2\nmouse up left\nframes 2\n"
           << "expect inactive FinishWindow\n"
           << "expect active ReplayView\n"
           << "wait 1\n"
           // The on-screen controls at the foot of the screen, by the mouse: 4x, then the scrubber at
           // nine tenths, then PAUSE.
           << "mouse move 704 590\nmouse down left\nframes 2\nmouse up left\nframes 2\n"
           << "mouse move 943 641\nmouse down left\nframes 2\nmouse up left\nframes 2\n"
           << "mouse move 320 590\nmouse down left\nframes 2\nmouse up left\nframes 2\n"
           << "expect field " << view << "speed = 4\n"
           << "expect field " << view << "paused = true\n"
           << "expect field " << view << "seconds > 13.4\n"
           << "expect field " << view << "seconds < 14.2\n"
           << "call " << view << "SetFourTimesSpeed\n"
           << "call " << view << "NextView\n"
           << "call " << view << "NextView\n"
           << "wait 1\n"
           << "call " << view << "TogglePause\n"
           << "call " << view << "Close\n"
           << "wait 0.2\n"
           << "expect active FinishWindow\n"
           << "expect inactive tag:Ghost\n";
    const fs::path path = Scratch("replay-view.txt");
    std::ofstream(path) << script.str();
    const auto run = RunGameExe({"--script", path.string(), "--prefs", ":memory:", "--assets", kAssets, "--ads", "fill=0"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("Replay of level 1: 00:15.2 long"), std::string::npos) << run.err;
    fs::remove(path);
}

// The level list offers REPLAY on a tile whose level has a kept best drive, and on no other;
// pressing it starts that level in the City with the view of the kept drive open, once
// (the request is used up), and closing the view goes back to the garage.
TEST(ReplayView, TheLevelListReplaysAKeptDriveInTheCity) {
    const fs::path store = Scratch("list-kept.db");
    fs::remove(store);
    const auto first = RunGameExe({"--script", (kLevels / "level-01-win.txt").string(), "--prefs", store.string(),
                                   "--assets", kAssets, "--ads", "fill=0"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const auto seventh = RunGameExe({"--script", (kLevels / "level-07-win.txt").string(), "--prefs", store.string(),
                                     "--assets", kAssets, "--ads", "fill=0"});
    ASSERT_EQ(seventh.exitCode, 0) << seventh.err;
    const std::string grid = "GarageCanvas/Levels/Panel/Grid/";
    const std::string open = "wait 3\nexpect scene Garage\nclick GarageCanvas/PlayButton\n"
                             "click GarageCanvas/TypeOfRace/Panel/Career\nframes 1\n";
    struct Case {
        const char* name;
        bool kept;
        std::string script;
    } cases[] = {
        {"kept best", true,
         open + "expect active " + grid + "Level1/Replay\nexpect inactive " + grid + "Level2/Replay\n" +
             "click " + grid + "Level1/Replay\nexpect pref LevelID 0\nwait 7\nexpect scene City\n"
             "expect active Levels/Level01\nexpect active ReplayView\nwait 1\n"
             "expect field ReplayView TorvikGame.Game.ReplayView seconds > 0.5\n"
             "call ReplayView TorvikGame.Game.ReplayView Close\nwait 7\nexpect scene Garage\n"},
        {"no kept best", false, open + "expect inactive " + grid + "Level1/Replay\n"},
        // A timed level watched from the list, paused past its minute: no attempt runs out.
        {"timed, paused", true,
         "pref set Completed5 1\n" + open + "click " + grid + "Level7/Replay\nwait 7\nexpect scene City\n"
             "expect active ReplayView\ncall ReplayView TorvikGame.Game.ReplayView TogglePause\nwait 65\n"
             "expect inactive FailedWindow\nexpect nopref TotalFailed\n"},
    };
    for (const Case& c : cases) {
        const fs::path prefs = Scratch("list-run.db");
        fs::remove(prefs);
        if (c.kept) fs::copy_file(store, prefs);
        const fs::path script = Scratch("list.txt");
        std::ofstream(script) << c.script;
        const auto run = RunGameExe({"--script", script.string(), "--prefs", prefs.string(), "--assets", kAssets,
                                     "--ads", "fill=0"});
        EXPECT_EQ(run.exitCode, 0) << c.name << ": " << run.err;
        if (c.kept && std::string(c.name) == "kept best") {
            EXPECT_NE(run.err.find("Replay of level 1: 00:15.2 long"), std::string::npos) << run.err;
        }
        for (const fs::path& p : {prefs, script}) fs::remove(p);
    }
    fs::remove(store);
}

}  // namespace
