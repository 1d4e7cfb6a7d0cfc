#include "platform/prefs/player_prefs.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <pwd.h>
#include <set>
#include <unistd.h>

#include "platform/app/log.h"
#include "platform/prefs/move_aside.h"
#include "platform/prefs/prefs_database.h"

namespace Platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* MemoryPath = ":memory:";

// The contract is main thread only; the lock costs a few nanoseconds and keeps a
// stray call from another thread from tearing the map or the connection.
struct Store {
    std::mutex mutex;
    PrefMap values;
    PrefsDatabase db;
    std::string path;
    bool open = false;
    bool readOnly = false;
    bool warnedClosed = false;
    // Keys whose last write failed: retried after the next write that succeeds.
    std::set<std::string, std::less<>> unsaved;
    // An open transaction: each key written in it, with its value before (none: it was absent).
    bool inTransaction = false;
    std::vector<std::pair<std::string, std::optional<PrefValue>>> pending;
};

Store& TheStore() {
    static Store store;
    return store;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

void UseMemory(Store& s) {
    s.db.Close();
    s.path = MemoryPath;
    s.open = true;
}

void RetryUnsaved(Store& s) {
    for (auto it = s.unsaved.begin(); it != s.unsaved.end();) {
        const auto found = s.values.find(*it);
        std::string error;
        if (found == s.values.end() || s.db.Write(*it, found->second, error)) {
            it = s.unsaved.erase(it);
        } else {
            return;
        }
    }
}

void Save(Store& s, std::string_view key, const PrefValue& value) {
    if (s.readOnly || !s.db.IsOpen()) return;
    std::string error;
    if (s.db.Write(key, value, error)) {
        if (!s.unsaved.empty()) {
            if (const auto it = s.unsaved.find(key); it != s.unsaved.end()) s.unsaved.erase(it);
            RetryUnsaved(s);
        }
        return;
    }
    // One line per failing spell, not per write: a full disk would flood the log.
    if (s.unsaved.empty())
        Log::Warning("Could not save preference " + Quoted(key) + " to " + s.path + " (" + error +
                     "); keeping it in memory and retrying on the next write");
    s.unsaved.emplace(key);
}

void Set(std::string_view key, PrefValue value) {
    auto& s = TheStore();
    std::lock_guard lock(s.mutex);
    if (!s.open && !s.warnedClosed) {
        Log::Warning("Preference " + Quoted(key) + " set while no preference store is open: kept in memory only");
        s.warnedClosed = true;
    }
    if (s.inTransaction) {
        const bool seen = std::any_of(s.pending.begin(), s.pending.end(), [&](auto& p) { return p.first == key; });
        if (!seen) {
            const auto old = s.values.find(key);
            s.pending.emplace_back(std::string(key), old == s.values.end() ? std::nullopt
                                                                           : std::optional<PrefValue>(old->second));
        }
    } else {
        Save(s, key, value);
    }
    if (auto it = s.values.find(key); it != s.values.end()) {
        it->second = std::move(value);
    } else {
        s.values.emplace(std::string(key), std::move(value));
    }
}

const PrefValue* Find(const Store& s, std::string_view key, PrefType type) {
    const auto it = s.values.find(key);
    return it != s.values.end() && it->second.type == type ? &it->second : nullptr;
}

void RestorePending(Store& s) {
    for (auto it = s.pending.rbegin(); it != s.pending.rend(); ++it) {
        if (it->second) s.values[it->first] = *it->second;
        else if (auto found = s.values.find(it->first); found != s.values.end()) s.values.erase(found);
    }
    s.pending.clear();
    s.inTransaction = false;
}

void CloseLocked(Store& s) {
    if (s.inTransaction) RestorePending(s);
    if (!s.unsaved.empty()) {
        RetryUnsaved(s);
        if (!s.unsaved.empty())
            Log::Warning(std::to_string(s.unsaved.size()) + " preferences could not be saved to " + s.path);
    }
    s.db.Close();
    s.values.clear();
    s.unsaved.clear();
    s.path.clear();
    s.open = false;
    s.readOnly = false;
    s.warnedClosed = false;
}

std::string HomeDirectory() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return ".";
}

}  // namespace

void PlayerPrefs::BeginTransaction() {
    auto& s = TheStore();
    std::lock_guard lock(s.mutex);
    if (s.inTransaction) {
        Log::Warning("A preference transaction was begun inside another; both commit together");
        return;
    }
    s.inTransaction = true;
    s.pending.clear();
}

bool PlayerPrefs::CommitTransaction() {
    auto& s = TheStore();
    std::lock_guard lock(s.mutex);
    if (!s.inTransaction) return true;
    if (s.db.IsOpen() && !s.pending.empty()) {
        std::vector<std::pair<std::string, PrefValue>> rows;
        rows.reserve(s.pending.size());
        for (const auto& [key, old] : s.pending) rows.emplace_back(key, s.values.find(key)->second);
        std::string error;
        if (!s.db.WriteAll(rows, error)) {
            Log::Warning("Could not save " + std::to_string(rows.size()) + " preferences together to " + s.path +
                         " (" + error + "); none of them was changed");
            RestorePending(s);
            return false;
        }
        for (const auto& row : rows)
            if (auto it = s.unsaved.find(row.first); it != s.unsaved.end()) s.unsaved.erase(it);
    }
    s.pending.clear();
    s.inTransaction = false;
    return true;
}

