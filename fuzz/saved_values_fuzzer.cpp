// The preference store's saved values. Input that starts like a database file
// is the whole file; any other input is table rows, one a line:
//   KEY <tab> TYPE TAG <tab> STORAGE VALUE   (storage i, r, t, b or n)
// Opening never crashes; whatever it loads, a value written after it survives
// a reopen, and nothing else the store had read is lost.
#include <sqlite3.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fuzz_setup.h"
#include "platform/app/log.h"
#include "platform/prefs/player_prefs.h"

namespace {

namespace fs = std::filesystem;

void WriteRows(const std::string& file, const std::string& text) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) return;
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs VALUES (?1, ?2, ?3)", -1, &insert, nullptr);
    std::istringstream lines(text);
    std::string line;
    for (int n = 0; std::getline(lines, line) && n < 64; ++n) {
        const auto tab1 = line.find('\t');
        const auto tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
        if (tab2 == std::string::npos || tab2 + 1 >= line.size()) continue;
        const std::string key = line.substr(0, tab1), tag = line.substr(tab1 + 1, tab2 - tab1 - 1);
        const char storage = line[tab2 + 1];
        const std::string value = line.substr(tab2 + 2);
        sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, tag.data(), static_cast<int>(tag.size()), SQLITE_TRANSIENT);
        switch (storage) {
            case 'i': sqlite3_bind_int64(insert, 3, std::strtoll(value.c_str(), nullptr, 10)); break;
            case 'r': sqlite3_bind_double(insert, 3, std::strtod(value.c_str(), nullptr)); break;
            case 'b': sqlite3_bind_blob(insert, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT); break;
            case 'n': sqlite3_bind_null(insert, 3); break;
            default: sqlite3_bind_text(insert, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        }
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSetup::Once();
    using Platform::PlayerPrefs;
    const std::string dir = FuzzSetup::ScratchFolder() + "/prefs";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string file = dir + "/prefs.db";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (bytes.rfind(std::string("SQLite format 3\0", 16), 0) == 0) {
        std::ofstream(file, std::ios::binary) << bytes;
    } else {
        WriteRows(file, bytes);
    }

    if (!PlayerPrefs::Open(file)) __builtin_trap();  // a file the game can write is always usable
    const auto loaded = PlayerPrefs::Snapshot();
    PlayerPrefs::SetInt("fuzz check", 7);
    PlayerPrefs::Close();
    if (!PlayerPrefs::Open(file)) __builtin_trap();
    auto expected = loaded;
    std::erase_if(expected, [](const auto& e) { return e.first == "fuzz check"; });
    expected.emplace_back("fuzz check", "i:7");
    std::sort(expected.begin(), expected.end());
    if (PlayerPrefs::Snapshot() != expected) __builtin_trap();
    PlayerPrefs::OpenInMemory();
    Platform::Log::Clear();
    return 0;
}
