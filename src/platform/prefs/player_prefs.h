#pragma once
// The persistent key-value preference store: integers, floats and texts under
// text keys. Writes go straight through to SQLite (WAL); reads come from memory,
// read again from the file whenever another copy of the game has changed it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class PlayerPrefs {
public:
    // Opens (or creates) the store at path. A file SQLite reports corrupt or no
    // database is moved aside (never deleted), a warning is logged, and the store
    // starts empty; a store set aside earlier that proves sound is put back when
    // there is no store or only an empty one. A full disk, an I/O error, a lock or
    // a file that cannot be opened leave the file where it is: its values are read
    // if they can be, this run's changes stay in memory, and every later write
    // tries the file again (SaveProblem says why meanwhile). A path that is a
    // device, folder or FIFO is refused and the store runs in memory. Returns
    // false when the file cannot be written now.
    static bool Open(const std::string& path);
    // A store that lives only in memory (tests, --prefs :memory:).
    static void OpenInMemory();
    static void Close();
    static bool IsOpen();
    // The store could be read but not written (a read-only folder or file): its
    // values are loaded, changes live in memory for this session only.
    static bool IsReadOnly();
    static std::string Path();
    // Empty while changes reach the file; otherwise the line the screen shows,
    // e.g. "Your progress cannot be saved: the disk is full".
    static std::string SaveProblem();

    static int GetInt(std::string_view key, int defaultValue = 0);
    // The same, clamped to [low, high]: a saved number edited or damaged out of
    // its range reads as the nearest value in it.
    static int GetInt(std::string_view key, int defaultValue, int low, int high);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    // Adds amount to the integer under key (absent: 0) as one transaction against
    // the file, so another copy of the game adding at the same time loses
    // nothing. The value read and the result are clamped to [low, high], so a
    // counter near the top of the range stops there instead of wrapping.
    // Returns the new value.
    static int AddInt(std::string_view key, int amount, int low = INT32_MIN, int high = INT32_MAX);
    // Forgets the key, in memory and in the file.
    static void DeleteKey(std::string_view key);

    // Writes made between BeginTransaction and CommitTransaction are read back at
    // once but reach the file together, in one SQLite transaction: after a crash
    // at any point either all of them are saved or none. Begin takes the file's
    // write lock (waiting for another copy of the game to finish its own) and
    // reads the file again if that copy changed it, so a read-modify-write in
    // between works on the saved values, never on a stale copy. Commit returns
    // false when the file refused them; then every value is as it was before
    // Begin. Transactions do not nest; Rollback drops the pending writes. Keep
    // one short: the other copy waits for it.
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
