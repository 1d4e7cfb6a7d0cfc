// A level is a row of the level table: an eleventh row, added to a copy of the
// assets and written out by the generators, is a level of the town, a tile of
// the garage's level list and a step of the career progress, and a drive wins it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/run_game.h"

namespace {

namespace fs = std::filesystem;
using TestSupport::Slurp;

int RunShell(const std::string& command, std::string& out) {
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return -1;
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    return pclose(p);
}

TEST(EleventhLevel, ARowOfTheTableIsALevelOfTheTownTheGarageAndTheCareer) {
    const fs::path src(TORVIK_SOURCE_DIR);
    const fs::path root = fs::path(TORVIK_BINARY_DIR) / ("eleventh-level-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy(src / "assets", root / "assets", fs::copy_options::recursive);

    // The row: the first level's layout again, at the first level's place in the town.
    const fs::path table = root / "assets" / "levels.json";
    std::string text = Slurp(table.string());
    const std::string first = "{\"title\": \"1. ";
    const std::size_t a = text.find(first), b = text.find("\n    {\"title\": \"2. ");
    ASSERT_NE(a, std::string::npos);
    ASSERT_NE(b, std::string::npos);
    std::string row = text.substr(a, b - a);
    row.replace(0, first.size(), "{\"title\": \"11. ");
    while (!row.empty() && (row.back() == ',' || row.back() == '\n' || row.back() == ' ')) row.pop_back();
    const std::size_t end = text.rfind("]");
    const std::size_t last = text.rfind("}", end);
    ASSERT_NE(last, std::string::npos);
    text.insert(last + 1, ",\n    " + row);
    std::ofstream(table) << text;

    // The generators that read the table write the level, its root in the town and its tile.
    std::string out;
    const std::string env = "TORVIK_GEN_ROOT=" + root.string() + " python3 " + (src / "scripts").string();
    ASSERT_EQ(RunShell(env + "/gen-city.py && " + env + "/gen-levels.py", out), 0) << out;
    EXPECT_TRUE(fs::exists(root / "assets" / "Prefabs" / "Levels" / "Level11.json")) << out;
    EXPECT_NE(
        Slurp((root / "assets" / "Prefabs" / "CityScene" / "Levels.json").string()).find("Prefabs/Levels/Level11"),
        std::string::npos);
    EXPECT_NE(Slurp((root / "assets" / "Prefabs" / "UI" / "LevelsWindow.json").string()).find("Grid/Level11"),
              std::string::npos);
    const auto check = TestSupport::RunGameExe({"--check-data", "--assets", (root / "assets").string()});
    EXPECT_EQ(check.exitCode, 0) << check.err;

    // A player who has passed the ten levels finds the eleventh open, plays it with the first level's
    // drive and wins it; the career and the statistics count it.
    std::ostringstream script;
    script << "pref set CarIndex 0\npref set countlounch 1\n";
    for (int i = 0; i < 10; ++i) script << "pref set Completed" << i << " 1\n";
    script << "wait 3\nexpect scene Garage\nclick GarageCanvas/PlayButton\n"
              "expect text GarageCanvas/TypeOfRace/Panel/Career/Progress \"10/11\"\n"
              "click GarageCanvas/TypeOfRace/Panel/Career\nframes 1\n"
              "expect text GarageCanvas/Levels/Panel/Grid/Level11/Number \"11\"\n"
              "click GarageCanvas/Levels/Panel/Grid/Level11\nexpect pref LevelID 10\nwait 7\nexpect scene City\n"
              "expect active Levels/Level11\nexpect inactive Levels/Level01\n";
    std::istringstream drive(Slurp((src / "tests" / "levels" / "level-01-win.txt").string()));
    bool driving = false;
    for (std::string line; std::getline(drive, line);) {
        if (driving && line.rfind("expect pref", 0) != 0) script << line << "\n";
        driving = driving || line == "expect scene City";
    }
    script << "expect pref Completed10 1\nexpect pref Star10 3\nexpect pref TotalPassed 1\n"
              "send SceneEvents.SendLoadGarage\nwait 7\nexpect scene Garage\n"
              "call StatisticsWindow/Window Statistics LoadState\n"
              "expect text StatisticsWindow/Window/Panel/Passed/Value \"1\"\n"
              "click GarageCanvas/PlayButton\n"
              "expect text GarageCanvas/TypeOfRace/Panel/Career/Progress \"11/11\"\n";
    const fs::path scriptFile = root / "eleventh.txt";
    std::ofstream(scriptFile) << script.str();
    const auto run = TestSupport::RunGameExe({"--script", scriptFile.string(), "--prefs", (root / "prefs.db").string(),
                                              "--assets", (root / "assets").string(), "--ads", "fill=0"});
    EXPECT_EQ(run.exitCode, 0) << run.err.substr(run.err.size() > 3000 ? run.err.size() - 3000 : 0);
    fs::remove_all(root);
}

}  // namespace
