/*
 * Puts damaged files, unreadable rows, an impossible path, a foreign lock and a closed store in
 * front of PlayerPrefs and checks what survives. A test prepares the disk with raw bytes or SQL,
 * works through the static PlayerPrefs calls, then compares the files and the log with what the
 * store reports. The store and the log are shared by the whole process, so the tests lean on the
 * fixture to clear and close them. Raw queries run after Close, when the store has let go of its
 * file.
 */
#include "prefs_test_support.h"

namespace PrefsTest {
namespace {

using Platform::PlayerPrefs;

using PrefsRecoveryTest = PrefsFixture;

struct DamageCase {
    const char* name;
    // Leaves a damaged store at path (and maybe a WAL beside it).
    void (*make)(const std::string& path);
};

const DamageCase DamageCases[] = {
    {"garbage bytes with a WAL",
     [](const std::string& p) {
         WriteBytes(p, Garbage(4096, 1));
         WriteBytes(p + "-wal", Garbage(600, 2));
     }},
    {"database header then garbage",
     [](const std::string& p) { WriteBytes(p, std::string("SQLite format 3\0", 16) + Garbage(8192, 3)); }},
    {"table without the value column",
     [](const std::string& p) { RawExec(p, "CREATE TABLE prefs (key TEXT PRIMARY KEY, type TEXT); "
                                           "INSERT INTO prefs VALUES ('a', 'i');"); }},
    {"overwritten page",
     [](const std::string& p) {
         ASSERT_TRUE(PlayerPrefs::Open(p));
         // 400 values of 40 characters are 16000 bytes of text alone, more than the 12288 required
         // below, so the data spreads past the part that gets overwritten.
         for (int i = 0; i < 400; ++i) PlayerPrefs::SetString("key" + std::to_string(i), std::string(40, 'v'));
         PlayerPrefs::Close();
         std::string bytes = ReadBytes(p);
         ASSERT_GT(bytes.size(), 3 * 4096u);
         // Bytes 4096 to 8191 become noise while the first 4096, with the SQLite header, stay
         // good, so the file still looks like a database from its start.
         bytes.replace(4096, 4096, Garbage(4096, 4));
         WriteBytes(p, bytes);
         Platform::Log::Clear();
     }},
};

class PrefsDamageTest : public PrefsFixture, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(PrefsDamageTest, DamagedFileIsMovedAsideIntactAndTheStoreStartsEmpty) {
    GetParam().make(path);
    const std::string original = ReadBytes(path);
    const bool hadWal = fs::exists(path + "-wal");
    const std::string originalWal = hadWal ? ReadBytes(path + "-wal") : "";

    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_EQ(PlayerPrefs::Path(), path);
    EXPECT_TRUE(PlayerPrefs::Snapshot().empty());

    // A moved WAL is named after its database with -wal added, so it matches this prefix too. The
    // list is sorted and the shorter name comes first, which makes front() the database.
    const auto moved = FilesStartingWith(dir, "prefs.db.damaged-");
    ASSERT_FALSE(moved.empty());
    const std::string aside = (dir / moved.front()).string();
    EXPECT_EQ(ReadBytes(aside), original);
    if (hadWal) {
        EXPECT_EQ(ReadBytes(aside + "-wal"), originalWal);
    }
    EXPECT_TRUE(LoggedWarningContaining({path, aside}));

