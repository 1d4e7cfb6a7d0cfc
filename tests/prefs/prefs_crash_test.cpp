// Stores left behind by a crash, and stores in a folder the game cannot write:
// the saved values are never lost and saving never stays switched off.
#include <linux/capability.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>

#include <functional>

#include "prefs_test_support.h"

namespace PrefsTest {
namespace {

using Platform::PlayerPrefs;

using PrefsCrashTest = PrefsFixture;

// Runs body in a child process and returns what it wrote to its pipe; the child
// ends with SIGKILL when body returns without exiting.
std::string InChild(const std::function<std::string()>& body, int* status = nullptr) {
    int fds[2];
    if (pipe(fds) != 0) return "pipe failed";
    const pid_t child = fork();
    if (child < 0) return "fork failed";
    if (child == 0) {
        close(fds[0]);
        Platform::Log::SetEcho(false);
        const std::string out = body();
        if (write(fds[1], out.data(), out.size()) < 0) _exit(3);
        _exit(0);
    }
    close(fds[1]);
    std::string out;
    char buffer[256];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int s = 0;
    waitpid(child, &s, 0);
    if (status) *status = s;
    return out;
}

// A store killed in the middle of its first transaction: the page cache is
// made tiny so the transaction spills into the file and the journal is hot.
void LeaveHotJournal(const std::string& path) {
    RawExec(path,
            "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);"
            "INSERT INTO prefs VALUES ('kept', 'i', 1);");
    int status = 0;
    InChild(
        [&] {
            sqlite3* db = nullptr;
            sqlite3_open(path.c_str(), &db);
            sqlite3_exec(db,
                         "PRAGMA cache_size=2; BEGIN;"
                         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)"
                         "  INSERT INTO prefs SELECT 'lost' || i, 's', printf('%.800c', 'x') FROM n;",
                         nullptr, nullptr, nullptr);
            raise(SIGKILL);
            return std::string();
        },
        &status);
    ASSERT_TRUE(WIFSIGNALED(status));
}

TEST_F(PrefsCrashTest, AHotJournalIsRolledBackAndSavingStaysOn) {
    LeaveHotJournal(path);
    ASSERT_TRUE(fs::exists(path + "-journal")) << "the crash left no journal to recover";

    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_EQ(PlayerPrefs::Path(), path);
    EXPECT_FALSE(PlayerPrefs::IsReadOnly());
    EXPECT_EQ(PlayerPrefs::Snapshot(), (std::vector<std::pair<std::string, std::string>>{{"kept", "i:1"}}));
    PlayerPrefs::SetInt("CarIndex", 4);
    ASSERT_TRUE(Reopen());
    EXPECT_EQ(PlayerPrefs::GetInt("CarIndex"), 4);
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 1);
    EXPECT_FALSE(fs::exists(path + "-journal"));
}

TEST_F(PrefsCrashTest, AStoreIsBuiltAsideAndAppearsWhole) {
    ASSERT_TRUE(PlayerPrefs::Open(path));
    // Nothing of the building is left beside the store, and the store is
    // already in its final form before the first write.
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "prefs.db" || name == "prefs.db-wal" || name == "prefs.db-shm") << name;
    }
    PlayerPrefs::Close();
    EXPECT_EQ(RawQuery(path, "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
    EXPECT_EQ(RawQuery(path, "SELECT count(*) FROM sqlite_schema WHERE name = 'prefs'"),
              std::vector<std::string>{"1"});

    // A building interrupted earlier is thrown away, never mistaken for the store.
    fs::remove(path);
    WriteBytes(path + ".new", Garbage(3000, 9));
    WriteBytes(path + ".new-journal", Garbage(512, 10));
    ASSERT_TRUE(PlayerPrefs::Open(path));
    PlayerPrefs::SetInt("k", 1);
    ASSERT_TRUE(Reopen());
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 1);
    EXPECT_FALSE(fs::exists(path + ".new"));
    EXPECT_FALSE(fs::exists(path + ".new-journal"));
}

