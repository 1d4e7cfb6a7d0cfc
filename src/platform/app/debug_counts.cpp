/*
 * Keeps a map from names to reader functions behind one mutex. A count is not stored: Read looks
 * up the reader and calls it, so the value is as fresh as the call.
 */
#include "platform/app/debug_counts.h"

#include <map>
#include <mutex>

namespace Platform {
namespace {

struct Counts {
    std::mutex mutex;
    std::map<std::string, DebugCounts::Reader, std::less<>> readers;
};

Counts& State() {
    static Counts& c = *new Counts;  // read by whatever runs last at exit
    return c;
}

// "Hub.Channel" of "Name.Space.Hub.Channel".
std::string_view LastTwo(std::string_view name) {
    const auto last = name.rfind('.');
    // A dot at position 0 must stop here, because last - 1 would wrap around and search the whole
    // name again.
    if (last == std::string_view::npos || last == 0) return name;
    const auto before = name.rfind('.', last - 1);
    return before == std::string_view::npos ? name : name.substr(before + 1);
}

}  // namespace

void DebugCounts::Add(const std::string& name, Reader read) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.readers[name] = std::move(read);
}

std::optional<std::size_t> DebugCounts::Read(std::string_view name) {
    Reader read;
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        auto it = s.readers.find(name);
        // The full name wins; the shortened one is tried only when that is missing.
        if (it == s.readers.end()) it = s.readers.find(LastTwo(name));
        if (it == s.readers.end()) return std::nullopt;
        // The reader is copied out and called after the lock is released, so it may itself use
        // DebugCounts without a deadlock.
        read = it->second;
    }
    return read();
}

std::vector<std::string> DebugCounts::Names() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::vector<std::string> names;
    for (const auto& [name, read] : s.readers) names.push_back(name);
    return names;
}

}  // namespace Platform
