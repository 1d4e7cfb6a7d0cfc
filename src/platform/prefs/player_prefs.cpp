#include "platform/prefs/player_prefs.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstring>
#include <map>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <pwd.h>
#include <set>
#include <unistd.h>

#include "platform/app/log.h"
#include "platform/app/output_file.h"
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
    // The file is there to be saved to but cannot be opened now (a full disk, an
    // I/O error, a lock): every write tries it again.
    bool detached = false;
    bool warnedClosed = false;
    // Keys whose value in memory has not reached the file: retried after the
    // next write that succeeds, or when a detached store opens again.
    std::set<std::string, std::less<>> unsaved;
    // For unsaved keys changed only by AddInt: the amount added, which is added
    // again to what the file holds then (another copy may have added too).
    std::map<std::string, long long, std::less<>> unsavedAdds;
    PrefsTrouble trouble = PrefsTrouble::None;
    long long version = -1;  // the file's data version when the values were read
    std::chrono::steady_clock::time_point lastLook{};  // when a read last asked for it
    // An open transaction: each key written in it, with its value before (none: it was absent).
    bool inTransaction = false;
    bool fileTransaction = false;  // it holds the file's write lock
    bool transactionFailed = false;
    std::string transactionError;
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

const char* TroubleText(PrefsTrouble trouble) {
    switch (trouble) {
        case PrefsTrouble::None: return "";
        case PrefsTrouble::DiskFull: return "the disk is full";
        case PrefsTrouble::DiskError: return "the disk reports an error";
        case PrefsTrouble::CannotOpen: return "the save file cannot be opened";
        case PrefsTrouble::Locked: return "another program is holding the save file";
        case PrefsTrouble::ReadOnly: return "the save file is read-only";
        case PrefsTrouble::Other: return "the save file cannot be written";
    }
    return "";
}

std::int32_t Clamp32(long long v, long long low = INT32_MIN, long long high = INT32_MAX) {
    return static_cast<std::int32_t>(std::clamp(v, low, high));
}

// The value an unsaved key should have in the file as it is now.
std::optional<PrefValue> UnsavedValue(const Store& s, const std::string& key, const PrefMap& file) {
    if (const auto add = s.unsavedAdds.find(key); add != s.unsavedAdds.end()) {
        const auto there = file.find(key);
        const long long base = there != file.end() && there->second.type == PrefType::Int ? there->second.intValue : 0;
        return PrefValue{PrefType::Int, Clamp32(base + add->second), 0.0f, {}};
    }
    const auto mine = s.values.find(key);
    if (mine == s.values.end()) return std::nullopt;  // deleted
    return mine->second;
}

// Reads the file again when another connection has changed it since the
// values were read; this run's unsaved changes stay on top. Asking costs a few
// microseconds, so plain reads ask at most every ReadLookInterval; a
// transaction, where a stale value would be written back, always asks.
constexpr auto ReadLookInterval = std::chrono::milliseconds(100);

void Refresh(Store& s, bool always = true) {
    if (!s.db.IsOpen() || s.readOnly || s.detached) return;
    if (!always) {
        const auto now = std::chrono::steady_clock::now();
        if (now - s.lastLook < ReadLookInterval) return;
        s.lastLook = now;
    }
    const long long version = s.db.DataVersion();
    if (version < 0 || version == s.version) return;
    PrefMap fresh;
    std::vector<std::string> warnings;
    if (!s.db.Reload(fresh, warnings)) return;
    s.version = version;
    for (const std::string& key : s.unsaved) {
        if (auto value = UnsavedValue(s, key, fresh)) fresh.insert_or_assign(key, std::move(*value));
        else fresh.erase(key);
    }
    s.values = std::move(fresh);
}

