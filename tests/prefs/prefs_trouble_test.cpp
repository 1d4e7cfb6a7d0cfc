// A store on a disk that is full or failing is kept where it is, with its values,
// and saved again when the disk recovers; a store set aside earlier that proves
// sound comes back; two copies of the game starting at once both get the store.
#include <sys/wait.h>

#include "failing_disk.h"
#include "platform/prefs/move_aside.h"
#include "prefs_test_support.h"

namespace PrefsTest {
namespace {

using Platform::PlayerPrefs;

struct TroubleCase {
    const char* name;
    DiskFault fault;
    const char* onScreen;
};

const TroubleCase TroubleCases[] = {
    {"disk full", DiskFault::Full, "Your progress cannot be saved: the disk is full"},
    {"disk error", DiskFault::IoError, "Your progress cannot be saved: the disk reports an error"},
};

class PrefsTroubleTest : public PrefsFixture, public ::testing::WithParamInterface<TroubleCase> {
protected:
    // A sound store with a player's values, closed.
    void SaveProgress() {
        ASSERT_TRUE(PlayerPrefs::Open(path));
        PlayerPrefs::SetInt("Coins", 500);
        PlayerPrefs::SetInt("BoughtCar1", 1);
        PlayerPrefs::SetString("CurrentScene", "Levels");
        PlayerPrefs::Close();
        original = ReadBytes(path);
        ASSERT_FALSE(original.empty());
        Platform::Log::Clear();
    }
    void ExpectStoreUntouched() {
        EXPECT_TRUE(fs::is_regular_file(path));
        EXPECT_EQ(ReadBytes(path), original);
        EXPECT_TRUE(FilesStartingWith(dir, "prefs.db.damaged-").empty());
    }
    std::string original;
    FailingDisk disk;
};

// The disk fails as the game starts: the store is neither moved nor emptied, its
// values are played with, the screen says progress is not saved, and the first
// write after the disk recovers saves this run's changes on top of the file.
TEST_P(PrefsTroubleTest, TheStoreStaysWithItsValuesAndIsSavedWhenTheDiskRecovers) {
    SaveProgress();
    FailingDisk::Set(GetParam().fault);
    EXPECT_FALSE(PlayerPrefs::Open(path));
    EXPECT_TRUE(PlayerPrefs::IsOpen());
    EXPECT_EQ(PlayerPrefs::Path(), path);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 500);
    EXPECT_EQ(PlayerPrefs::GetInt("BoughtCar1"), 1);
    EXPECT_EQ(PlayerPrefs::SaveProblem(), GetParam().onScreen);
    EXPECT_TRUE(LoggedWarningContaining({path, "its saved values are loaded"}));

    EXPECT_EQ(PlayerPrefs::AddInt("Coins", 3, 0), 503);
    PlayerPrefs::SetInt("CarIndex", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 503);
    EXPECT_EQ(PlayerPrefs::SaveProblem(), GetParam().onScreen);
    ExpectStoreUntouched();

    FailingDisk::Set(DiskFault::None);  // space returns
    PlayerPrefs::SetInt("BoughtCar2", 1);
    EXPECT_EQ(PlayerPrefs::SaveProblem(), "");
    PlayerPrefs::Close();
    EXPECT_TRUE(FilesStartingWith(dir, "prefs.db.damaged-").empty());
    EXPECT_EQ(RawQuery(path, "SELECT key, value FROM prefs ORDER BY key"),
              (std::vector<std::string>{"BoughtCar1|1", "BoughtCar2|1", "CarIndex|1", "Coins|503",
                                        "CurrentScene|Levels"}));
}

// The run ends while the disk is still failing: the file is exactly as it was,
// and the next start, with space back, plays it.
TEST_P(PrefsTroubleTest, ARunThatEndsOnAFailingDiskLeavesTheStoreAsItWas) {
    SaveProgress();
    FailingDisk::Set(GetParam().fault);
    PlayerPrefs::Open(path);
    PlayerPrefs::AddInt("Coins", 3, 0);
    PlayerPrefs::BeginTransaction();
    PlayerPrefs::SetInt("DollarsSpent", 24);
    PlayerPrefs::SetInt("BoughtCar3", 1);
    EXPECT_TRUE(PlayerPrefs::CommitTransaction());  // kept for this run, like every change
    EXPECT_EQ(PlayerPrefs::GetInt("BoughtCar3"), 1);
    PlayerPrefs::Close();
    ExpectStoreUntouched();

    FailingDisk::Set(DiskFault::None);
    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 500);
    EXPECT_EQ(PlayerPrefs::GetString("CurrentScene"), "Levels");
    EXPECT_FALSE(PlayerPrefs::HasKey("BoughtCar3"));
    EXPECT_EQ(PlayerPrefs::SaveProblem(), "");
    EXPECT_TRUE(FilesStartingWith(dir, "prefs.db.damaged-").empty());
}

