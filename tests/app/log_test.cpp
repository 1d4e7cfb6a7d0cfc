#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/app/log.h"

namespace {

using Platform::Log;

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
    }
    void TearDown() override {
        Log::Clear();
        Log::SetEcho(true);
    }
};

// A session that logs for hours keeps only the latest lines in memory: the
// captured lines stay a bounded window, the newest last, however long it runs.
TEST_F(LogTest, ALongSessionKeepsABoundedWindowOfTheLatestLines) {
    const std::size_t total = Log::CapturedLines * 3 + 17;
    for (std::size_t i = 0; i < total; ++i) Log::Info("line " + std::to_string(i));

    const auto lines = Log::Lines();
    ASSERT_EQ(lines.size(), Log::CapturedLines);
    EXPECT_EQ(lines.front().text, "line " + std::to_string(total - Log::CapturedLines));
    EXPECT_EQ(lines.back().text, "line " + std::to_string(total - 1));
    EXPECT_TRUE(Log::Contains("line " + std::to_string(total - 1)));
    EXPECT_FALSE(Log::Contains("line 0"));
    EXPECT_EQ(Log::Dropped(), total - Log::CapturedLines);

    Log::Clear();
    EXPECT_TRUE(Log::Lines().empty());
    EXPECT_EQ(Log::Dropped(), 0u);
    Log::Warning("after\nclear");
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_EQ(Log::Lines()[0].text, "after clear");
    EXPECT_EQ(Log::Lines()[0].level, Platform::LogLevel::Warning);
}

namespace fs = std::filesystem;

std::string FileText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct LogFolder {
    fs::path dir = fs::temp_directory_path() / ("torvik-log-" + std::to_string(getpid()));
    LogFolder() {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~LogFolder() {
        Log::OpenFile("");
        Log::SetFileLimit(Log::DefaultFileLimit);
        fs::remove_all(dir);
    }
};

// A session that logs for days keeps at most the current file and one old one,
// each about the limit in size, the newest lines in the current file.
TEST_F(LogTest, TheFileRotatesAtItsLimitKeepingOneOldFile) {
    LogFolder folder;
    const fs::path file = folder.dir / "game.log";
    Log::SetFileLimit(4096);
    ASSERT_TRUE(Log::OpenFile(file.string()));
    for (int i = 0; i < 2000; ++i) Log::Info("line " + std::to_string(i) + " of a long session");
    const std::string current = FileText(file), old = FileText(file.string() + ".1");
    EXPECT_LE(current.size(), 4096u);
    EXPECT_LE(old.size(), 4096u);
    EXPECT_GT(old.size(), 3000u);
    EXPECT_NE(current.find("info: line 1999 of a long session\n"), std::string::npos);
    EXPECT_EQ(old.find("line 0 "), std::string::npos);
    EXPECT_FALSE(fs::exists(file.string() + ".2"));
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(folder.dir)) files += entry.is_regular_file();
    EXPECT_EQ(files, 2u);
}

// A log file that stops taking lines (here: past the size this process may
// write) says so once, on standard error and among the lines, then goes on
// logging everywhere else; when it takes lines again, it says that too.
TEST_F(LogTest, AFailingFileIsReportedOnce) {
    LogFolder folder;
    const fs::path file = folder.dir / "game.log";
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG
    ASSERT_TRUE(Log::OpenFile(file.string()));
    rlimit small = before;
    small.rlim_cur = 2048;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    for (int i = 0; i < 200; ++i) Log::Info("line " + std::to_string(i));
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &before), 0);
    std::size_t reports = 0;
    for (const auto& line : Log::Lines()) reports += line.text.rfind("Cannot write the log file " + file.string(), 0) == 0;
    EXPECT_EQ(reports, 1u);
    EXPECT_TRUE(Log::Contains("line 199"));
    Log::Info("after");
    EXPECT_NE(FileText(file).find("info: after\n"), std::string::npos);
    EXPECT_NE(FileText(file).find("is written again"), std::string::npos);
    std::signal(SIGXFSZ, oldHandler);
}

// Only a regular file is a log: a folder is refused with the reason.
TEST_F(LogTest, AFolderIsNoLogFile) {
    LogFolder folder;
    std::string why;
    EXPECT_FALSE(Log::OpenFile(folder.dir.string(), &why));
    EXPECT_NE(why.find("folder"), std::string::npos) << why;
    EXPECT_TRUE(Log::OpenFile("/dev/null", &why)) << "the null device means no file";
}

}  // namespace
