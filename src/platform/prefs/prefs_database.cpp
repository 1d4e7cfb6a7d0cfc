#include "platform/prefs/prefs_database.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <cstring>
#include <string>

namespace Platform {
namespace {

// WAL with synchronous=NORMAL: a commit is complete once its frames are in the
// WAL file, i.e. handed to the kernel. A killed process (SIGKILL, crash) loses
// nothing the kernel already has, so every finished Set survives; only a power
// cut or kernel panic can drop the last few commits, and even then the file
// stays consistent. FULL would add an fsync to every write (milliseconds on a
// phone's flash) for that last case, which a preference store does not need.
constexpr const char* Synchronous = "PRAGMA synchronous=NORMAL";

// Writes run on the main thread, so a lock held elsewhere must not stall a
// frame for long: a refused write stays in memory and is retried later. A
// quarter of a second outlasts a second copy of the game opening or closing the
// same store (50 ms did not on a loaded machine, and the player was told their
// progress could not be saved while it was merely waiting its turn).
constexpr int OpenBusyMs = 2000;
constexpr int WriteBusyMs = 250;

constexpr const char* CreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)";
constexpr const char* SelectAll = "SELECT key, type, value FROM prefs";
constexpr const char* Upsert =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";

// Only SQLite's own verdict on the file's content sets it aside: corrupt, not a
// database, or a database whose schema it cannot use (a plain error while
// reading it). Everything about the machine (a full disk, an I/O error, a lock,
// no permission, no memory) says nothing about the file, which is then left
// exactly where it is.
bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_ERROR ||
           primary == SQLITE_FORMAT || primary == SQLITE_SCHEMA;
}

PrefsTrouble TroubleOf(int code, int systemErrno) {
    const int primary = code & 0xff;
    if (primary == SQLITE_FULL || systemErrno == ENOSPC || systemErrno == EDQUOT) return PrefsTrouble::DiskFull;
    switch (primary) {
        case SQLITE_IOERR: return PrefsTrouble::DiskError;
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH: return PrefsTrouble::CannotOpen;
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return PrefsTrouble::Locked;
        case SQLITE_READONLY: return PrefsTrouble::ReadOnly;
        default: return PrefsTrouble::Other;
    }
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

// Reads the first column of the first row of a one-row statement such as a PRAGMA.
int QueryText(sqlite3* db, const char* sql, std::string& result) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            result = ColumnText(stmt, 0);
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(stmt);
    return rc;
}

// Turns one table row into a value, or says why it cannot be used.
bool ParseRow(sqlite3_stmt* stmt, std::string& key, PrefValue& value, std::string& problem) {
    if (sqlite3_column_type(stmt, 0) != SQLITE_TEXT) {
        problem = "skipped a row whose key is not text";
        return false;
    }
    key = ColumnText(stmt, 0);
    const std::string tag = ColumnText(stmt, 1);
    const int storage = sqlite3_column_type(stmt, 2);
    const std::string where = "skipped \"" + key + "\": ";
    if (tag == "i") {
        const sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
        if (storage != SQLITE_INTEGER || v < std::numeric_limits<std::int32_t>::min() ||
            v > std::numeric_limits<std::int32_t>::max()) {
            problem = where + "integer value is not a 32-bit integer";
            return false;
        }
        value.type = PrefType::Int;
        value.intValue = static_cast<std::int32_t>(v);
    } else if (tag == "f") {
        // SQLite stores a NaN double as NULL; reading it back as NaN keeps the value.
        if (storage == SQLITE_NULL) {
            value.floatValue = std::numeric_limits<float>::quiet_NaN();
        } else if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER) {
            value.floatValue = static_cast<float>(sqlite3_column_double(stmt, 2));
        } else {
            problem = where + "float value is not a number";
            return false;
        }
        value.type = PrefType::Float;
    } else if (tag == "s") {
        if (storage != SQLITE_TEXT) {
            problem = where + "text value is not text";
            return false;
        }
        value.type = PrefType::Text;
        value.text = ColumnText(stmt, 2);
    } else {
        problem = where + "unknown type tag \"" + tag + "\"";
        return false;
    }
    return true;
}

PrefsOpenResult Failure(sqlite3* db, bool fileExisted, int code, std::string_view step) {
    PrefsOpenResult result;
    result.reason = std::string(step) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
    result.status = fileExisted && IsDamage(code) ? PrefsOpenStatus::Damaged : PrefsOpenStatus::Unavailable;
    if (result.status == PrefsOpenStatus::Unavailable) result.trouble = TroubleOf(code, db ? sqlite3_system_errno(db) : 0);
    return result;
}

