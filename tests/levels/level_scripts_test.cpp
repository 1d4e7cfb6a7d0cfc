// Every career level is proven winnable by a committed script that drives only
// with input, run with the garage's first car and with its largest; the fail
// scripts fail a level by touches and by the clock and read the reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include <unistd.h>

#include "support/career_levels.h"
#include "support/run_game.h"
#include "support/skip_or_fail.h"
#include "support/sweeps.h"

namespace fs = std::filesystem;
using TestSupport::RunGameExe;
using TestSupport::Slurp;

namespace {

const fs::path kScripts = fs::path(TORVIK_SOURCE_DIR) / "tests" / "levels";
const std::string kAssets = std::string(TORVIK_SOURCE_DIR) + "/assets";
using TestSupport::kFirstCar;
using TestSupport::kLargestCar;

// A copy of the script with the car chosen before it starts (scripts seed nothing but what they say).
std::string WithCar(const fs::path& script, int car) {
    const fs::path out = fs::path(TORVIK_BINARY_DIR) / ("car" + std::to_string(car) + "-" + std::to_string(getpid()) + "-" +
                                                        script.filename().string());
    std::ofstream(out) << "pref set CarIndex " << car << "\n" << Slurp(script.string());
    return out.string();
}

TestSupport::GameRun Play(const fs::path& script, int car, int frameRate = 60) {
    const std::string prefs = fs::path(TORVIK_BINARY_DIR) / ("level-prefs-" + std::to_string(getpid()) + ".db");
    fs::remove(prefs);
    auto run = RunGameExe({"--script", WithCar(script, car), "--prefs", prefs, "--assets", kAssets, "--ads", "fill=0",
                           "--frame-rate", std::to_string(frameRate)});
    fs::remove(prefs);
    return run;
}

// After "expect scene City" a win script only drives: no calls, sends or prefs.
void CheckDrivesOnlyWithInput(const fs::path& script) {
    std::ifstream in(script);
    std::string line;
    bool inCity = false;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        if (line.rfind("expect scene City", 0) == 0) inCity = true;
        if (!inCity) {
            EXPECT_EQ(line.find("Completed"), std::string::npos) << script << ":" << n << ": no progress is seeded";
            EXPECT_EQ(line.find("Star"), std::string::npos) << script << ":" << n << ": no progress is seeded";
            continue;
        }
        for (const char* verb : {"call ", "send ", "pref "})
            EXPECT_NE(line.rfind(verb, 0), 0u) << script << ":" << n << ": drives with input only";
    }
    EXPECT_TRUE(inCity) << script;
}

class LevelWin : public ::testing::TestWithParam<int> {};

}  // namespace

// A drive is its input: it wins at every frame rate a screen may have.
TEST_P(LevelWin, ThreeStarsWithTheFirstAndTheLargestCarAtEveryFrameRate) {
    char name[32], largest[40];
    std::snprintf(name, sizeof name, "level-%02d-win.txt", GetParam());
    std::snprintf(largest, sizeof largest, "level-%02d-win-largest.txt", GetParam());
    const fs::path script = kScripts / name;
    ASSERT_TRUE(fs::exists(script)) << script;
    // A level whose one drive does not suit both cars has a second drive for the largest car.
    const fs::path forLargest = fs::exists(kScripts / largest) ? kScripts / largest : script;
    const std::vector<int> rates = TestSupport::Sweep({30, 50, 60, 90, 144});
    for (int car : {kFirstCar, kLargestCar}) {
        const fs::path s = car == kLargestCar ? forLargest : script;
        CheckDrivesOnlyWithInput(s);
        for (int rate : rates) {
            // Under a narrow sweep each car takes one end: the first car the slowest rate, the largest the fastest.
            if (TestSupport::NarrowSweeps() && rate != (car == kFirstCar ? rates.front() : rates.back())) continue;
            auto run = Play(s, car, rate);
            EXPECT_EQ(run.exitCode, 0) << s.filename() << " with car " << car << " at " << rate << " Hz\n"
                                       << run.err.substr(run.err.size() > 2000 ? run.err.size() - 2000 : 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Career, LevelWin, ::testing::Range(1, TestSupport::CareerLevelCount(kAssets) + 1),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

TEST(LevelFail, ByTheClockAndByTouchesTheWindowSaysWhy) {
    for (const char* name : {"level-fail-clock.txt", "level-fail-touches.txt"}) {
        auto run = Play(kScripts / name, kFirstCar);
        EXPECT_EQ(run.exitCode, 0) << name << "\n" << run.err.substr(run.err.size() > 2000 ? run.err.size() - 2000 : 0);
    }
}