// Gives up, for this process, the capabilities with which root writes where
// the mode bits say no (CAP_DAC_OVERRIDE, CAP_FOWNER). Reading and searching
// folders stays allowed. A process without them already has nothing to drop.
bool DropPermissionOverrides() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (syscall(SYS_capget, &header, data) != 0) return false;
    for (int cap : {CAP_DAC_OVERRIDE, CAP_FOWNER}) {
        data[CAP_TO_INDEX(cap)].effective &= ~CAP_TO_MASK(cap);
        data[CAP_TO_INDEX(cap)].permitted &= ~CAP_TO_MASK(cap);
        data[CAP_TO_INDEX(cap)].inheritable &= ~CAP_TO_MASK(cap);
    }
    return syscall(SYS_capset, &header, data) == 0;
}

struct ReadOnlyCase {
    const char* name;
    bool killedWriter;  // the last session was killed: its WAL is still beside the store
};

class PrefsReadOnlyTest : public PrefsFixture, public ::testing::WithParamInterface<ReadOnlyCase> {};

// Every file in dir with its bytes.
std::vector<std::pair<std::string, std::string>> FolderContents(const fs::path& dir) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& entry : fs::directory_iterator(dir))
        files.emplace_back(entry.path().filename().string(), ReadBytes(entry.path().string()));
    std::sort(files.begin(), files.end());
    return files;
}

TEST_P(PrefsReadOnlyTest, ASoundStoreInAReadOnlyFolderLoadsItsValuesAndNeverWrites) {
    if (GetParam().killedWriter) {
        int status = 0;
        InChild(
            [&] {
                PlayerPrefs::Open(path);
                PlayerPrefs::SetInt("CarIndex", 3);
                PlayerPrefs::SetString("CurrentScene", "City");
                raise(SIGKILL);
                return std::string();
            },
            &status);
        ASSERT_TRUE(fs::exists(path + "-wal"));
    } else {
        ASSERT_TRUE(PlayerPrefs::Open(path));
        PlayerPrefs::SetInt("CarIndex", 3);
        PlayerPrefs::SetString("CurrentScene", "City");
        PlayerPrefs::Close();
    }
    const auto before = FolderContents(dir);

    // The folder and its files are made read-only by their mode bits, as
    // another user would find them. Root would write through them, so the
    // child gives up the capabilities that override file permissions; it
    // stays the same user and so still reaches a store under any TMPDIR.
    for (const auto& entry : fs::directory_iterator(dir)) fs::permissions(entry.path(), fs::perms::owner_read);
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    const std::string failures = InChild([&] {
        if (!DropPermissionOverrides()) return std::string("cannot give up the permission overrides");
        std::string f;
        if (access(dir.c_str(), W_OK) == 0) f += "the folder is still writable; ";
        Platform::Log::Clear();
        if (!PlayerPrefs::Open(path)) f += "Open returned false; ";
        if (PlayerPrefs::Path() != path) f += "path is " + PlayerPrefs::Path() + "; ";
        if (!PlayerPrefs::IsReadOnly()) f += "not read-only; ";
        if (PlayerPrefs::GetInt("CarIndex", -1) != 3) f += "CarIndex lost; ";
        if (PlayerPrefs::GetString("CurrentScene") != "City") f += "CurrentScene lost; ";
        if (!LoggedWarningContaining({path, "will not be kept"})) f += "no warning; ";
        PlayerPrefs::SetInt("CarIndex", 5);  // kept for this session only
        if (PlayerPrefs::GetInt("CarIndex") != 5) f += "a change is not kept in memory; ";
        PlayerPrefs::Close();
        return f;
    });
    fs::permissions(dir, fs::perms::owner_all);
    for (const auto& entry : fs::directory_iterator(dir))
        fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(failures, "");
    EXPECT_EQ(FolderContents(dir), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefsReadOnlyTest,
                         ::testing::Values(ReadOnlyCase{"closed", false}, ReadOnlyCase{"killed", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace PrefsTest
