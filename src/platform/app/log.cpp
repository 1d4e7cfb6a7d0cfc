#include "platform/app/log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <mutex>

namespace Platform {
namespace {

// A ring of the latest lines: once full, each new line takes the oldest one's slot.
struct LogState {
    std::mutex mutex;
    std::vector<LogLine> lines;
    std::size_t next = 0;  // slot of the next line once the ring is full
    std::size_t dropped = 0;
    std::ofstream file;
    bool echo = true;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    // One message is one line: a stray newline would split it.
    std::string line(text);
    std::replace(line.begin(), line.end(), '\n', ' ');
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.echo) std::fprintf(stderr, "%s: %s\n", Prefix(level), line.c_str());
    if (s.file.is_open()) s.file << Prefix(level) << ": " << line << '\n' << std::flush;
    if (s.lines.size() < Log::CapturedLines) {
        s.lines.push_back({level, std::move(line)});
        return;
    }
    s.lines[s.next] = {level, std::move(line)};
    s.next = (s.next + 1) % Log::CapturedLines;
    ++s.dropped;
}

void Log::OpenFile(const std::string& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file.is_open()) s.file.close();
    if (!path.empty()) s.file.open(path, std::ios::app);
}

void Log::SetEcho(bool echo) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

std::vector<LogLine> Log::Lines() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::vector<LogLine> ordered;
    ordered.reserve(s.lines.size());
    ordered.insert(ordered.end(), s.lines.begin() + static_cast<std::ptrdiff_t>(s.next), s.lines.end());
    ordered.insert(ordered.end(), s.lines.begin(), s.lines.begin() + static_cast<std::ptrdiff_t>(s.next));
    return ordered;
}

std::size_t Log::Dropped() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.dropped;
}

bool Log::Contains(std::string_view text) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return std::any_of(s.lines.begin(), s.lines.end(), [&](const LogLine& l) { return l.text == text; });
}

void Log::Clear() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.lines.clear();
    s.lines.shrink_to_fit();
    s.next = 0;
    s.dropped = 0;
}

}  // namespace Platform
