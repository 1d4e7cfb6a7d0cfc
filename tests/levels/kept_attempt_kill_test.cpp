// The kept best attempt survives a kill at any moment of saving a better one: a
// process saves better and better attempts until it is killed at a random
// moment; the store then holds the last one it finished or the one it was
// writing, whole, never neither and never a damaged one.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <random>
#include <thread>

#include "game/replay/attempt_probe.h"
#include "platform/app/log.h"
#include "platform/prefs/player_prefs.h"
#include "platform/runtime/input_log.h"

namespace fs = std::filesystem;
using Platform::PlayerPrefs;

namespace {

// Attempt n: n seconds left and a log of varied steps (about 20 kB), all told by n.
Platform::InputLog NumberedLog(std::int32_t n) {
    Platform::InputLog log;
    log.build = Platform::SimulationBuild();
    log.seed = std::uint64_t(n);
    log.prefs = {{"LevelID", "i:0"}};
    for (int k = 0; k < 1500; ++k)
        log.steps.push_back({float(std::sin(k * 0.01 + n)), float(std::cos(k * 0.02 * n)), k % 7 == 0, k > 1200, 0});
    return log;
}

Platform::AttemptOutcome NumberedOutcome(std::int32_t n) { return {true, 3, 0, float(n)}; }

// The kept attempt, checked whole; -1 when there is none or it does not hold together.
std::int32_t KeptNumber() {
    TorvikGame::Game::KeptAttempt kept;
    if (!TorvikGame::Game::LoadKeptAttempt(0, kept)) return -1;
    Platform::InputLog log;
    if (!Platform::DecodeInputLog(kept.log, log).empty()) return -1;
    const auto n = std::int32_t(log.seed);
    if (kept.stars != 3 || kept.hundredthsLeft != 100ll * n || kept.steps != log.steps.size()) return -1;
    if (log.steps != NumberedLog(n).steps) return -1;
    return n;
}

// Announces itself (0) once the store is open, then saves attempt after attempt, each better
// than the last, reporting -n as save n begins and n once it returned.
[[noreturn]] void SaveBetterAndBetter(const std::string& path, int reportFd) {
    Platform::Log::SetEcho(false);
    if (!PlayerPrefs::Open(path)) _exit(2);
    const std::int32_t from = KeptNumber();
    if (from < 0) _exit(4);
    const std::int32_t started = 0;
    if (write(reportFd, &started, sizeof started) != ssize_t(sizeof started)) _exit(3);
    for (std::int32_t n = from + 1;; ++n) {
        const Platform::InputLog log = NumberedLog(n);
        const std::int32_t begins = -n;
        if (write(reportFd, &begins, sizeof begins) != ssize_t(sizeof begins)) _exit(3);
        TorvikGame::Game::KeepAttemptIfBest(0, log, NumberedOutcome(n));
        if (write(reportFd, &n, sizeof n) != ssize_t(sizeof n)) _exit(3);
    }
}

TEST(KeptAttemptKill, AKillWhileSavingLeavesTheOldBestOrTheNewOne) {
    const fs::path dir = fs::temp_directory_path() / ("torvik-kept-kill-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = (dir / "prefs.db").string();
    Platform::Log::SetEcho(false);
    ASSERT_TRUE(PlayerPrefs::Open(path));
    TorvikGame::Game::KeepAttemptIfBest(0, NumberedLog(1), NumberedOutcome(1));
    ASSERT_EQ(KeptNumber(), 1);
    PlayerPrefs::Close();

    constexpr int Trials = 60;
    std::mt19937 random(20261230);
    std::int32_t acknowledged = 1;
    int lost = 0, damaged = 0, behind = 0, midSave = 0, childFailures = 0;
    for (int trial = 0; trial < Trials; ++trial) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            SaveBetterAndBetter(path, fds[1]);
        }
        close(fds[1]);
        std::int32_t n = 0;
        ASSERT_EQ(read(fds[0], &n, sizeof n), ssize_t(sizeof n)) << "trial " << trial << ": the child did not start";
        // One whole save first, however slow the build (a sanitized one saves many times slower):
        // then the kill lands at a random moment of the saves that follow.
        do {
            ASSERT_EQ(read(fds[0], &n, sizeof n), ssize_t(sizeof n)) << "trial " << trial << ": the child stopped";
        } while (n < 0);
        acknowledged = n;
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(random)));
        kill(child, SIGKILL);
        bool inSave = false;
        while (read(fds[0], &n, sizeof n) == ssize_t(sizeof n)) {
            inSave = n < 0;
            if (n > 0) acknowledged = n;
        }
        midSave += inSave;
        close(fds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (!(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) ++childFailures;

        ASSERT_TRUE(PlayerPrefs::Open(path)) << "trial " << trial;
        const std::int32_t kept = KeptNumber();
        PlayerPrefs::Close();
        // The last save it reported, or the one it was in when the kill landed.
        if (kept == -1) {
            ++damaged;
            ADD_FAILURE() << "trial " << trial << ": no whole kept attempt after the kill";
        } else if (kept < acknowledged) {
            ++behind;
            ADD_FAILURE() << "trial " << trial << ": kept " << kept << ", but " << acknowledged << " was saved";
        } else if (kept > acknowledged + 1) {
            ++lost;
            ADD_FAILURE() << "trial " << trial << ": kept " << kept << ", never saved";
        } else {
            acknowledged = kept;  // the kill may have landed after a save, before its report
        }
    }
    EXPECT_EQ(damaged + behind + lost, 0);
    EXPECT_EQ(childFailures, 0);
    // The children really saved, again and again, and most kills landed inside a save.
    EXPECT_GT(acknowledged, Trials);
    EXPECT_GE(midSave, Trials / 3);
    RecordProperty("saves", acknowledged);
    RecordProperty("killed_inside_a_save", midSave);
    fs::remove_all(dir);
    Platform::Log::SetEcho(true);
}

}  // namespace
