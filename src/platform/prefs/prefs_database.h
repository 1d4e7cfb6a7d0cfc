#pragma once
// The SQLite file behind the preference store: one table (key, type, value),
// checked and loaded whole at open, then written one row per change.
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/pref_value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Platform {

enum class PrefsOpenStatus {
    Ok,
    Damaged,      // SQLite reports the file corrupt or no database (or not this game's table): set it aside
    Unavailable,  // no store right now (disk full, I/O error, busy, no directory); the file is left alone
};

// What stands between the game and its file, in the player's words.
enum class PrefsTrouble { None, DiskFull, DiskError, CannotOpen, Locked, ReadOnly, Other };

struct PrefsOpenResult {
    PrefsOpenStatus status = PrefsOpenStatus::Ok;
    std::string reason;                 // why it is not Ok
    PrefsTrouble trouble = PrefsTrouble::None;  // the kind of trouble, when Unavailable
    std::vector<std::string> warnings;  // rows skipped and the like (Ok only), one line each
    // Ok, but the file can only be read (a read-only folder or file): the values
    // are loaded and the connection is closed again; nothing is ever written.
    bool readOnly = false;
};

class PrefsDatabase {
public:
    PrefsDatabase() = default;
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;
    ~PrefsDatabase();

    // Opens or creates the file and loads every readable row into values. A new
    // store is built whole under a temporary name and renamed into place, so a
    // crash never leaves a half-made store; a store whose last transaction was
    // cut short is rolled back.
    PrefsOpenResult Open(const std::string& path, PrefMap& values);
    void Close();
    bool IsOpen() const { return _db != nullptr; }

    // Loads what the file holds now, without taking any lock that a writer needs
    // (a full disk or a busy store included): for showing the player's values
    // while the store cannot be opened. False when the file cannot even be read.
    static bool ReadValues(const std::string& path, PrefMap& values, std::string& error);
    // True when path is a store that opens and checks sound (a set-aside one, say).
    static bool IsSound(const std::string& path);

    // Counts the commits other connections (another copy of the game) made to
    // the file; -1 when it cannot be read.
    long long DataVersion();
    // Reads every row again (another process changed the file).
    bool Reload(PrefMap& values, std::vector<std::string>& warnings);

    // One read-modify-write against the file: Begin takes the write lock (waiting
    // for another copy of the game's transaction to end), reads after it see the
    // file as it is, and Commit makes every write in between durable at once.
    bool Begin(std::string& error);
    bool Commit(std::string& error);
    void Rollback();

    // Writes one value now; returns false with error filled when SQLite refuses.
    bool Write(std::string_view key, const PrefValue& value, std::string& error);
    // The trouble behind the last failed write, Begin or Commit.
    PrefsTrouble LastTrouble() const { return _lastTrouble; }
    // Writes every value in one SQLite transaction: all of them reach the file or none.
    bool WriteAll(const std::vector<std::pair<std::string, PrefValue>>& values, std::string& error);
    // Removes one key now; a key that is not there is no error.
    bool Erase(std::string_view key, std::string& error);

private:
    PrefsOpenResult Fail(bool fileExisted, int code, std::string_view step);
    bool Load(PrefMap& values, std::vector<std::string>& warnings, int& code);
    PrefsOpenResult OpenReadOnly(const std::string& path, PrefMap& values, std::string why);

    void NoteTrouble(int code);

    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _dataVersion = nullptr;
    PrefsTrouble _lastTrouble = PrefsTrouble::None;
};

}  // namespace Platform