// Saves every unsaved key on top of what the file holds now, in one
// transaction: all of this run's pending changes reach the file, or none.
bool FlushUnsaved(Store& s) {
    std::string error;
    if (!s.db.Begin(error)) return false;
    PrefMap file;
    std::vector<std::string> warnings;
    bool ok = s.db.Reload(file, warnings);
    for (auto it = s.unsaved.begin(); ok && it != s.unsaved.end(); ++it) {
        const std::optional<PrefValue> value = UnsavedValue(s, *it, file);
        ok = value ? s.db.Write(*it, *value, error) : s.db.Erase(*it, error);
        if (!ok) break;
        if (value) file.insert_or_assign(*it, *value);
        else file.erase(*it);
    }
    if (ok) ok = s.db.Commit(error);
    else s.db.Rollback();
    if (!ok) {
        if (s.db.LastTrouble() != PrefsTrouble::None) s.trouble = s.db.LastTrouble();
        return false;
    }
    // What is in memory now is the file, plus what an open transaction holds.
    for (const auto& [key, old] : s.pending)
        if (const auto mine = s.values.find(key); mine != s.values.end()) file.insert_or_assign(key, mine->second);
    s.values = std::move(file);
    s.unsaved.clear();
    s.unsavedAdds.clear();
    s.trouble = PrefsTrouble::None;
    s.version = s.db.DataVersion();
    return true;
}

// Opens a detached store again and saves this run's changes on top of what the
// file holds now. False while the file still cannot be written.
bool Reattach(Store& s) {
    PrefMap file;
    const PrefsOpenResult r = s.db.Open(s.path, file);
    if (r.status != PrefsOpenStatus::Ok || r.readOnly) {
        if (r.status == PrefsOpenStatus::Unavailable && r.trouble != PrefsTrouble::None) s.trouble = r.trouble;
        s.db.Close();
        return false;
    }
    const std::size_t saved = s.unsaved.size();
    if (!FlushUnsaved(s)) {
        s.db.Close();
        return false;
    }
    s.detached = false;
    Log::Info("Preference store " + s.path + " can be written again; saved " + std::to_string(saved) +
              " changes of this run");
    return true;
}

void MarkUnsaved(Store& s, std::string_view key) { s.unsaved.emplace(key); }

// Writes one key through to the file (its value is already in memory).
void Save(Store& s, std::string_view key) {
    if (s.readOnly) return;
    if (s.detached) {
        MarkUnsaved(s, key);
        Reattach(s);
        return;
    }
    if (!s.db.IsOpen()) return;
    if (!s.unsaved.empty()) {
        // Earlier writes are waiting: this one goes with them, in one transaction.
        MarkUnsaved(s, key);
        FlushUnsaved(s);
        return;
    }
    const auto value = s.values.find(key);
    if (value == s.values.end()) return;
    std::string error;
    if (s.db.Write(key, value->second, error)) return;
    // One line per failing spell, not per write: a full disk would flood the log.
    Log::Warning("Could not save preference " + Quoted(key) + " to " + s.path + " (" + error +
                 "); keeping it in memory and retrying on the next write");
    MarkUnsaved(s, key);
    s.trouble = s.db.LastTrouble();
}

void Set(std::string_view key, PrefValue value, bool adding = false) {
    auto& s = TheStore();
    std::lock_guard lock(s.mutex);
    if (!s.open && !s.warnedClosed) {
        Log::Warning("Preference " + Quoted(key) + " set while no preference store is open: kept in memory only");
        s.warnedClosed = true;
    }
    if (!adding) s.unsavedAdds.erase(std::string(key));
    if (s.inTransaction) {
        const bool seen = std::any_of(s.pending.begin(), s.pending.end(), [&](auto& p) { return p.first == key; });
        if (!seen) {
            const auto old = s.values.find(key);
            s.pending.emplace_back(std::string(key), old == s.values.end() ? std::nullopt
                                                                           : std::optional<PrefValue>(old->second));
        }
    }
    if (s.fileTransaction && !s.transactionFailed) {
        std::string error;
        if (!s.db.Write(key, value, error)) {
            s.transactionFailed = true;
            s.transactionError = error;
        }
    }
    if (auto it = s.values.find(key); it != s.values.end()) {
        it->second = std::move(value);
    } else {
        s.values.emplace(std::string(key), std::move(value));
    }
    if (!s.inTransaction) Save(s, key);
}

const PrefValue* Find(const Store& s, std::string_view key, PrefType type) {
    const auto it = s.values.find(key);
    return it != s.values.end() && it->second.type == type ? &it->second : nullptr;
}

