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
    Damaged,      // the file is there but is no readable store: move it aside
    Unavailable,  // no store right now (busy, read-only, no directory); the file is left alone
};

struct PrefsOpenResult {
    PrefsOpenStatus status = PrefsOpenStatus::Ok;
    std::string reason;                 // why it is not Ok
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

    // Writes one value now; returns false with error filled when SQLite refuses.
    bool Write(std::string_view key, const PrefValue& value, std::string& error);
    // Writes every value in one SQLite transaction: all of them reach the file or none.
    bool WriteAll(const std::vector<std::pair<std::string, PrefValue>>& values, std::string& error);
    // Removes one key now; a key that is not there is no error.
    bool Erase(std::string_view key, std::string& error);

private:
    PrefsOpenResult Fail(bool fileExisted, int code, std::string_view step);
    bool Load(PrefMap& values, std::vector<std::string>& warnings, int& code);
    PrefsOpenResult OpenReadOnly(const std::string& path, PrefMap& values, std::string why);

    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
};

}  // namespace Platform
