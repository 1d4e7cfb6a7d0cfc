/*
 * Passes each message through Write, which under one mutex echoes it to standard error, appends it
 * to the log file and captures it in a ring in memory. ToFile opens and rotates the file and
 * reports its failures, while Lines, Contains and Dropped look only at the ring. The helpers that
 * take a LogState do not lock, so their caller must already hold its mutex.
 */
#include "platform/app/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "platform/app/output_file.h"

namespace Platform {
namespace {

// A ring of the latest lines: once full, each new line takes the oldest one's slot.
struct LogState {
    std::mutex mutex;
    std::vector<LogLine> lines;
    std::size_t next = 0;  // slot of the next line once the ring is full
    std::size_t dropped = 0;
    // While this is -1 and path is set, ToFile tries to open the file again at each line.
    int fd = -1;
    std::string path;
    std::size_t size = 0;  // bytes in the current file
    std::size_t limit = Log::DefaultFileLimit;
    bool failing = false;  // the last write failed and was reported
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

void Capture(LogState& s, LogLevel level, std::string line) {
    if (s.lines.size() < Log::CapturedLines) {
        s.lines.push_back({level, std::move(line)});
        return;
    }
    s.lines[s.next] = {level, std::move(line)};
    s.next = (s.next + 1) % Log::CapturedLines;
    ++s.dropped;
}

void CloseFile(LogState& s) {
    if (s.fd >= 0) close(s.fd);
    s.fd = -1;
}

// The current file becomes "<path>.1" and a fresh one is begun.
void Rotate(LogState& s) {
    CloseFile(s);
    const std::string old = s.path + ".1";
    // The rename is skipped when a folder or device already has the ".1" name, so that is left
    // alone.
    if (OutputPathProblem(old).empty()) std::rename(s.path.c_str(), old.c_str());
    std::string why;
    // The reason is not used here: if fd stays -1, ToFile tries the open once more and reports the
    // failure itself.
    s.fd = OpenForAppend(s.path, why);
    s.size = 0;
}

// One write may take only part of the text, so the loop goes on from done until every byte is out.
// An interrupted call is repeated.
bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void ToFile(LogState& s, const std::string& text) {
    if (s.path.empty()) return;
    // Checked before writing, so the line that would cross the limit goes into the new file: with
    // a limit of 100 and 90 bytes written, a 20-byte line rotates first. An empty file is not
    // rotated, even for a line longer than the limit.
    if (s.fd >= 0 && s.size > 0 && s.size + text.size() > s.limit) Rotate(s);
    if (s.fd < 0) {
        std::string why;
        s.fd = OpenForAppend(s.path, why);
    }
    // Cleared after the open, so that a failed open gives the fixed text below and only a failed
    // write gives a system error.
    errno = 0;
    if (s.fd >= 0 && WriteAll(s.fd, text)) {
        s.size += text.size();
        if (s.failing) {
            s.failing = false;
            const std::string back = "info: The log file " + s.path + " is written again\n";
            if (WriteAll(s.fd, back)) s.size += back.size();
            // Cuts the 6 characters of "info: " and the closing newline, since the ring holds the
            // level apart from the text.
            Capture(s, LogLevel::Info, back.substr(6, back.size() - 7));
        }
        return;
    }
    if (s.failing) return;
    // Reported once per failing spell, never through the file itself.
    s.failing = true;
    const std::string why = errno ? std::strerror(errno) : "it cannot be opened";
    const std::string line = "Cannot write the log file " + s.path + " (" + why + "); logging to standard error only";
    // Printed even with the echo off. Calling Log::Warning here would lock the mutex a second time
    // and deadlock.
    std::fprintf(stderr, "warning: %s\n", line.c_str());
    Capture(s, LogLevel::Warning, line);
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
    ToFile(s, std::string(Prefix(level)) + ": " + line + '\n');
    // The text is moved away here, so the echo and the file have to come first.
    Capture(s, level, std::move(line));
}

// The former file is closed whatever follows. On failure path stays empty, so later lines go to no
// file and ToFile does not retry.
bool Log::OpenFile(const std::string& path, std::string* why) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    CloseFile(s);
    s.path.clear();
    s.size = 0;
    s.failing = false;
    // The null device is how a caller says "no file"; every other non-regular file is refused.
    if (path.empty() || path == "/dev/null") return true;
    std::string problem;
    s.fd = OpenForAppend(path, problem);
    if (s.fd < 0) {
        if (why) *why = problem;
        return false;
    }
    struct stat st{};
    // What an existing file already holds counts towards the limit.
    if (fstat(s.fd, &st) == 0) s.size = static_cast<std::size_t>(st.st_size);
    s.path = path;
    return true;
}

void Log::SetFileLimit(std::size_t bytes) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.limit = bytes;
}

void Log::Flush() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.fd >= 0) fdatasync(s.fd);
    std::fflush(stderr);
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

// Looks for a captured line equal to text, not one that merely includes it. The level prefix is
// not part of the compared text.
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
    // Has to go back to 0 with the lines, because Lines uses it as an offset into them.
    s.next = 0;
    s.dropped = 0;
}

}  // namespace Platform
