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

    // Also append every line to this file (empty path: no file). Only a regular
    // file is opened; anything else is refused with why filled. Once the file
    // passes FileLimit bytes it becomes "<path>.1" (replacing the old one) and a
    // new file is begun, so the log never holds more than about twice the limit.
    // A write that fails is reported once, on standard error and in the lines.
    static bool OpenFile(const std::string& path, std::string* why = nullptr);
    static constexpr std::size_t DefaultFileLimit = 1024 * 1024;
    static void SetFileLimit(std::size_t bytes);
    // Pushes what the file has been handed to the disk (at exit, on a signal).
    static void Flush();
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
