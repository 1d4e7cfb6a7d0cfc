// A recorded career attempt replays to the bit: every committed level drive is
// recorded with --record, played back with --replay, and both runs report the
// same outcome, the same car pose to the last bit and the same attempt hash. A
// log altered in one byte, or from another build, is refused with its reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include <unistd.h>

#include "platform/runtime/input_log.h"
#include "support/run_game.h"

namespace fs = std::filesystem;
using TestSupport::RunGameExe;

namespace {

const fs::path kScripts = fs::path(TORVIK_SOURCE_DIR) / "tests" / "levels";
const std::string kAssets = std::string(TORVIK_SOURCE_DIR) + "/assets";

fs::path Scratch(const std::string& name) {
    return fs::path(TORVIK_BINARY_DIR) / ("replay-" + std::to_string(getpid()) + "-" + name);
}

// The lines a run prints about its attempt.
std::string AttemptLines(const std::string& out) {
    std::string lines;
    std::smatch m;
    std::string rest = out;
    static const std::regex re("(attempt[^\\n]*)\\n");
    while (std::regex_search(rest, m, re)) {
        lines += m[1].str() + "\n";
        rest = m.suffix();
    }
    return lines;
}

TestSupport::GameRun Record(const fs::path& script, const fs::path& log) {
    const fs::path prefs = Scratch(script.stem().string() + ".db");
    fs::remove(prefs);
    auto run = RunGameExe({"--script", script.string(), "--prefs", prefs.string(), "--assets", kAssets, "--ads",
                           "fill=0", "--record", log.string()});
    fs::remove(prefs);
    return run;
}

TestSupport::GameRun Replay(const fs::path& log) {
    return RunGameExe({"--replay", log.string(), "--assets", kAssets, "--ads", "fill=0"});
}

std::vector<std::uint8_t> Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& p, const std::vector<std::uint8_t>& b) {
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), long(b.size()));
}

class ReplayDrive : public ::testing::TestWithParam<std::string> {};

TEST_P(ReplayDrive, ReplaysToTheSameOutcomePoseAndHash) {
    const fs::path script = kScripts / GetParam();
    const fs::path log = Scratch(GetParam() + ".log");
    const auto rec = Record(script, log);
    ASSERT_EQ(rec.exitCode, 0) << rec.err;
    const std::string recorded = AttemptLines(rec.out);
    ASSERT_NE(recorded.find("attempt hash: "), std::string::npos) << rec.out;
    ASSERT_NE(recorded.find("attempt car pose: "), std::string::npos) << rec.out;
    const auto rep = Replay(log);
    EXPECT_EQ(rep.exitCode, 0) << rep.err;
    // Stars, touches, time left, steps, the car's pose in hex floats and the hash: all alike.
    EXPECT_EQ(AttemptLines(rep.out), recorded);
    // A held pedal is one entry: a drive of a thousand steps keeps to a few kilobytes.
    EXPECT_LT(fs::file_size(log), 8000u);
    fs::remove(log);
}

INSTANTIATE_TEST_SUITE_P(Career, ReplayDrive,
                         ::testing::Values("level-01-win.txt", "level-02-win.txt", "level-03-win.txt", "level-04-win.txt",
                                           "level-05-win.txt", "level-06-win.txt", "level-07-win.txt", "level-08-win.txt",
                                           "level-09-win.txt", "level-10-win.txt", "level-fail-clock.txt",
                                           "level-fail-touches.txt"),
                         [](const auto& info) {
                             std::string n = info.param.substr(0, info.param.size() - 4);
                             for (char& c : n)
                                 if (c == '-') c = '_';
                             return n;
                         });

// The car's pose and the hash, without the step count (a frame boundary may end the attempt a step apart).
std::string PoseAndHash(const std::string& out) {
    std::string lines;
    for (const char* what : {"attempt car pose: ", "attempt hash: "}) {
        const auto at = out.find(what);
        if (at != std::string::npos) lines += out.substr(at, out.find('\n', at) - at) + "\n";
    }
    return lines;
}

// A replay keeps the log's frame rate whatever --frame-rate asks, and pictures taken along
// the way change nothing simulated: it ends at the same bodies and outcome.
TEST(ReplayLog, FramePacingAndPicturesDoNotChangeTheAttempt) {
    const fs::path log = Scratch("pacing.log");
    const auto rec = Record(kScripts / "level-08-win.txt", log);
    ASSERT_EQ(rec.exitCode, 0) << rec.err;
    const std::string recorded = PoseAndHash(rec.out);
    ASSERT_NE(recorded.find("attempt hash: "), std::string::npos) << rec.out;
    const std::string picture = Scratch("pacing.png").string();
    const std::vector<std::vector<std::string>> variants = {
        {"--frame-rate", "24"},
        {"--frame-rate", "144"},
        {"--screenshot", picture, "--at", "12", "--size", "320x240"},
    };
    for (const auto& extra : variants) {
        std::vector<std::string> args{"--replay", log.string(), "--assets", kAssets, "--ads", "fill=0"};
        args.insert(args.end(), extra.begin(), extra.end());
        const auto run = RunGameExe(args);
        EXPECT_EQ(run.exitCode, 0) << extra[0] << " " << extra[1] << ": " << run.err;
        EXPECT_EQ(PoseAndHash(run.out), recorded) << extra[0] << " " << extra[1];
        if (extra[0] == "--frame-rate") {
            EXPECT_NE(run.err.find("plays at the log's 60 frames a second"), std::string::npos) << run.err;
        }
    }
    EXPECT_TRUE(fs::exists(picture)) << "the replay took no picture";
    fs::remove(picture);
    fs::remove(log);
}