// Amounts are kept only for keys still waiting for the file (and those of an open transaction).
void DropSavedAdds(Store& s) {
    if (s.inTransaction) return;
    for (auto it = s.unsavedAdds.begin(); it != s.unsavedAdds.end();)
        it = s.unsaved.count(it->first) ? std::next(it) : s.unsavedAdds.erase(it);
}

void RestorePending(Store& s) {
    for (auto it = s.pending.rbegin(); it != s.pending.rend(); ++it) {
        if (it->second) s.values[it->first] = *it->second;
        else if (auto found = s.values.find(it->first); found != s.values.end()) s.values.erase(found);
    }
    s.pending.clear();
    s.inTransaction = false;
    s.fileTransaction = false;
    s.transactionFailed = false;
    DropSavedAdds(s);
}

void CloseLocked(Store& s) {
    if (s.fileTransaction) s.db.Rollback();
    if (s.inTransaction) RestorePending(s);
    if (s.detached && !s.unsaved.empty()) Reattach(s);
    if (!s.unsaved.empty()) {
        if (!s.detached && s.db.IsOpen()) FlushUnsaved(s);
        if (!s.unsaved.empty())
            Log::Warning(std::to_string(s.unsaved.size()) + " preferences could not be saved to " + s.path);
    }
    s.db.Close();
    s.values.clear();
    s.unsaved.clear();
    s.unsavedAdds.clear();
    s.path.clear();
    s.open = false;
    s.readOnly = false;
    s.detached = false;
    s.trouble = PrefsTrouble::None;
    s.version = -1;
    s.warnedClosed = false;
}

// Stores set aside earlier beside path, newest first.
std::vector<std::string> SetAsideStores(const std::string& path) {
    std::vector<std::string> found;
    const fs::path file(path);
    const std::string prefix = file.filename().string() + ".damaged-";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(file.has_parent_path() ? file.parent_path() : fs::path("."), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0 || !entry.is_regular_file(ec)) continue;
        bool companion = false;
        for (const char* suffix : {"-wal", "-shm", "-journal"})
            companion = companion || (name.size() > std::strlen(suffix) &&
                                      name.compare(name.size() - std::strlen(suffix), std::string::npos, suffix) == 0);
        if (!companion) found.push_back(entry.path().string());
    }
    std::sort(found.rbegin(), found.rend());
    return found;
}

// The newest set-aside store that opens and checks sound (it was set aside for
// a reason that has passed), or "". Only the latest few are tried.
std::string SoundSetAside(const std::string& path) {
    const std::vector<std::string> stores = SetAsideStores(path);
    for (std::size_t i = 0; i < stores.size() && i < 3; ++i)
        if (PrefsDatabase::IsSound(stores[i])) return stores[i];
    return "";
}

// Puts a set-aside store back under path, where nothing is now.
bool PutBack(const std::string& aside, const std::string& path) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(path, ec))) return false;
    fs::remove(path + "-shm", ec);  // an index of no file; SQLite builds a new one
    fs::remove(path + "-wal", ec);
    fs::rename(aside, path, ec);
    if (ec) return false;
    if (fs::exists(aside + "-wal", ec)) fs::rename(aside + "-wal", path + "-wal", ec);
    fs::remove(aside + "-shm", ec);
    return true;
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
    s.transactionFailed = false;
    s.fileTransaction = false;
    if (s.db.IsOpen() && !s.readOnly && !s.detached) {
        std::string error;
        // Without the lock (the other copy held it too long) the writes are held
        // here and tried together at commit.
        if (s.db.Begin(error)) {
            s.fileTransaction = true;
            Refresh(s);
        }
    }
}