// Codes that mean the file can be read here but not written: a read-only
// folder (no room for the WAL's companions) or a read-only file.
bool IsReadOnlyCode(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM ||
           primary == SQLITE_AUTH;
}

// "file:" URI of a path, for the query parameters only a URI can carry.
std::string FileUri(const std::string& path, const char* query) {
    std::string uri = "file:";
    for (const unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#' || c < 0x21 || c >= 0x7f) {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + "?" + query;
}

struct Connection {
    sqlite3* db = nullptr;
    bool immutable = false;  // opened without the WAL's companions
    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Reset(); }
    void Reset() {
        sqlite3_close(db);
        db = nullptr;
    }
};

// A read-only connection that has read the schema once. Where the folder holds
// no WAL index and none can be made, SQLite refuses even to read a WAL store;
// the file is then read as immutable, as it stands.
int OpenReader(const std::string& path, Connection& c) {
    for (const bool immutable : {false, true}) {
        c.Reset();
        c.immutable = immutable;
        const std::string name = immutable ? FileUri(path, "immutable=1") : path;
        int rc = sqlite3_open_v2(name.c_str(), &c.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI,
                                 nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_extended_result_codes(c.db, 1);
            sqlite3_busy_timeout(c.db, OpenBusyMs);
            sqlite3_db_config(c.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            std::string count;
            rc = QueryText(c.db, "SELECT count(*) FROM sqlite_schema", count);
        }
        // A cut-short transaction is no reason to bypass the locks: a writer rolls it back.
        if (rc == SQLITE_OK || rc == SQLITE_READONLY_ROLLBACK || !IsReadOnlyCode(rc)) return rc;
    }
    return SQLITE_READONLY;
}

// Checks an existing file through a read-only connection, which can neither
// replay, checkpoint nor delete its WAL: a file that is then set aside keeps
// exactly the bytes it had, WAL included. code is the SQLite code of a failure.
PrefsOpenResult Probe(const std::string& path, int& code) {
    Connection c;
    int rc = code = OpenReader(path, c);
    if (rc != SQLITE_OK) return Failure(c.db, true, rc, "open");

    std::string verdict;
    rc = code = QueryText(c.db, "PRAGMA integrity_check", verdict);  // reads the header first: "not a database" here
    if (rc != SQLITE_OK) return Failure(c.db, true, rc, "integrity check");
    if (verdict != "ok") return {PrefsOpenStatus::Damaged, "integrity check: " + verdict, {}};

    std::string tables;
    rc = code = QueryText(c.db, "SELECT count(*) FROM sqlite_schema WHERE name = 'prefs'", tables);
    if (rc != SQLITE_OK) return Failure(c.db, true, rc, "read schema");
    if (tables == "0") return {};
    // An old or foreign table: both statements must compile against it.
    for (const char* sql : {SelectAll, Upsert}) {
        sqlite3_stmt* stmt = nullptr;
        rc = code = sqlite3_prepare_v2(c.db, sql, -1, &stmt, nullptr);
        sqlite3_finalize(stmt);
        if (rc == SQLITE_ERROR) return {PrefsOpenStatus::Damaged, std::string("not this game's table: ") + sqlite3_errmsg(c.db), {}};
        if (rc != SQLITE_OK) return Failure(c.db, true, rc, "read table");
    }
    code = SQLITE_OK;
    return {};
}

// A transaction cut short by a crash leaves a hot journal that only a
// connection allowed to write can roll back; the first read does it.
int RollBackInterrupted(const std::string& path) {
    Connection c;
    int rc = sqlite3_open_v2(path.c_str(), &c.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) return rc;
    sqlite3_extended_result_codes(c.db, 1);
    sqlite3_busy_timeout(c.db, OpenBusyMs);
    std::string count;
    return QueryText(c.db, "SELECT count(*) FROM sqlite_schema", count);
}

constexpr const char* FileSuffixes[] = {"", "-journal", "-wal", "-shm"};

// The name a new store is built under before it takes its real name: one per
// process, so two copies of the game starting at once never share (or delete)
// each other's half-built file.
std::string BuildingName(const std::string& path, long pid) { return path + ".new-" + std::to_string(pid); }
std::string BuildingName(const std::string& path) { return BuildingName(path, static_cast<long>(getpid())); }

void RemoveBuildingFiles(const std::string& building) {
    std::error_code ec;
    for (const char* suffix : FileSuffixes) std::filesystem::remove(building + suffix, ec);
}

// What an interrupted building left behind (ours, an older version's, or that
// of a process that is gone); never the store itself, nor a live process's.
void RemoveBuilding(const std::string& path) {
    RemoveBuildingFiles(BuildingName(path));
    RemoveBuildingFiles(path + ".new");
    const std::filesystem::path file(path);
    const std::string prefix = file.filename().string() + ".new-";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(
             file.has_parent_path() ? file.parent_path() : std::filesystem::path("."), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        char* end = nullptr;
        const long pid = std::strtol(name.c_str() + prefix.size(), &end, 10);
        if (pid <= 0 || *end != '\0') continue;
        if (kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) RemoveBuildingFiles(BuildingName(path, pid));
    }
}

// Puts from at to unless something is already there (another copy of the game
// made the store first); falls back where the file system lacks the flag.
bool RenameNoReplace(const std::string& from, const std::string& to, std::string& error) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno == EINVAL || errno == ENOSYS) {
        if (link(from.c_str(), to.c_str()) == 0) return unlink(from.c_str()), true;
        if (errno != EEXIST && std::rename(from.c_str(), to.c_str()) == 0) return true;
    }
    if (errno == EEXIST) return true;  // theirs is as good as ours
    error = std::strerror(errno);
    return false;
}

