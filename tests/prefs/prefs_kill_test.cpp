#include <signal.h>
#include <sys/wait.h>

#include <cstdint>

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

}  // namespace
}  // namespace PrefsTest