    PlayerPrefs::SetInt("CarIndex", 2);
    ASSERT_TRUE(Reopen());
    EXPECT_EQ(PlayerPrefs::GetInt("CarIndex"), 2);
    EXPECT_EQ(ReadBytes(aside), original);
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefsDamageTest, ::testing::ValuesIn(DamageCases),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 // GoogleTest wants letters, digits and underscores here, so
                                 // "overwritten page" becomes "overwritten_page". The cast is
                                 // needed because isalnum is undefined for a negative char.
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name;
                         });

TEST_F(PrefsRecoveryTest, SecondDamageInTheSameSecondGetsItsOwnName) {
    WriteBytes(path, Garbage(2048, 5));
    ASSERT_TRUE(PlayerPrefs::Open(path));
    PlayerPrefs::Close();
    WriteBytes(path, Garbage(2048, 6));
    ASSERT_TRUE(PlayerPrefs::Open(path));
    const auto moved = FilesStartingWith(dir, "prefs.db.damaged-");
    ASSERT_EQ(moved.size(), 2u);
    std::vector<std::string> contents = {ReadBytes((dir / moved[0]).string()), ReadBytes((dir / moved[1]).string())};
    // The order of the two names need not be the order of the damage, so both lists are sorted and
    // compared by content.
    std::sort(contents.begin(), contents.end());
    std::vector<std::string> expected = {Garbage(2048, 5), Garbage(2048, 6)};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(contents, expected);
}

TEST_F(PrefsRecoveryTest, RowsThatCannotBeReadAreSkippedAndKeptInTheFile) {
    // The value column has no declared type, so SQLite keeps each literal as written. 10000000000
    // is past the 32-bit limit of 2147483647, 1.5 is no integer, and x'00ff' is a blob where the
    // tag promises text.
    RawExec(path,
            "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);"
            "INSERT INTO prefs VALUES ('good', 'i', 5), ('half', 'f', 0.5), ('scene', 's', 'City'),"
            "  ('tagX', 'x', 1), ('emptyTag', '', 1), ('intText', 'i', 'abc'), ('intHuge', 'i', 10000000000),"
            "  ('intReal', 'i', 1.5), ('textBlob', 's', x'00ff'), ('floatText', 'f', 'soft');");
    ASSERT_TRUE(PlayerPrefs::Open(path));

    using Entries = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(PlayerPrefs::Snapshot(), (Entries{{"good", "i:5"}, {"half", "f:0.5"}, {"scene", "s:City"}}));
    for (const char* key : {"tagX", "emptyTag", "intText", "intHuge", "intReal", "textBlob", "floatText"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(PlayerPrefs::HasKey(key));
        EXPECT_TRUE(LoggedWarningContaining({path, std::string("\"") + key + "\""}));
    }
    EXPECT_TRUE(FilesStartingWith(dir, "prefs.db.damaged-").empty());

    PlayerPrefs::SetInt("tagX", 3);  // a new write replaces the unreadable row
    PlayerPrefs::Close();
    // In key order intText comes first, still holding abc, then tagX, whose type went from x to i
    // with the value 3.
    EXPECT_EQ(RawQuery(path, "SELECT type, value FROM prefs WHERE key IN ('tagX', 'intText') ORDER BY key"),
              (std::vector<std::string>{"i|abc", "i|3"}));
}

TEST_F(PrefsRecoveryTest, NoPlaceForTheFileFallsBackToMemory) {
    WriteBytes((dir / "occupied").string(), "a file, not a folder");
    const std::string impossible = (dir / "occupied" / "prefs.db").string();

    // False tells that the requested path is not in use; the store is still open and takes values,
    // as the next lines check.
    EXPECT_FALSE(PlayerPrefs::Open(impossible));
    EXPECT_TRUE(PlayerPrefs::IsOpen());
    EXPECT_EQ(PlayerPrefs::Path(), ":memory:");
    EXPECT_TRUE(LoggedWarningContaining({impossible, "memory"}));
    PlayerPrefs::SetFloat("DS1", 0.25f);
    EXPECT_EQ(PlayerPrefs::GetFloat("DS1"), 0.25f);
    EXPECT_EQ(ReadBytes((dir / "occupied").string()), "a file, not a folder");
}

TEST_F(PrefsRecoveryTest, WritesRefusedByALockAreKeptAndSavedByTheNextWrite) {
    ASSERT_TRUE(PlayerPrefs::Open(path));
    PlayerPrefs::SetInt("before", 1);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, so the next two saves are refused until
    // the COMMIT below releases it.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    PlayerPrefs::SetInt("blocked", 2);
    PlayerPrefs::SetString("blocked too", "x");
    EXPECT_EQ(PlayerPrefs::GetInt("blocked"), 2);
    EXPECT_TRUE(LoggedWarningContaining({"\"blocked\"", path}));
    EXPECT_EQ(Platform::Log::Lines().size(), 1u);  // one line for the whole failing spell

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    PlayerPrefs::SetInt("after", 3);
    PlayerPrefs::Close();
    EXPECT_EQ(RawQuery(path, "SELECT key, value FROM prefs ORDER BY key"),
              (std::vector<std::string>{"after|3", "before|1", "blocked|2", "blocked too|x"}));
}

TEST_F(PrefsRecoveryTest, WritesWhileClosedStayInMemoryWithAWarning) {
    // SetUp opens no store, so these writes happen with none open.
    PlayerPrefs::SetInt("early", 1);
    PlayerPrefs::SetInt("early2", 2);
    EXPECT_EQ(PlayerPrefs::GetInt("early"), 1);
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    EXPECT_TRUE(LoggedWarningContaining({"\"early\"", "no preference store is open"}));
    EXPECT_EQ(Platform::Log::Lines().size(), 1u);
}

}  // namespace
}  // namespace PrefsTest