// The disk fills while the game runs: writes stay in memory, the screen says so,
// and the next write once there is room saves them all.
TEST_P(PrefsTroubleTest, ADiskThatFailsDuringTheRunKeepsWritesUntilItRecovers) {
    SaveProgress();
    ASSERT_TRUE(PlayerPrefs::Open(path));
    FailingDisk::Set(GetParam().fault);
    PlayerPrefs::AddInt("Coins", 2, 0);
    PlayerPrefs::SetInt("Star0", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 502);
    EXPECT_EQ(PlayerPrefs::SaveProblem(), GetParam().onScreen);
    FailingDisk::Set(DiskFault::None);
    PlayerPrefs::SetInt("Completed0", 1);
    EXPECT_EQ(PlayerPrefs::SaveProblem(), "");
    PlayerPrefs::Close();
    EXPECT_EQ(RawQuery(path, "SELECT key, value FROM prefs WHERE key IN ('Coins', 'Star0', 'Completed0') ORDER BY key"),
              (std::vector<std::string>{"Coins|502", "Completed0|1", "Star0|3"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefsTroubleTest, ::testing::ValuesIn(TroubleCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

using PrefsSetAsideTest = PrefsFixture;

// A store that an older version set aside for a passing trouble comes back on
// its own when there is no store, or only an empty one, to lose.
TEST_F(PrefsSetAsideTest, ASoundStoreSetAsideComesBackWhenThereIsNothingToLose) {
    for (const bool emptyStoreMadeMeanwhile : {false, true}) {
        SCOPED_TRACE(emptyStoreMadeMeanwhile ? "an empty store was made meanwhile" : "no store");
        fs::remove_all(dir);
        fs::create_directories(dir);
        ASSERT_TRUE(PlayerPrefs::Open(path));
        PlayerPrefs::SetInt("Coins", 77);
        PlayerPrefs::Close();
        std::string error;
        const std::string aside = Platform::MoveAside(path, error);
        ASSERT_FALSE(aside.empty()) << error;
        if (emptyStoreMadeMeanwhile)
            RawExec(path, "PRAGMA journal_mode=WAL; "
                          "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)");
        Platform::Log::Clear();
        ASSERT_TRUE(PlayerPrefs::Open(path));
        EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 77);
        EXPECT_TRUE(LoggedWarningContaining({path, aside, "proves sound"}));
        EXPECT_FALSE(fs::exists(aside));
        PlayerPrefs::SetInt("CarIndex", 3);
        PlayerPrefs::Close();
        EXPECT_EQ(RawQuery(path, "SELECT key, value FROM prefs ORDER BY key"),
                  (std::vector<std::string>{"CarIndex|3", "Coins|77"}));
    }
}

// A set-aside file that really is damaged stays aside, untouched.
TEST_F(PrefsSetAsideTest, ADamagedStoreSetAsideStaysAside) {
    WriteBytes(path, Garbage(4096, 9));
    ASSERT_TRUE(PlayerPrefs::Open(path));
    const auto aside = FilesStartingWith(dir, "prefs.db.damaged-");
    ASSERT_EQ(aside.size(), 1u);
    const std::string bytes = ReadBytes((dir / aside[0]).string());
    PlayerPrefs::Close();
    fs::remove(path);
    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_TRUE(PlayerPrefs::Snapshot().empty());
    EXPECT_EQ(ReadBytes((dir / aside[0]).string()), bytes);
}

// Two copies of the game starting at the same moment on no store at all: each
// ends with the store open for writing and its own value saved in it.
TEST_F(PrefsSetAsideTest, TwoFirstLaunchesAtOnceBothSave) {
    for (int round = 0; round < 10; ++round) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        int go[2];
        ASSERT_EQ(pipe(go), 0);
        pid_t children[2];
        for (int c = 0; c < 2; ++c) {
            children[c] = fork();
            ASSERT_GE(children[c], 0);
            if (children[c] == 0) {
                close(go[1]);
                char byte;
                if (read(go[0], &byte, 1) < 0) _exit(3);
                const bool opened = PlayerPrefs::Open(path);
                PlayerPrefs::SetInt("copy" + std::to_string(c), 1);
                const bool fine = opened && PlayerPrefs::Path() == path && !PlayerPrefs::IsReadOnly() &&
                                  PlayerPrefs::SaveProblem().empty();
                PlayerPrefs::Close();
                _exit(fine ? 0 : 1);
            }
        }
        close(go[0]);
        close(go[1]);  // both start now
        for (pid_t child : children) {
            int status = 0;
            waitpid(child, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
        }
        EXPECT_EQ(RawQuery(path, "SELECT key, value FROM prefs ORDER BY key"),
                  (std::vector<std::string>{"copy0|1", "copy1|1"}))
            << "round " << round;
        EXPECT_TRUE(FilesStartingWith(dir, "prefs.db.new").empty());
    }
}

}  // namespace
}  // namespace PrefsTest
