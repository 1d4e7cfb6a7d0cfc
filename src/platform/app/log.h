#pragma once
// The game's log: one line per message, information or warning level, to
// standard error and to a log file. Tests and scripts read the captured lines,
// a window of the latest ones, so a long session's memory stays flat.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Also append every line to this file (empty path: no file).
    static void OpenFile(const std::string& path);
    // Echo to standard error (on by default).
    static void SetEcho(bool echo);

    // How many of the latest lines stay captured.
    static constexpr std::size_t CapturedLines = 4096;

    // Captured lines since the last Clear, oldest first (kept for scripted checks
    // and tests): at most CapturedLines, the older ones dropped.
    static std::vector<LogLine> Lines();
    static bool Contains(std::string_view text);
    // Lines dropped from the window since the last Clear.
    static std::size_t Dropped();
    static void Clear();
};

}  // namespace Platform
