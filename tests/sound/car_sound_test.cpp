// The car as heard in the free drive, recorded with --audio-out: the engine's
// level above 200 Hz (what a phone speaker plays) at idle and at full throttle,
// lifting off sounds different from pulling, the cars differ, and the tyres are
// louder the harder the car slides. The music is stopped so the car is heard alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "support/run_game.h"
#include "support/wav_analysis.h"

namespace fs = std::filesystem;
using namespace TestSupport;

namespace {

const std::string kAssets = std::string(TORVIK_SOURCE_DIR) + "/assets";
// The free drive's car stands in the town this long after the script starts.
constexpr double kInTown = 3.5;
const char* kToTown =
    "pref set CurrentScene City\n"
    "wait 2.5\n"
    "call Transition TorvikGame.Scenes.SceneTransition SwitchSceneQuickly 2\n"
    "wait 1\n"
    "expect scene City\n"
    // The car alone: the drive's music is stopped.
    "call Music Platform.AudioSource Stop\n";

Wav Record(const std::string& name, const std::string& body, int car = 0) {
    const std::string base = (fs::path(TORVIK_BINARY_DIR) / ("carsound-" + std::to_string(getpid()) + "-" + name)).string();
    const std::string script = WriteTemp(fs::path(base + ".txt").filename().string(),
                                         "pref set CarIndex " + std::to_string(car) + "\n" + kToTown + body);
    GameRun run = RunGameExe({"--script", script, "--prefs", ":memory:", "--assets", kAssets, "--ads", "fill=0",
                              "--audio-out", base + ".wav"});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    Wav w;
    std::string error;
    EXPECT_TRUE(ReadWav(base + ".wav", w, error)) << error;
    fs::remove(base + ".wav");
    fs::remove(script);
    return w;
}

struct Engine {
    Levels idle, full, lifted;
};

// Idle for three seconds, full throttle for six, then off the throttle.
Engine Drive(int car) {
    const Wav w = Record("engine" + std::to_string(car), "wait 3\naxis Vertical 1\nwait 6\naxis Vertical 0\nwait 2\n", car);
    Engine e;
    e.idle = Measure(w.Slice(kInTown + 1.0, kInTown + 3.0), w.rate);
    e.full = Measure(w.Slice(kInTown + 5.0, kInTown + 9.0), w.rate);
    e.lifted = Measure(w.Slice(kInTown + 9.3, kInTown + 10.3), w.rate);
    return e;
}

}  // namespace

// Bounds in dBFS above 200 Hz, as the mix is set (README, "Sound").
TEST(CarSound, EngineIsHeardAbove200HzAtIdleAndAtFullThrottle) {
    const Engine e = Drive(0);
    EXPECT_GT(e.idle.above200Db, -34.0);
    EXPECT_LT(e.idle.above200Db, -22.0);
    EXPECT_GT(e.full.above200Db, -20.0);
    EXPECT_LT(e.full.above200Db, -8.0);
    EXPECT_GT(e.full.above200Db - e.idle.above200Db, 6.0) << "pulling away is clearly louder than idling";
    // Most of the engine is where small speakers play, at idle too.
    EXPECT_GT(e.idle.shareAbove200, 0.5);
    EXPECT_GT(e.full.shareAbove200, 0.6);
    EXPECT_LT(e.idle.shareBelow100, 0.2);
    // Off the throttle at high revs: quieter and duller than pulling.
    EXPECT_LT(e.lifted.above200Db, e.full.above200Db - 4.0);
    EXPECT_LT(e.lifted.centroidHz, e.full.centroidHz);
}

TEST(CarSound, TheSportsCarIsHigherAndTheVanLower) {
    const Engine saloon = Drive(1), van = Drive(4), sports = Drive(5);
    EXPECT_GT(sports.idle.centroidHz, saloon.idle.centroidHz + 40);
    EXPECT_LT(van.idle.centroidHz, saloon.idle.centroidHz - 40);
    EXPECT_GT(sports.full.centroidHz, saloon.full.centroidHz);
    EXPECT_LT(van.full.centroidHz, saloon.full.centroidHz);
}

// The engine is silenced so the tyres are heard alone; a harder steer at the same speed slides harder.
TEST(CarSound, TheSkidIsLouderAtAHarderSlide) {
    double last = -200.0;
    for (const char* steer : {"0.7", "0.85", "1"}) {
        const Wav w = Record(std::string("skid") + steer,
                             std::string("call tag:Player Platform.AudioSource Stop\naxis Vertical 1\nwait 4\n"
                                         "axis Horizontal ") + steer + "\nwait 0.7\n");
        const Levels slide = Measure(w.Slice(kInTown + 4.0, kInTown + 4.7), w.rate);
        EXPECT_GT(slide.rmsDb, last + 2.0) << "steer " << steer;
        EXPECT_GT(slide.shareAbove200, 0.9) << "a skid is a squeal and a hiss";
        last = slide.rmsDb;
    }
}

// H (or the on-screen button, wired to the same component) holds the horn; it stops on release.
TEST(CarSound, TheHornSoundsWhileItsKeyOrButtonIsHeld) {
    const Wav w = Record("horn",
                         "call tag:Player Platform.AudioSource Stop\nwait 0.5\nkey down h\nwait 1\n"
                         "expect field tag:Player Platform.VehicleAudio horn = 1\nkey up h\nwait 0.5\n"
                         "expect field tag:Player Platform.VehicleAudio horn = 0\n"
                         "call Driver Horn Press\nwait 0.5\nexpect field Driver Horn sounding = 1\n"
                         "call Driver Horn Release\nwait 0.5\n");
    const Levels before = Measure(w.Slice(kInTown + 0.05, kInTown + 0.45), w.rate);
    const Levels held = Measure(w.Slice(kInTown + 0.6, kInTown + 1.4), w.rate);
    const Levels after = Measure(w.Slice(kInTown + 1.6, kInTown + 2.0), w.rate);
    const Levels button = Measure(w.Slice(kInTown + 2.05, kInTown + 2.45), w.rate);
    EXPECT_GT(held.rmsDb, before.rmsDb + 30.0);
    EXPECT_LT(after.rmsDb, held.rmsDb - 30.0);
    EXPECT_NEAR(button.rmsDb, held.rmsDb, 1.5);
    EXPECT_GT(held.shareAbove200, 0.95);
    EXPECT_LT(held.peakDb, -3.0);
}
