#include "platform/prefs/prefs_database.h"

#include <sqlite3.h>

#include <filesystem>
#include <limits>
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
// frame for long: a refused write stays in memory and is retried later.
constexpr int OpenBusyMs = 2000;
constexpr int WriteBusyMs = 50;

constexpr const char* CreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)";
constexpr const char* SelectAll = "SELECT key, type, value FROM prefs";
constexpr const char* Upsert =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";

// Codes that say "not now" rather than "this file is no store": the file may be
// fine, so it is left where it is.
bool IsTransient(int code) {
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_READONLY:
        case SQLITE_FULL:
        case SQLITE_INTERRUPT:
        case SQLITE_PROTOCOL:
            return true;
        default:
            return false;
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
    result.status = fileExisted && !IsTransient(code) ? PrefsOpenStatus::Damaged : PrefsOpenStatus::Unavailable;
    return result;
}

// Checks an existing file through a read-only connection, which can neither
// replay, checkpoint nor delete its WAL: a file that is then set aside keeps
// exactly the bytes it had, WAL included.
PrefsOpenResult Probe(const std::string& path) {
    struct Connection {
        sqlite3* db = nullptr;
        ~Connection() { sqlite3_close(db); }
    } c;
    int rc = sqlite3_open_v2(path.c_str(), &c.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) return Failure(c.db, true, rc, "open");
    sqlite3_extended_result_codes(c.db, 1);
    sqlite3_busy_timeout(c.db, OpenBusyMs);
    sqlite3_db_config(c.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    std::string verdict;
    rc = QueryText(c.db, "PRAGMA integrity_check", verdict);  // reads the header first: "not a database" here
    if (rc != SQLITE_OK) return Failure(c.db, true, rc, "integrity check");
    if (verdict != "ok") return {PrefsOpenStatus::Damaged, "integrity check: " + verdict, {}};

    std::string tables;
    rc = QueryText(c.db, "SELECT count(*) FROM sqlite_schema WHERE name = 'prefs'", tables);
    if (rc != SQLITE_OK) return Failure(c.db, true, rc, "read schema");
    if (tables == "0") return {};
    // An old or foreign table: both statements must compile against it.
    for (const char* sql : {SelectAll, Upsert}) {
        sqlite3_stmt* stmt = nullptr;
        rc = sqlite3_prepare_v2(c.db, sql, -1, &stmt, nullptr);
        sqlite3_finalize(stmt);
        if (rc != SQLITE_OK) return Failure(c.db, true, rc, "read table");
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
    const bool existed = std::filesystem::exists(path, ec);
    if (existed) {
        PrefsOpenResult probe = Probe(path);
        if (probe.status != PrefsOpenStatus::Ok) return probe;
    }

    int rc = sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) return Fail(existed, rc, "open");
    sqlite3_extended_result_codes(_db, 1);
    // Opening waits out a second copy of the game holding the lock briefly;
    // see WriteBusyMs below for writes.
    sqlite3_busy_timeout(_db, OpenBusyMs);

    std::string mode;
    rc = QueryText(_db, "PRAGMA journal_mode=WAL", mode);
    if (rc != SQLITE_OK) return Fail(existed, rc, "set journal mode");
    rc = sqlite3_exec(_db, Synchronous, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Fail(existed, rc, "set synchronous");
    rc = sqlite3_exec(_db, CreateTable, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Fail(existed, rc, "create table");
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

bool PrefsDatabase::Load(PrefMap& values, std::vector<std::string>& warnings, int& code) {
    sqlite3_stmt* stmt = nullptr;
    code = sqlite3_prepare_v2(_db, SelectAll, -1, &stmt, nullptr);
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

bool PrefsDatabase::WriteAll(const std::vector<std::pair<std::string, PrefValue>>& values, std::string& error) {
    if (!_db) {
        error = "the store is not open";
        return false;
    }
    if (sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(_db);
        return false;
    }
    for (const auto& [key, value] : values)
        if (!Write(key, value, error)) {
            sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
    if (sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(_db);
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
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(_db);
    sqlite3_reset(_upsert);
    sqlite3_clear_bindings(_upsert);
    return rc == SQLITE_DONE;
}

void PrefsDatabase::Close() {
    sqlite3_finalize(_upsert);
    _upsert = nullptr;
    if (_db) sqlite3_close(_db);
    _db = nullptr;
}

}  // namespace Platform