bool PlayerPrefs::CommitTransaction() {
    auto& s = TheStore();
    std::lock_guard lock(s.mutex);
    if (!s.inTransaction) return true;
    const std::size_t count = s.pending.size();
    auto refuse = [&](const std::string& error) {
        const PrefsTrouble trouble = s.db.IsOpen() ? s.db.LastTrouble() : PrefsTrouble::Other;
        if (trouble == PrefsTrouble::DiskFull || trouble == PrefsTrouble::DiskError) {
            // The disk, not this change, is at fault: like any write now, it is kept
            // for this run and saved, all together, once the disk takes writes again.
            if (s.unsaved.empty())
                Log::Warning("Could not save " + std::to_string(count) + " preferences together to " + s.path + " (" +
                             error + "); keeping them in memory and retrying on the next write");
            for (const auto& [key, old] : s.pending) MarkUnsaved(s, key);
            s.trouble = trouble;
            s.pending.clear();
            s.inTransaction = false;
            s.fileTransaction = false;
            s.transactionFailed = false;
            DropSavedAdds(s);
            return true;
        }
        Log::Warning("Could not save " + std::to_string(count) + " preferences together to " + s.path + " (" + error +
                     "); none of them was changed");
        if (trouble != PrefsTrouble::None) s.trouble = trouble;
        for (const auto& [key, old] : s.pending) s.unsavedAdds.erase(key);
        RestorePending(s);
        return false;
    };
    if (s.fileTransaction) {
        std::string error = s.transactionError;
        if (s.transactionFailed) {
            s.db.Rollback();
            return refuse(error);
        }
        if (!s.db.Commit(error)) return refuse(error);
        for (const auto& [key, old] : s.pending) {
            s.unsaved.erase(key);
            s.unsavedAdds.erase(key);
        }
        if (!s.unsaved.empty()) FlushUnsaved(s);
        if (s.unsaved.empty()) s.trouble = PrefsTrouble::None;
    } else if (s.detached) {
        // Kept for this run, like any write while the file cannot be written.
        for (const auto& [key, old] : s.pending) MarkUnsaved(s, key);
        Reattach(s);
    } else if (s.db.IsOpen() && !s.readOnly && count > 0) {
        std::vector<std::pair<std::string, PrefValue>> rows;
        rows.reserve(count);
        for (const auto& [key, old] : s.pending)
            if (const auto it = s.values.find(key); it != s.values.end()) rows.emplace_back(key, it->second);
        std::string error;
        if (!s.unsaved.empty()) {
            for (const auto& [key, old] : s.pending) MarkUnsaved(s, key);
            if (!FlushUnsaved(s)) return refuse("earlier changes are still waiting");
        } else if (!s.db.WriteAll(rows, error)) {
            return refuse(error);
        }
        for (const auto& row : rows) {
            s.unsaved.erase(row.first);
            s.unsavedAdds.erase(row.first);
        }
    }
    s.pending.clear();
    s.inTransaction = false;
    s.fileTransaction = false;
    DropSavedAdds(s);
    return true;
}

void PlayerPrefs::RollbackTransaction() {
    auto& s = TheStore();
    std::lock_guard lock(s.mutex);
    if (!s.inTransaction) return;
    if (s.fileTransaction) s.db.Rollback();
    RestorePending(s);
}

bool PlayerPrefs::InTransaction() {
    auto& s = TheStore();
    std::lock_guard lock(s.mutex);
    return s.inTransaction;
}

int PlayerPrefs::AddInt(std::string_view key, int amount, int low, int high) {
    const bool own = !InTransaction();
    if (own) BeginTransaction();
    int result = 0;
    {
        auto& s = TheStore();
        std::unique_lock lock(s.mutex);
        Refresh(s);
        const PrefValue* value = Find(s, key, PrefType::Int);
        const long long before = std::clamp<long long>(value ? value->intValue : 0, low, high);
        result = Clamp32(before + amount, low, high);
        const bool wasUnsaved = s.unsaved.count(key) > 0 && !s.unsavedAdds.count(key);
        lock.unlock();
        Set(key, {PrefType::Int, result, 0.0f, {}}, true);
        lock.lock();
        // Should the file not take it, the amount is remembered: it is added to
        // the file's value when the file can be written again.
        if (!wasUnsaved && s.path != MemoryPath) s.unsavedAdds[std::string(key)] += result - before;
    }
    if (own && !CommitTransaction()) return GetInt(key, 0);
    return result;
}