// Builds an empty store, already in WAL mode with its table, under a temporary
// name and renames it into place: a crash at any moment leaves either no store
// or a whole one, never a half-made file with a hot journal beside it.
PrefsOpenResult CreateStore(const std::string& path) {
    const std::string building = BuildingName(path);
    RemoveBuilding(path);
    {
        Connection c;
        int rc = sqlite3_open_v2(building.c_str(), &c.db,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        std::string mode;
        if (rc == SQLITE_OK) rc = QueryText(c.db, "PRAGMA journal_mode=WAL", mode);
        if (rc == SQLITE_OK) rc = sqlite3_exec(c.db, CreateTable, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            PrefsOpenResult result = Failure(c.db, false, rc, "create");
            c.Reset();
            RemoveBuildingFiles(building);
            return result;
        }
    }  // closing checkpoints and removes the building's WAL
    std::error_code ec;
    if (std::filesystem::exists(building + "-wal", ec)) {  // the checkpoint failed: the table is not in the file
        RemoveBuildingFiles(building);
        PrefsOpenResult result{PrefsOpenStatus::Unavailable, "create: the new store could not be completed", {}};
        result.trouble = PrefsTrouble::DiskFull;
        return result;
    }
    std::string error;
    const int before = errno = 0;
    const bool placed = RenameNoReplace(building, path, error);
    const int renameErrno = placed ? before : errno;
    RemoveBuildingFiles(building);
    if (!placed) {
        PrefsOpenResult result{PrefsOpenStatus::Unavailable, "create: " + error, {}};
        result.trouble = TroubleOf(SQLITE_CANTOPEN, renameErrno);
        return result;
    }
    return {};
}

}  // namespace

PrefsDatabase::~PrefsDatabase() { Close(); }

PrefsOpenResult PrefsDatabase::Fail(bool fileExisted, int code, std::string_view step) {
    PrefsOpenResult result = Failure(_db, fileExisted, code, step);
    Close();
    return result;
}

