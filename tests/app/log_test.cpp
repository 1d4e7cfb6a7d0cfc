#include <gtest/gtest.h>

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

}  // namespace
