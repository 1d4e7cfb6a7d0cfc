// The game's sound written to a file (--audio-out) and measured: the file's
// format and length follow the frame clock, and the mix of the real scenes
// never reaches full scale.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "support/run_game.h"
#include "support/wav_analysis.h"

namespace fs = std::filesystem;
using namespace TestSupport;

namespace {

const std::string kAssets = std::string(TORVIK_SOURCE_DIR) + "/assets";

std::string Temp(const std::string& name) {
    return (fs::path(TORVIK_BINARY_DIR) / ("sound-" + std::to_string(getpid()) + "-" + name)).string();
}

// Runs a script with its sound to a file and reads the file back.
Wav Record(const std::string& script, const std::string& name, GameRun* runOut = nullptr) {
    const std::string wav = Temp(name + ".wav"), prefs = Temp(name + ".db");
    fs::remove(prefs);
    GameRun run = RunGameExe({"--script", script, "--prefs", prefs, "--assets", kAssets, "--ads", "fill=0",
                              "--audio-out", wav});
    fs::remove(prefs);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    Wav w;
    std::string error;
    EXPECT_TRUE(ReadWav(wav, w, error)) << error;
    fs::remove(wav);
    if (runOut) *runOut = run;
    return w;
}

}  // namespace

TEST(AudioOut, WritesFloatStereoAtTheDeviceRatePacedByTheFrameClock) {
    const std::string script = WriteTemp("sound-wait.txt", "wait 2.5\n");
    const Wav w = Record(script, "wait");
    EXPECT_EQ(w.format, 3);
    EXPECT_EQ(w.bits, 32);
    EXPECT_EQ(w.channels, 2);
    EXPECT_EQ(w.rate, 48000);
    // The script's 2.5 s, give or take the frame that starts and the one that ends it.
    EXPECT_NEAR(w.Seconds(), 2.5, 0.05);
}

TEST(AudioOut, AFileThatCannotBeWrittenIsRefusedByName) {
    const std::string dir = Temp("no-such-dir");
    const GameRun run = RunGameExe({"--seconds", "0.1", "--audio-out", dir + "/x.wav", "--assets", kAssets});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("--audio-out"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(dir), std::string::npos) << run.err;
}

struct ClipCase {
    const char* script;  // under the source tree
};

class NeverFullScale : public ::testing::TestWithParam<ClipCase> {};

// The free drive and the career's level drives: no sample at or above full scale.
TEST_P(NeverFullScale, NoSampleReachesFullScale) {
    const std::string script = std::string(TORVIK_SOURCE_DIR) + "/" + GetParam().script;
    const Wav w = Record(script, fs::path(script).stem().string());
    ASSERT_GT(w.Seconds(), 5.0);
    EXPECT_LT(Peak(w.left), 1.0f);
    EXPECT_LT(Peak(w.right), 1.0f);
    EXPECT_GT(Peak(w.mono), 0.01f) << "the drive is heard";
}

INSTANTIATE_TEST_SUITE_P(Scripts, NeverFullScale,
                         ::testing::Values(ClipCase{"tests/driving/scripts/free_drive.txt"},
                                           ClipCase{"tests/levels/level-01-win.txt"},
                                           ClipCase{"tests/levels/level-06-win.txt"},
                                           ClipCase{"tests/levels/level-fail-touches.txt"}));

// The garage plays its theme at the saved music volume; a value out of range reads as the nearest end.
TEST(AudioOut, TheGarageThemeFollowsTheSavedMusicVolume) {
    auto level = [](const std::string& name, const std::string& seed) {
        const Wav w = Record(WriteTemp("sound-music-" + name + ".txt", seed + "wait 6\nexpect scene Garage\n"), name);
        return Measure(w.Slice(3.0, 6.0), w.rate).rmsDb;
    };
    const double normal = level("default", ""), full = level("full", "pref set MusicVolume 7\n"),
                 silent = level("none", "pref set MusicVolume 0\n");
    EXPECT_GT(normal, -40.0) << "the theme is heard";
    EXPECT_NEAR(full - normal, 20.0 * std::log10(1.0 / 0.8), 0.5);
    EXPECT_LT(silent, normal - 40.0);
}
