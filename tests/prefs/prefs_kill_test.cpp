#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <random>
#include <thread>

#include "prefs_test_support.h"

namespace PrefsTest {
namespace {

using Platform::PlayerPrefs;

using PrefsKillTest = PrefsFixture;

// The child writes as fast as it can and reports each write only after SetInt
// returned; whatever it reported must be on disk, however the process ends.
[[noreturn]] void WriteBurst(const std::string& path, int reportFd) {
    Platform::Log::SetEcho(false);
    if (!PlayerPrefs::Open(path)) _exit(2);
    for (std::int32_t i = 0;; ++i) {
        PlayerPrefs::SetInt("burst" + std::to_string(i), i);
        PlayerPrefs::SetInt("latest", i);
        if (write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(3);
    }
}

TEST_F(PrefsKillTest, EveryReportedWriteSurvivesSigkill) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        WriteBurst(path, fds[1]);
    }
    close(fds[1]);

    std::int32_t last = -1;
    auto readReport = [&] {
        std::int32_t index = 0;
        if (read(fds[0], &index, sizeof index) != static_cast<ssize_t>(sizeof index)) return false;
        EXPECT_EQ(index, last + 1);
        last = index;
        return true;
    };
    while (last < 1500 && readReport()) {
    }
    ASSERT_EQ(kill(child, SIGKILL), 0);
    while (readReport()) {  // reports already in the pipe when the kill landed
    }
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended with status " << status;
    ASSERT_GE(last, 1500);

    ASSERT_TRUE(PlayerPrefs::Open(path));
    int missing = 0;
    for (std::int32_t i = 0; i <= last; ++i) missing += PlayerPrefs::GetInt("burst" + std::to_string(i), -1) != i;
    EXPECT_EQ(missing, 0) << "of " << last + 1 << " reported writes";
    EXPECT_GE(PlayerPrefs::GetInt("latest", -1), last);
    EXPECT_TRUE(Platform::Log::Lines().empty());
}

// A child that announces itself, opens the store (creating it when absent) and
// then reports each write after SetInt returned, until it is killed.
[[noreturn]] void OpenAndWrite(const std::string& path, int trial, int reportFd) {
    Platform::Log::SetEcho(false);
    const std::int32_t started = -1;
    if (write(reportFd, &started, sizeof started) != static_cast<ssize_t>(sizeof started)) _exit(3);
    if (!PlayerPrefs::Open(path) || PlayerPrefs::Path() != path || PlayerPrefs::IsReadOnly()) _exit(2);
    for (std::int32_t i = 0;; ++i) {
        PlayerPrefs::SetInt("t" + std::to_string(trial) + "-" + std::to_string(i), i);
        if (write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(3);
    }
}

// Kills at random moments, about a third of them while the store is still
// being created. Every acknowledged write must be there afterwards and the
// store must open for writing every time.
TEST_F(PrefsKillTest, RandomKillsIncludingDuringCreationLoseNothingAndNeverDisableSaving) {
    constexpr int Trials = 240;
    std::mt19937 random(20261230);
    std::map<std::string, int> acknowledged;
    int lost = 0, unopenable = 0, childFailures = 0, beforeFirstWrite = 0;
    for (int trial = 0; trial < Trials; ++trial) {
        if (trial % 3 == 0) {  // start again from no store at all
            for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(path + suffix);
            acknowledged.clear();
        }
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            OpenAndWrite(path, trial, fds[1]);
        }
        close(fds[1]);
        std::int32_t index = 0;
        ASSERT_EQ(read(fds[0], &index, sizeof index), static_cast<ssize_t>(sizeof index));
        // Creating a store takes about a millisecond: most early kills land in it.
        const int delayUs = trial % 2 ? std::uniform_int_distribution<int>(0, 1500)(random)
                                      : std::uniform_int_distribution<int>(0, 6000)(random);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
        kill(child, SIGKILL);
        int acks = 0;
        for (; read(fds[0], &index, sizeof index) == static_cast<ssize_t>(sizeof index); ++acks)
            acknowledged["t" + std::to_string(trial) + "-" + std::to_string(index)] = index;
        beforeFirstWrite += acks == 0;
        close(fds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (!(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) ++childFailures;

        Platform::Log::Clear();
        if (!PlayerPrefs::Open(path) || PlayerPrefs::Path() != path || PlayerPrefs::IsReadOnly() ||
            !Platform::Log::Lines().empty()) {
            ++unopenable;
            ADD_FAILURE() << "trial " << trial << " (killed after " << delayUs << " us): the store did not reopen"
                          << (Platform::Log::Lines().empty() ? "" : ": " + Platform::Log::Lines().front().text);
        }
        for (const auto& [key, value] : acknowledged) lost += PlayerPrefs::GetInt(key, -1) != value;
        PlayerPrefs::Close();
    }
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(unopenable, 0);
    EXPECT_EQ(childFailures, 0);
    // The kills really did land while the store was opening or being created.
    EXPECT_GE(beforeFirstWrite, Trials / 10);
    RecordProperty("killed_before_first_write", beforeFirstWrite);
}

}  // namespace
}  // namespace PrefsTest
