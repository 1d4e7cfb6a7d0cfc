// The autopilot from a script, as checks outside the project use it: the real
// executable drives a seeded random distance from each level's start, says
// "autopilot park", and the level is won.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "support/career_levels.h"
#include "support/run_game.h"

using TestSupport::RunGameExe;
using TestSupport::WriteTemp;

TEST(AutopilotScript, ARandomDriveThenAutopilotParkWinsEveryLevel) {
    std::mt19937 rng(2027);
    std::uniform_int_distribution<int> frames(5, 100);  // up to 1.7 s of throttle: a few metres
    std::uniform_int_distribution<int> wheel(-6, 6);
    const int levels = TestSupport::CareerLevelCount(std::string(TORVIK_SOURCE_DIR) + "/assets");
    ASSERT_GE(levels, 10);
    for (int level = 1; level <= levels; ++level) {
        char script[1024];
        std::snprintf(script, sizeof script,
                      "pref set LevelID %d\n"
                      "wait 3\nexpect scene Garage\nsend SceneEvents.SendLoadLevels\nwait 7\nexpect scene City\n"
                      "axis Horizontal %.2f\naxis Vertical 1\nframes %d\naxis Vertical 0\naxis Horizontal 0\n"
                      "autopilot park\n"
                      "wait 60\nexpect active FinishWindow\nexpect pref Completed%d 1\n",
                      level - 1, wheel(rng) / 20.0, frames(rng), level - 1);
        const std::string file = WriteTemp("autopilot-level-" + std::to_string(level) + ".txt", script);
        auto run = RunGameExe({"--script", file, "--prefs", ":memory:", "--log", "/dev/null", "--assets",
                               std::string(TORVIK_SOURCE_DIR) + "/assets"});
        EXPECT_EQ(run.exitCode, 0) << "level " << level << ": " << run.err << "\n" << script;
        std::remove(file.c_str());
    }
}

TEST(AutopilotScript, TheCommandTakesParkOrOff) {
    const std::string file = WriteTemp("autopilot-bad.txt", "autopilot now\n");
    auto run = RunGameExe({"--script", file, "--prefs", ":memory:", "--log", "/dev/null"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("'autopilot' takes one of park|off"), std::string::npos) << run.err;
    std::remove(file.c_str());
}