void PlayerPrefs::RollbackTransaction() {
    auto& s = TheStore();
    std::lock_guard lock(s.mutex);
    if (s.inTransaction) RestorePending(s);
}

bool PlayerPrefs::InTransaction() {
    auto& s = TheStore();
    std::lock_guard lock(s.mutex);
    return s.inTransaction;
}

bool PlayerPrefs::Open(const std::string& path) {
    auto& s = TheStore();
    std::lock_guard lock(s.mutex);
    CloseLocked(s);
    if (path == MemoryPath) {
        UseMemory(s);
        return true;
    }

    const fs::path parent = fs::path(path).parent_path();
    std::error_code ec;
    if (!parent.empty()) fs::create_directories(parent, ec);
    if (ec) {
        Log::Warning("Could not create the folder " + parent.string() + " for the preference store " + path + " (" +
                     ec.message() + "); keeping preferences in memory only");
        UseMemory(s);
        return false;
    }

    PrefsOpenResult result = s.db.Open(path, s.values);
    if (result.status == PrefsOpenStatus::Damaged) {
        std::string error;
        const std::string moved = MoveAside(path, error);
        if (moved.empty()) {
            Log::Warning("Preference store " + path + " is unreadable (" + result.reason +
                         ") and could not be moved aside (" + error + "); keeping preferences in memory only");
            UseMemory(s);
            return false;
        }
        Log::Warning("Preference store " + path + " is unreadable (" + result.reason + "); moved it to " + moved +
                     " and started an empty store");
        if (!error.empty()) {
            Log::Warning("Preference store " + path + ": " + error + "; keeping preferences in memory only");
            UseMemory(s);
            return false;
        }
        result = s.db.Open(path, s.values);
    }
    if (result.status != PrefsOpenStatus::Ok) {
        Log::Warning("Could not open the preference store " + path + " (" + result.reason +
                     "); keeping preferences in memory only");
        UseMemory(s);
        return false;
    }
    for (const std::string& warning : result.warnings) Log::Warning("Preference store " + path + ": " + warning);
    if (result.readOnly) {
        Log::Warning("Preference store " + path + " cannot be written here (" + result.reason +
                     "); its saved values are loaded, but changes will not be kept");
        s.readOnly = true;
    }
    s.path = path;
    s.open = true;
    return true;
}

void PlayerPrefs::OpenInMemory() { Open(MemoryPath); }

void PlayerPrefs::Close() {
    auto& s = TheStore();
    std::lock_guard lock(s.mutex);
    CloseLocked(s);
}

bool PlayerPrefs::IsOpen() {
    auto& s = TheStore();
    std::lock_guard lock(s.mutex);
    return s.open;
}

bool PlayerPrefs::IsReadOnly() {
    auto& s = TheStore();
    std::lock_guard lock(s.mutex);
    return s.readOnly;
}

std::string PlayerPrefs::Path() {
    auto& s = TheStore();
    std::lock_guard lock(s.mutex);
    return s.path;
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    auto& s = TheStore();
    std::lock_guard lock(s.mutex);
    const PrefValue* value = Find(s, key, PrefType::Int);
    return value ? value->intValue : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    auto& s = TheStore();
    std::lock_guard lock(s.mutex);
    const PrefValue* value = Find(s, key, PrefType::Float);
    return value ? value->floatValue : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    auto& s = TheStore();
    std::lock_guard lock(s.mutex);
    const PrefValue* value = Find(s, key, PrefType::Text);
    return value ? value->text : std::string(defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, int value) { Set(key, {PrefType::Int, value, 0.0f, {}}); }

void PlayerPrefs::SetFloat(std::string_view key, float value) { Set(key, {PrefType::Float, 0, value, {}}); }

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Set(key, {PrefType::Text, 0, 0.0f, std::string(value)});
}

bool PlayerPrefs::HasKey(std::string_view key) {
    auto& s = TheStore();
    std::lock_guard lock(s.mutex);
    return s.values.find(key) != s.values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    auto& s = TheStore();
    std::lock_guard lock(s.mutex);
    if (const auto it = s.values.find(key); it != s.values.end()) s.values.erase(it);
    if (const auto it = s.unsaved.find(key); it != s.unsaved.end()) s.unsaved.erase(it);
    std::string error;
    if (s.db.IsOpen() && !s.db.Erase(key, error))
        Log::Warning("Could not delete preference " + Quoted(key) + " from " + s.path + " (" + error + ")");
}

std::vector<std::pair<std::string, std::string>> PlayerPrefs::Snapshot() {
    auto& s = TheStore();
    std::lock_guard lock(s.mutex);
    std::vector<std::pair<std::string, std::string>> entries;
    entries.reserve(s.values.size());
    for (const auto& [key, value] : s.values) {
        switch (value.type) {
            case PrefType::Int: entries.emplace_back(key, "i:" + std::to_string(value.intValue)); break;
            case PrefType::Float: {
                char text[48];
                std::snprintf(text, sizeof text, "f:%.9g", static_cast<double>(value.floatValue));
                entries.emplace_back(key, text);
                break;
            }
            case PrefType::Text: entries.emplace_back(key, "s:" + value.text); break;
        }
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

std::string PlayerPrefs::DefaultPath() {
    // Only an absolute XDG_DATA_HOME counts; an empty or relative one is ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const fs::path base = xdg && *xdg && fs::path(xdg).is_absolute() ? fs::path(xdg)
                                                                      : fs::path(HomeDirectory()) / ".local/share";
    return (base / "torvik-parking" / "prefs.db").string();
}

}  // namespace Platform