bool PlayerPrefs::Open(const std::string& path) {
    auto& s = TheStore();
    std::lock_guard lock(s.mutex);
    CloseLocked(s);
    if (path == MemoryPath) {
        UseMemory(s);
        return true;
    }
    if (const std::string problem = OutputPathProblem(path); !problem.empty()) {
        Log::Error("Refused the preference store " + path + ": " + problem + "; keeping preferences in memory only");
        UseMemory(s);
        return false;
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

    // A store set aside on an earlier run whose trouble has passed comes back
    // when there is no store to lose.
    if (!fs::exists(fs::symlink_status(path, ec))) {
        if (const std::string aside = SoundSetAside(path); !aside.empty() && PutBack(aside, path))
            Log::Warning("Preference store " + path + " was set aside on an earlier run as " + aside +
                         "; it proves sound, so it is the store again");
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
    } else if (result.status == PrefsOpenStatus::Ok && !result.readOnly && s.values.empty()) {
        // An empty store (made while a sound one was set aside) gives way to it.
        if (const std::string aside = SoundSetAside(path); !aside.empty()) {
            s.db.Close();
            for (const char* suffix : {"-wal", "-shm"}) fs::remove(path + suffix, ec);
            if (fs::remove(path, ec) && PutBack(aside, path)) {
                Log::Warning("Preference store " + path + " was empty, and " + aside +
                             ", set aside on an earlier run, proves sound: it is the store again");
            }
            result = s.db.Open(path, s.values);
        }
    } else if (result.status == PrefsOpenStatus::Ok) {
        if (const auto stores = SetAsideStores(path); !stores.empty())
            Log::Info("Preference store " + path + ": " + std::to_string(stores.size()) +
                      " store(s) set aside earlier lie beside it, the latest " + stores.front());
    }
    if (result.status != PrefsOpenStatus::Ok) {
        // The file stays exactly where it is; its values are shown if they can be read.
        std::string error;
        const bool exists = fs::exists(path, ec);
        const bool read = exists && PrefsDatabase::ReadValues(path, s.values, error);
        s.path = path;
        s.open = true;
        s.detached = true;
        s.trouble = result.trouble == PrefsTrouble::None ? PrefsTrouble::Other : result.trouble;
        s.db.Close();
        Log::Warning("Could not open the preference store " + path + " (" + result.reason + "); " +
                     (read ? "its saved values are loaded; " : exists ? "its values cannot be read now; " : "") +
                     "this run's changes are kept in memory and saved when it can be written again");
        return false;
    }
    for (const std::string& warning : result.warnings) Log::Warning("Preference store " + path + ": " + warning);
    if (result.readOnly) {
        Log::Warning("Preference store " + path + " cannot be written here (" + result.reason +
                     "); its saved values are loaded, but changes will not be kept");
        s.readOnly = true;
        s.trouble = PrefsTrouble::ReadOnly;
    }
    s.path = path;
    s.open = true;
    s.version = s.db.DataVersion();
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

std::string PlayerPrefs::SaveProblem() {
    auto& s = TheStore();
    std::lock_guard lock(s.mutex);
    if (s.trouble == PrefsTrouble::None) return "";
    return std::string("Your progress cannot be saved: ") + TroubleText(s.trouble);
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    auto& s = TheStore();
    std::lock_guard lock(s.mutex);
    Refresh(s, false);
    const PrefValue* value = Find(s, key, PrefType::Int);
    return value ? value->intValue : defaultValue;
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue, int low, int high) {
    return std::clamp(GetInt(key, defaultValue), low, std::max(low, high));
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    auto& s = TheStore();
    std::lock_guard lock(s.mutex);
    Refresh(s, false);
    const PrefValue* value = Find(s, key, PrefType::Float);
    return value ? value->floatValue : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    auto& s = TheStore();
    std::lock_guard lock(s.mutex);
    Refresh(s, false);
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
    Refresh(s, false);
    return s.values.find(key) != s.values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    auto& s = TheStore();
    std::lock_guard lock(s.mutex);
    if (const auto it = s.values.find(key); it != s.values.end()) s.values.erase(it);
    s.unsavedAdds.erase(std::string(key));
    if (s.detached) {
        MarkUnsaved(s, key);
        Reattach(s);
        return;
    }
    if (const auto it = s.unsaved.find(key); it != s.unsaved.end()) s.unsaved.erase(it);
    std::string error;
    if (s.db.IsOpen() && !s.readOnly && !s.db.Erase(key, error))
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