PrefsOpenResult PrefsDatabase::Open(const std::string& path, PrefMap& values) {
    Close();
    values.clear();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        PrefsOpenResult created = CreateStore(path);
        if (created.status != PrefsOpenStatus::Ok) return created;
    } else {
        RemoveBuilding(path);
    }
    const bool existed = true;
    int code = SQLITE_OK;
    PrefsOpenResult probe = Probe(path, code);
    if (code == SQLITE_READONLY_ROLLBACK) {
        code = RollBackInterrupted(path);
        if (code != SQLITE_OK) return Failure(nullptr, existed, code, "roll back an interrupted write");
        probe = Probe(path, code);
    }
    if (probe.status != PrefsOpenStatus::Ok) return probe;

    int rc = sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        if (IsReadOnlyCode(rc)) return OpenReadOnly(path, values, sqlite3_errstr(rc));
        return Fail(existed, rc, "open");
    }
    sqlite3_extended_result_codes(_db, 1);
    // Opening waits out a second copy of the game holding the lock briefly;
    // see WriteBusyMs below for writes.
    sqlite3_busy_timeout(_db, OpenBusyMs);
    if (sqlite3_db_readonly(_db, "main") == 1) return OpenReadOnly(path, values, "the file is read-only");

    std::string mode;
    rc = QueryText(_db, "PRAGMA journal_mode=WAL", mode);
    if (rc != SQLITE_OK) {
        if (IsReadOnlyCode(rc)) return OpenReadOnly(path, values, sqlite3_errmsg(_db));
        return Fail(existed, rc, "set journal mode");
    }
    rc = sqlite3_exec(_db, Synchronous, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Fail(existed, rc, "set synchronous");
    rc = sqlite3_exec(_db, CreateTable, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        if (IsReadOnlyCode(rc)) return OpenReadOnly(path, values, sqlite3_errmsg(_db));
        return Fail(existed, rc, "create table");
    }
    rc = sqlite3_prepare_v3(_db, Upsert, -1, SQLITE_PREPARE_PERSISTENT, &_upsert, nullptr);
    if (rc != SQLITE_OK) return Fail(existed, rc, "prepare write");

    PrefsOpenResult result;
    if (!Load(values, result.warnings, rc)) {
        values.clear();
        return Fail(existed, rc, "read table");
    }
    sqlite3_busy_timeout(_db, WriteBusyMs);
    if (mode != "wal") result.warnings.push_back("journal mode stays \"" + mode + "\": WAL is not available here");
    return result;
}

PrefsOpenResult PrefsDatabase::OpenReadOnly(const std::string& path, PrefMap& values, std::string why) {
    Close();
    values.clear();
    Connection c;
    int rc = OpenReader(path, c);
    PrefsOpenResult result;
    if (rc == SQLITE_OK) {
        std::string tables;
        rc = QueryText(c.db, "SELECT count(*) FROM sqlite_schema WHERE name = 'prefs'", tables);
        std::swap(_db, c.db);
        if (rc == SQLITE_OK && tables != "0" && !Load(values, result.warnings, rc)) values.clear();
        std::swap(_db, c.db);
    }
    if (rc != SQLITE_OK) {
        values.clear();
        result = Failure(c.db, true, rc, "read");
        result.status = PrefsOpenStatus::Unavailable;  // readable or not, it is not ours to move
        return result;
    }
    std::error_code ec;
    if (c.immutable && std::filesystem::file_size(path + "-wal", ec) > 0 && !ec)
        result.warnings.push_back("the latest changes, in " + path + "-wal, cannot be read from here");
    result.readOnly = true;
    result.reason = std::move(why);
    return result;
}

