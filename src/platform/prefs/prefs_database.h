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
};

class PrefsDatabase {
public:
    PrefsDatabase() = default;
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;
    ~PrefsDatabase();

    // Opens or creates the file and loads every readable row into values.
    PrefsOpenResult Open(const std::string& path, PrefMap& values);
    void Close();
    bool IsOpen() const { return _db != nullptr; }

    // Writes one value now; returns false with error filled when SQLite refuses.
    bool Write(std::string_view key, const PrefValue& value, std::string& error);
    // Writes every value in one SQLite transaction: all of them reach the file or none.
    bool WriteAll(const std::vector<std::pair<std::string, PrefValue>>& values, std::string& error);

private:
    PrefsOpenResult Fail(bool fileExisted, int code, std::string_view step);
    bool Load(PrefMap& values, std::vector<std::string>& warnings, int& code);

    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
};

}  // namespace Platform
