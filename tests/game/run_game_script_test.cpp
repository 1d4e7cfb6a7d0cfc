// scripts/run-game.sh tells the player what it is doing, and before a long
// build, that without a display it will run the headless demo.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// The stream is closed before the script can be run, as Linux refuses to execute a file still open
// for writing. The execute permission lets it be started by its path.
void WriteScript(const fs::path& path, const std::string& body) {
    std::ofstream(path) << "#!/usr/bin/env bash\n" << body;
    fs::permissions(path, fs::perms::owner_all);
}

// A copy of run-game.sh beside stand-ins for set-up, build and the game.
fs::path StagedCopy(const std::string& name, bool built) {
    // The folder name is fixed, so each test needs its own to be able to run beside the others.
    // Clearing it first also removes what a test stopped by an ASSERT left.
    const fs::path dir = fs::path(TORVIK_BINARY_DIR) / name;
    fs::remove_all(dir);
    fs::create_directories(dir / "scripts");
    fs::copy_file(fs::path(TORVIK_SOURCE_DIR) / "scripts" / "run-game.sh", dir / "scripts" / "run-game.sh");
    WriteScript(dir / "scripts" / "setup.sh", "echo SETUP\n");
    WriteScript(dir / "scripts" / "build.sh", "mkdir -p build\nprintf '#!/bin/sh\\necho GAME \"$@\"\\n' > build/torvik-parking\n"
                                              "chmod +x build/torvik-parking\necho BUILD\n");
    // A game that is already there is what makes the script announce a rebuild.
    if (built) {
        fs::create_directories(dir / "build");
        WriteScript(dir / "build" / "torvik-parking", "echo GAME \"$@\"\n");
    }
    return dir;
}

// Joins standard error to the output and drops the exit status, so the tests judge by the text
// alone. If the shell cannot be started, the text is empty.
std::string Shell(const std::string& command) {
    std::string out;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return out;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
    return out;
}

}  // namespace

TEST(RunGameScript, WithoutADisplayItSaysSoBeforeBuildingAndRunsTheDemo) {
    const fs::path dir = StagedCopy("run-game-stage", false);
    // Both variables are removed, so the test takes the headless path on a desktop too.
    const std::string out = Shell("env -u DISPLAY -u WAYLAND_DISPLAY bash " + (dir / "scripts" / "run-game.sh").string());
    const auto demoNote = out.find("no display");
    const auto setup = out.find("SETUP");
    const auto building = out.find("building, about 5 minutes on 2 cores");
    // The search minds case, so the script's own "building" does not match.
    const auto build = out.find("BUILD");
    ASSERT_NE(demoNote, std::string::npos) << out;
    // npos is the largest value, so a missing SETUP would pass as "later than the note" below; its
    // presence is settled first.
    ASSERT_NE(setup, std::string::npos) << out;
    ASSERT_NE(building, std::string::npos) << out;
    EXPECT_LT(demoNote, setup) << out;
    EXPECT_NE(out.find("headless demo", demoNote), std::string::npos) << out;
    EXPECT_LT(building, build) << out;
    EXPECT_NE(out.find("GAME --headless"), std::string::npos) << out;
    fs::remove_all(dir);
}

TEST(RunGameScript, WithADisplayItStartsTheWindowAndARebuildSaysSo) {
    const fs::path dir = StagedCopy("run-game-stage-window", true);
    const std::string out = Shell("env DISPLAY=:99 bash " + (dir / "scripts" / "run-game.sh").string() + " --seed 3");
    EXPECT_EQ(out.find("no display"), std::string::npos) << out;
    EXPECT_NE(out.find("building what changed"), std::string::npos) << out;
    EXPECT_NE(out.find("starting the game in a window"), std::string::npos) << out;
    EXPECT_NE(out.find("GAME --seed 3"), std::string::npos) << out;
    fs::remove_all(dir);
}

// Reads the two files as text and runs nothing, so rewording either can fail it.
TEST(RunTestsScript, RunsEveryTestOnceAndStopsAHangingOne) {
    std::ifstream in(fs::path(TORVIK_SOURCE_DIR) / "scripts" / "run-tests.sh");
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_NE(text.find("ctest --preset release"), std::string::npos);
    EXPECT_EQ(text.find("--repeat"), std::string::npos) << "a retry hides a test that fails now and then";
    std::ifstream lists(fs::path(TORVIK_SOURCE_DIR) / "CMakeLists.txt");
    const std::string cmake((std::istreambuf_iterator<char>(lists)), std::istreambuf_iterator<char>());
    // CTest counts this limit in seconds: five minutes.
    EXPECT_NE(cmake.find("TIMEOUT 300"), std::string::npos);
}
