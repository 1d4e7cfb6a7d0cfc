#include "platform/prefs/move_aside.h"

#include <ctime>
#include <filesystem>

namespace Platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* Companions[] = {"-wal", "-shm"};

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

bool Taken(const std::string& name) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(name, ec))) return true;
    for (const char* suffix : Companions)
        if (fs::exists(fs::symlink_status(name + suffix, ec))) return true;
    return false;
}

}  // namespace

std::string MoveAside(const std::string& path, std::string& error) {
    const std::string base = path + ".damaged-" + Timestamp();
    std::string target = base;
    for (int n = 2; Taken(target); ++n) target = base + "-" + std::to_string(n);

    std::error_code ec;
    // Only a regular file is ever renamed: a device or folder under the name is not ours to move.
    if (!fs::is_regular_file(path, ec)) {
        error = "it is not a regular file";
        return "";
    }
    fs::rename(path, target, ec);
    if (ec) {
        error = ec.message();
        return "";
    }
    // Companions go with it: a stale WAL left behind would be replayed into the new store.
    for (const char* suffix : Companions) {
        if (!fs::exists(fs::symlink_status(path + suffix, ec))) continue;
        if (!fs::is_regular_file(path + suffix, ec)) {
            error = path + suffix + " stayed: it is not a regular file";
            continue;
        }
        fs::rename(path + suffix, target + suffix, ec);
        if (ec) error = path + suffix + " stayed: " + ec.message();
    }
    return target;
}

}  // namespace Platform