TEST(ReplayLog, ADamagedOrForeignLogIsRefusedWithItsReason) {
    const fs::path log = Scratch("refuse.log");
    ASSERT_EQ(Record(kScripts / "level-01-win.txt", log).exitCode, 0);
    const std::vector<std::uint8_t> good = Bytes(log);
    ASSERT_GT(good.size(), 40u);

    // One byte altered anywhere, in the header, the steps or the checksum.
    for (std::size_t at : {std::size_t(3), std::size_t(20), good.size() / 2, good.size() - 12, good.size() - 1}) {
        std::vector<std::uint8_t> bad = good;
        bad[at] ^= 0x10;
        const fs::path p = Scratch("damaged.log");
        Write(p, bad);
        const auto run = Replay(p);
        EXPECT_EQ(run.exitCode, 1) << "byte " << at;
        EXPECT_TRUE(run.err.find("not an input log") != std::string::npos ||
                    run.err.find("damaged") != std::string::npos)
            << "byte " << at << ": " << run.err;
        EXPECT_EQ(run.out.find("attempt hash"), std::string::npos);
        fs::remove(p);
    }

    // The same log, but made by another build: decoded, re-labelled, re-encoded with a sound checksum.
    Platform::InputLog decoded;
    ASSERT_EQ(Platform::DecodeInputLog(good, decoded), "");
    decoded.build = "another build";
    const fs::path foreign = Scratch("foreign.log");
    Write(foreign, Platform::EncodeInputLog(decoded));
    const auto run = Replay(foreign);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("recorded by another build of the game"), std::string::npos) << run.err;

    const auto missing = Replay(Scratch("none.log"));
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("cannot read the input log"), std::string::npos) << missing.err;
    fs::remove(log);
    fs::remove(foreign);
}

TEST(ReplayLog, EncodingRoundTripsAndRunsAreCoded) {
    Platform::InputLog log;
    log.build = Platform::SimulationBuild();
    log.seed = 7;
    log.frameRate = 60;
    log.prefs = {{"LevelID", "i:3"}, {"Paint", "f:0.25"}};
    for (int i = 0; i < 1000; ++i) log.steps.push_back({i < 500 ? 1.0f : -0.5f, 0.0f, i > 900, i > 700, 0});
    const auto bytes = Platform::EncodeInputLog(log);
    EXPECT_LT(bytes.size(), 200u);  // four runs
    Platform::InputLog back;
    ASSERT_EQ(Platform::DecodeInputLog(bytes, back), "");
    EXPECT_EQ(back.steps, log.steps);
    EXPECT_EQ(back.prefs, log.prefs);
    EXPECT_EQ(back.seed, 7u);
}

}  // namespace

#include "game/replay/attempt_probe.h"
#include "platform/prefs/player_prefs.h"

namespace {

TEST(KeptAttempt, AWinIsKeptInTheStoreAndItsLogReplays) {
    const fs::path prefs = Scratch("kept.db");
    fs::remove(prefs);
    const fs::path log = Scratch("kept-recorded.log");
    auto rec = RunGameExe({"--script", (kScripts / "level-01-win.txt").string(), "--prefs", prefs.string(), "--assets",
                           kAssets, "--ads", "fill=0", "--record", log.string()});
    ASSERT_EQ(rec.exitCode, 0) << rec.err;
    ASSERT_TRUE(Platform::PlayerPrefs::Open(prefs.string()));
    TorvikGame::Game::KeptAttempt kept;
    ASSERT_TRUE(TorvikGame::Game::LoadKeptAttempt(0, kept));
    Platform::PlayerPrefs::Close();
    EXPECT_EQ(kept.stars, 3);
    // The kept log is the recorded one, byte for byte.
    EXPECT_EQ(kept.log, Bytes(log));
    fs::remove(prefs);
    fs::remove(log);
}

TEST(KeptAttempt, MoreStarsThenMoreTimeLeftThenShorter) {
    using TorvikGame::Game::Better;
    using TorvikGame::Game::KeptAttempt;
    struct Case {
        KeptAttempt a, b;
        bool better;
    } cases[] = {
        {{3, 100, 900, {}}, {2, 5000, 100, {}}, true},
        {{2, 5000, 100, {}}, {3, 100, 900, {}}, false},
        {{3, 4000, 900, {}}, {3, 3000, 100, {}}, true},
        {{3, 4000, 800, {}}, {3, 4000, 900, {}}, true},
        {{3, 4000, 900, {}}, {3, 4000, 900, {}}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(Better(c.a, c.b), c.better) << c.a.stars << " " << c.a.hundredthsLeft;
}

}  // namespace
