#pragma once
// The persistent key-value preference store: integers, floats and texts under
// text keys. Writes go straight through to SQLite (WAL); reads come from memory.
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class PlayerPrefs {
public:
    // Opens (or creates) the store at path. A damaged or unreadable file is moved
    // aside (never deleted), a warning is logged, and the store starts empty.
    // Returns false only when no store could be opened at all (then it runs in memory).
    static bool Open(const std::string& path);
    // A store that lives only in memory (tests, --prefs :memory:).
    static void OpenInMemory();
    static void Close();
    static bool IsOpen();
    // The store could be read but not written (a read-only folder or file): its
    // values are loaded, changes live in memory for this session only.
    static bool IsReadOnly();
    static std::string Path();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    // Forgets the key, in memory and in the file.
    static void DeleteKey(std::string_view key);

    // Writes made between BeginTransaction and CommitTransaction are read back at
    // once but reach the file together, in one SQLite transaction: after a crash
    // at any point either all of them are saved or none. Commit returns false when
    // the file refused them; then every value is as it was before Begin.
    // Transactions do not nest; Rollback drops the pending writes.
    static void BeginTransaction();
    static bool CommitTransaction();
    static void RollbackTransaction();
    static bool InTransaction();

    // Every key with its value as text ("i:3", "f:0.5", "s:City"), sorted by key:
    // for state hashes and scripted checks.
    static std::vector<std::pair<std::string, std::string>> Snapshot();

    // The default location: $XDG_DATA_HOME/torvik-parking/prefs.db, else
    // ~/.local/share/torvik-parking/prefs.db.
    static std::string DefaultPath();
};

}  // namespace Platform
