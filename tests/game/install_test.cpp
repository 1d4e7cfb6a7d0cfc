// The game as it is put on a machine: found from wherever it is started, and
// installed with `cmake --install` like a Linux game.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "support/run_game.h"

namespace fs = std::filesystem;

namespace {

const std::string kBuild = TORVIK_BINARY_DIR;
const std::string kSource = TORVIK_SOURCE_DIR;

struct ShellRun {
    // Stays -1 when the shell could not be started, so such a run never passes for a success.
    int exitCode = -1;
    std::string output;  // stdout and stderr
};

// Runs a shell command line without the test's asset override.
ShellRun Shell(const std::string& command) {
    ShellRun run;
    // The braces group the whole command line, so the redirection also catches errors of a leading
    // cd and not just those of the last command. The shell needs the semicolon before the closing
    // brace.
    FILE* pipe = popen(("unset TORVIK_ASSETS; { " + command + "; } 2>&1").c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    // Reads until the pipe is at its end before pclose waits; a child with much output would
    // otherwise block on a full pipe.
    for (size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) run.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    // A process ended by a signal has no exit status of its own, so it is reported as 128, which
    // no check takes for success.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    return run;
}

// Keeps spaces and most special characters from the shell. The path itself must not contain a
// single quote.
std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

// A fresh folder under TMPDIR, removed with the fixture.
class InstallTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        // The process id separates test programs running at once, and the counter separates tests
        // within one process. The 'elsewhere' folder is an empty place to start the game from.
        dir = fs::temp_directory_path() / ("torvik-install-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        fs::remove_all(dir);
        fs::create_directories(dir / "elsewhere");
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

// No --assets is given and the override is unset, so the installed program has to find its share
// folder by itself, from a working folder that holds nothing.
TEST_F(InstallTest, InstalledIntoAPrefixTheDemoRunsFromAnotherFolder) {
    const fs::path prefix = dir / "prefix";
    const ShellRun install = Shell(std::string(TORVIK_CMAKE) + " --install " + Quoted(kBuild) + " --prefix " + Quoted(prefix));
    ASSERT_EQ(install.exitCode, 0) << install.output;
    for (const char* file : {"bin/torvik-parking", "share/torvik-parking/settings.json",
                             "share/torvik-parking/scenes/City.json", "share/applications/com.torvik.parking.desktop",
                             "share/metainfo/com.torvik.parking.metainfo.xml",
                             "share/icons/hicolor/48x48/apps/com.torvik.parking.png",
                             "share/icons/hicolor/256x256/apps/com.torvik.parking.png", "share/man/man6/torvik-parking.6"})
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
    const ShellRun demo = Shell("cd " + Quoted(dir / "elsewhere") + " && " + Quoted(prefix / "bin/torvik-parking") +
                                " --headless --prefs :memory: --log /dev/null");
    EXPECT_EQ(demo.exitCode, 0) << demo.output;
    EXPECT_NE(demo.output.find("state hash: "), std::string::npos) << demo.output;
}

// Started once by a relative path and once by an absolute one. The data check is enough for the
// second start, since it cannot pass without finding the assets.
TEST_F(InstallTest, TheBuildsExecutableRunsFromItsOwnFolderAndFromAnyOther) {
    const ShellRun inBuild = Shell("cd " + Quoted(kBuild) + " && ./torvik-parking --headless --prefs :memory: --log /dev/null");
    EXPECT_EQ(inBuild.exitCode, 0) << inBuild.output;
    EXPECT_NE(inBuild.output.find("state hash: "), std::string::npos) << inBuild.output;
    const ShellRun elsewhere = Shell("cd " + Quoted(dir / "elsewhere") + " && " + Quoted(fs::path(kBuild) / "torvik-parking") +
                                     " --check-data");
    EXPECT_EQ(elsewhere.exitCode, 0) << elsewhere.output;
}

TEST_F(InstallTest, WithoutAnAssetFolderEveryModeNamesEveryPlaceLookedAndFails) {
    // The executable is copied alone into a bin folder, so both expected places,
    // ../share/torvik-parking and assets beside it, lie inside the fixture's folder and do not
    // exist.
    const fs::path lonely = dir / "bin" / "torvik-parking";
    fs::create_directories(lonely.parent_path());
    fs::copy_file(fs::path(kBuild) / "torvik-parking", lonely);
    const std::string script = (dir / "script.txt").string();
    std::FILE* f = std::fopen(script.c_str(), "w");
    std::fputs("wait 1\n", f);
    std::fclose(f);
    // The empty entry is a plain start with no mode option, which must fail with the same message
    // as the others.
    const std::string modes[] = {"--headless", "--check-data", "--script " + script, "--seconds 0.1", ""};
    for (const std::string& mode : modes) {
        const ShellRun run = Shell("cd " + Quoted(dir / "elsewhere") + " && " + Quoted(lonely) + " " + mode +
                                   " --prefs :memory: --log /dev/null");
        EXPECT_NE(run.exitCode, 0) << mode;
        EXPECT_NE(run.output.find("no asset folder"), std::string::npos) << mode << ": " << run.output;
        for (const fs::path& place : {dir / "share" / "torvik-parking", dir / "bin" / "assets"})
            EXPECT_NE(run.output.find(place.string()), std::string::npos) << mode << ": " << place << " not named in\n" << run.output;
    }
    // A folder named with --assets that does not exist is an error too, and the message must
    // repeat the path given.
    const ShellRun named = Shell(Quoted(lonely) + " --headless --assets " + Quoted(dir / "nothing-here"));
    EXPECT_EQ(named.exitCode, 1) << named.output;
    EXPECT_NE(named.output.find((dir / "nothing-here").string()), std::string::npos) << named.output;
}

// The check goes one way, from the help to the manual page; an option that only the page mentions
// goes unnoticed.
TEST(InstalledFiles, TheManPageNamesEveryOptionOfTheHelp) {
    const ShellRun help = Shell(Quoted(fs::path(kBuild) / "torvik-parking") + " --help");
    ASSERT_EQ(help.exitCode, 0) << help.output;
    const std::string man = TestSupport::Slurp(kSource + "/packaging/torvik-parking.6");
    ASSERT_FALSE(man.empty());
    std::set<std::string> options;
    // An option counts only at the start or after white space. The second group holds it without
    // that leading space.
    const std::regex option("(^|\\s)(--[a-z][a-z-]*)");
    for (std::sregex_iterator it(help.output.begin(), help.output.end(), option), end; it != end; ++it)
        options.insert((*it)[2]);
    // If the help's layout stopped matching the pattern, the loop below would have nothing to
    // check and pass, so a least number is asked for.
    EXPECT_GE(options.size(), 10u);
    for (const std::string& o : options) {
        std::string roff;
        // The page's source writes each hyphen of an option as \-, so --frame-rate is looked up as
        // \-\-frame\-rate.
        for (char c : o) roff += c == '-' ? std::string("\\-") : std::string(1, c);
        EXPECT_NE(man.find(roff), std::string::npos) << o << " is not in packaging/torvik-parking.6";
    }
}

}  // namespace
