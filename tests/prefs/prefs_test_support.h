/*
 * Isolates preference tests from one another and lets them check the store from outside. SetUp
 * picks an unused path, silences the log and empties it; the test opens the store itself, and
 * TearDown closes it before deleting the folder. The free functions go straight to the files,
 * SQLite or the log, so a wrong answer from PlayerPrefs cannot confirm itself.
 */
#pragma once
// A fresh folder per test, and raw file and SQLite access for checking what the
// store really wrote.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/app/log.h"
#include "platform/prefs/player_prefs.h"

namespace PrefsTest {

namespace fs = std::filesystem;

class PrefsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Static, so the number keeps rising across the tests of one process, and the process id
        // separates parallel runs: the third test of process 4321 gets torvik-prefs-4321-3.
        static int counter = 0;
        dir = fs::temp_directory_path() /
              ("torvik-prefs-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        // Process ids are reused, so a run that was killed may have left a folder of this name.
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "prefs.db").string();
        Platform::Log::SetEcho(false);
        Platform::Log::Clear();
    }
    void TearDown() override {
        Platform::PlayerPrefs::Close();
        Platform::Log::SetEcho(true);
        fs::remove_all(dir);
    }

    bool Reopen() {
        Platform::PlayerPrefs::Close();
        return Platform::PlayerPrefs::Open(path);
    }

    fs::path dir;
    std::string path;
};

// The files in dir whose names start with prefix, sorted.
inline std::vector<std::string> FilesStartingWith(const fs::path& dir, const std::string& prefix) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

inline void WriteBytes(const std::string& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string ReadBytes(const std::string& file) {
    // A file that is missing or cannot be opened reads as an empty string, without a failure.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Deterministic noise that is certainly no database.
inline std::string Garbage(std::size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    for (auto& b : bytes) {
        // Unsigned arithmetic wraps, so a seed repeats its bytes. Seed 1 becomes 1103527590, which
        // shifted by 16 is 16838, and its low byte 0xC6 is the first one.
        seed = seed * 1103515245u + 12345u;
        b = static_cast<char>(seed >> 16);
    }
    return bytes;
}

inline void RawExec(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// Every row of a query, its columns joined with '|'.
inline std::vector<std::string> RawQuery(const std::string& file, const std::string& sql) {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) return rows;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            std::string row;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                if (c) row += '|';
                // SQLite returns a null pointer for a NULL column. Text is copied at once because
                // the next step invalidates it.
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                row += text ? text : "NULL";
            }
            rows.push_back(row);
        }
    }
    // Finalizing comes first, since sqlite3_close refuses a connection with live statements; a
    // null statement is harmless here.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

// The parts must all stand in one warning, in whatever order; spread over two lines they do not
// count.
inline bool LoggedWarningContaining(const std::vector<std::string>& parts) {
    for (const auto& line : Platform::Log::Lines()) {
        if (line.level != Platform::LogLevel::Warning) continue;
        bool all = true;
        for (const auto& part : parts) all = all && line.text.find(part) != std::string::npos;
        if (all) return true;
    }
    return false;
}

}  // namespace PrefsTest
