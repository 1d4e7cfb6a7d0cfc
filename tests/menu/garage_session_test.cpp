// A scripted garage session through the real game: the special car unlocked
// with a rewarded video, level 1 played, and level 2 open on the return.
#include <gtest/gtest.h>

#include "support/run_game.h"

TEST(GarageSession, TheSpecialCarByVideoThenLevelOneOpensLevelTwo) {
    const std::string prefs = std::string(TORVIK_BINARY_DIR) + "/garage-session-" + std::to_string(getpid()) + ".db";
    std::remove(prefs.c_str());
    const auto run = TestSupport::RunGameExe({"--script", std::string(TORVIK_SOURCE_DIR) + "/tests/menu/scripts/garage_session.txt",
                                              "--prefs", prefs, "--assets", std::string(TORVIK_SOURCE_DIR) + "/assets"});
    EXPECT_EQ(run.exitCode, 0) << run.err << run.out;
    std::remove(prefs.c_str());
    std::remove((prefs + "-wal").c_str());
    std::remove((prefs + "-shm").c_str());
}
