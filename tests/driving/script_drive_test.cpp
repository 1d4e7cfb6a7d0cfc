// The game itself, run headless with a driving script.
#include <gtest/gtest.h>

#include "support/run_game.h"

TEST(ScriptDrive, AScriptDrivesTheCarThroughTheTown) {
    const std::string script = std::string(TORVIK_SOURCE_DIR) + "/tests/driving/scripts/free_drive.txt";
    const auto run = TestSupport::RunGameExe({"--script", script, "--prefs", ":memory:", "--seed", "5"});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
}