namespace {

bool LoadFrom(sqlite3* db, PrefMap& values, std::vector<std::string>& warnings, int& code) {
    sqlite3_stmt* stmt = nullptr;
    code = sqlite3_prepare_v2(db, SelectAll, -1, &stmt, nullptr);
    if (code != SQLITE_OK) return false;
    while ((code = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::string key, problem;
        PrefValue value;
        if (ParseRow(stmt, key, value, problem)) {
            values.insert_or_assign(std::move(key), std::move(value));
        } else {
            warnings.push_back(std::move(problem));
        }
    }
    sqlite3_finalize(stmt);
    if (code != SQLITE_DONE) return false;
    code = SQLITE_OK;
    return true;
}

}  // namespace

bool PrefsDatabase::Load(PrefMap& values, std::vector<std::string>& warnings, int& code) {
    return LoadFrom(_db, values, warnings, code);
}

bool PrefsDatabase::ReadValues(const std::string& path, PrefMap& values, std::string& error) {
    values.clear();
    // First as any reader would; where that needs what cannot be had now (room
    // for the WAL index, a lock), the file as it stands.
    for (const bool immutable : {false, true}) {
        Connection c;
        const std::string name = immutable ? FileUri(path, "immutable=1") : path;
        int rc = sqlite3_open_v2(name.c_str(), &c.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI,
                                 nullptr);
        std::string tables;
        if (rc == SQLITE_OK) {
            sqlite3_db_config(c.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            rc = QueryText(c.db, "SELECT count(*) FROM sqlite_schema WHERE name = 'prefs'", tables);
        }
        std::vector<std::string> warnings;
        if (rc == SQLITE_OK && (tables == "0" || LoadFrom(c.db, values, warnings, rc))) return true;
        values.clear();
        error = c.db ? sqlite3_errmsg(c.db) : sqlite3_errstr(rc);
    }
    return false;
}

bool PrefsDatabase::IsSound(const std::string& path) {
    int code = SQLITE_OK;
    return Probe(path, code).status == PrefsOpenStatus::Ok && code == SQLITE_OK;
}

long long PrefsDatabase::DataVersion() {
    if (!_db) return -1;
    if (!_dataVersion && sqlite3_prepare_v3(_db, "PRAGMA data_version", -1, SQLITE_PREPARE_PERSISTENT, &_dataVersion,
                                            nullptr) != SQLITE_OK)
        return -1;
    long long version = -1;
    if (sqlite3_step(_dataVersion) == SQLITE_ROW) version = sqlite3_column_int64(_dataVersion, 0);
    sqlite3_reset(_dataVersion);
    return version;
}

bool PrefsDatabase::Reload(PrefMap& values, std::vector<std::string>& warnings) {
    PrefMap fresh;
    int code = SQLITE_OK;
    if (!_db || !LoadFrom(_db, fresh, warnings, code)) return false;
    values = std::move(fresh);
    return true;
}

void PrefsDatabase::NoteTrouble(int code) { _lastTrouble = TroubleOf(code, _db ? sqlite3_system_errno(_db) : 0); }

bool PrefsDatabase::Begin(std::string& error) {
    if (!_db) {
        error = "the store is not open";
        return false;
    }
    // Another copy of the game holds the lock only for one short transaction.
    sqlite3_busy_timeout(_db, OpenBusyMs);
    const int rc = sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_busy_timeout(_db, WriteBusyMs);
    if (rc != SQLITE_OK) {
        error = sqlite3_errmsg(_db);
        NoteTrouble(rc);
        return false;
    }
    return true;
}

bool PrefsDatabase::Commit(std::string& error) {
    if (!_db) {
        error = "the store is not open";
        return false;
    }
    const int rc = sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        error = sqlite3_errmsg(_db);
        NoteTrouble(rc);
        Rollback();
        return false;
    }
    return true;
}

void PrefsDatabase::Rollback() {
    if (_db && !sqlite3_get_autocommit(_db)) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

bool PrefsDatabase::WriteAll(const std::vector<std::pair<std::string, PrefValue>>& values, std::string& error) {
    if (!_db) {
        error = "the store is not open";
        return false;
    }
    if (const int rc = sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr); rc != SQLITE_OK) {
        error = sqlite3_errmsg(_db);
        NoteTrouble(rc);
        return false;
    }
    for (const auto& [key, value] : values)
        if (!Write(key, value, error)) {
            sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
    if (const int rc = sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr); rc != SQLITE_OK) {
        error = sqlite3_errmsg(_db);
        NoteTrouble(rc);
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    return true;
}

bool PrefsDatabase::Write(std::string_view key, const PrefValue& value, std::string& error) {
    if (!_upsert) {
        error = "the store is not open";
        return false;
    }
    // The buffers outlive the step below, so SQLite need not copy them.
    const char tag = static_cast<char>(value.type);
    sqlite3_bind_text(_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(_upsert, 2, &tag, 1, SQLITE_STATIC);
    switch (value.type) {
        case PrefType::Int: sqlite3_bind_int(_upsert, 3, value.intValue); break;
        case PrefType::Float: sqlite3_bind_double(_upsert, 3, value.floatValue); break;
        case PrefType::Text:
            sqlite3_bind_text(_upsert, 3, value.text.data(), static_cast<int>(value.text.size()), SQLITE_STATIC);
            break;
    }
    const int rc = sqlite3_step(_upsert);
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(_db);
        NoteTrouble(rc);
    }
    sqlite3_reset(_upsert);
    sqlite3_clear_bindings(_upsert);
    return rc == SQLITE_DONE;
}

bool PrefsDatabase::Erase(std::string_view key, std::string& error) {
    if (!_db) {
        error = "the store is not open";
        return false;
    }
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(_db, "DELETE FROM prefs WHERE key = ?1", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        rc = sqlite3_step(stmt);
    }
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(_db);
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

void PrefsDatabase::Close() {
    sqlite3_finalize(_upsert);
    _upsert = nullptr;
    sqlite3_finalize(_dataVersion);
    _dataVersion = nullptr;
    if (_db) sqlite3_close(_db);
    _db = nullptr;
}

}  // namespace Platform
