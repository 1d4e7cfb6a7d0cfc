// The executable against what a hostile or unlucky machine hands it: files the
// game must not write through, data nested to overflow a stack, signals,
// numbers at the edge of their range; and two copies of the game on one store.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "support/run_game.h"

namespace fs = std::filesystem;
using TestSupport::Slurp;

namespace {

// Both macros come from the build, so the tests use the built game and the source tree's assets
// whatever folder they are started in.
const std::string kAssets = std::string(TORVIK_SOURCE_DIR) + "/assets";
const std::string kExe = std::string(TORVIK_BINARY_DIR) + "/torvik-parking";

// A folder of its own for each test, under the build folder (any TMPDIR works too).
struct Scratch {
    fs::path dir;
    explicit Scratch(const std::string& name) {
        // The process number keeps two test runs at the same time apart, as in
        // "robust-two-copies-4242". Clearing first drops what a killed run with the same number
        // left behind.
        dir = fs::path(TORVIK_BINARY_DIR) / ("robust-" + name + "-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    // Runs also when an ASSERT ends the test early. remove_all deletes links without following
    // them, so the game's own assets behind LinkAssets stay.
    ~Scratch() { fs::remove_all(dir); }
    std::string operator/(const std::string& name) const { return (dir / name).string(); }
};

// One started game. out and err hold the paths of its output files, not their text; pid stays -1
// when nothing was started.
struct Child {
    pid_t pid = -1;
    std::string out, err;
};

// Starts the game and returns at once, with its standard output and error going to the two files.
// Hand each Child to Finish once, which waits for it and collects its exit status.
Child Start(const std::vector<std::string>& args, const std::string& outFile, const std::string& errFile) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // argv points into these strings, so the vector must stay unchanged and alive until the spawn.
    // The first entry is the program's own name and a null pointer ends the list, as exec
    // requires.
    std::vector<std::string> all{kExe};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    Child c;
    c.out = outFile;
    c.err = errFile;
    // posix_spawn returns its error and may leave the pid unspecified on failure, so -1 is put
    // back for the callers to test.
    if (posix_spawn(&c.pid, kExe.c_str(), &actions, nullptr, argv.data(), environ) != 0) c.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return c;
}

// Waits for the game without a time limit and folds its end into one number, as a shell does: exit
// 2 gives 2, death by SIGTERM (15) gives 128 + 15 = 143. A child that never started, or a failed
// wait, gives -1.
int Finish(const Child& c) {
    int status = 0;
    if (c.pid <= 0 || waitpid(c.pid, &status, 0) != c.pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Every row of the store, "key|value".
std::vector<std::string> StoreRows(const std::string& file, const std::string& where = "") {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    // Read-only, so looking at a missing store does not create it. A store that cannot be opened
    // or has no prefs table gives an empty list, not a failure here.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        const std::string sql = "SELECT key, value FROM prefs " + where + " ORDER BY key";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK)
            while (sqlite3_step(stmt) == SQLITE_ROW)
                rows.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) + "|" +
                               reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)));
        sqlite3_finalize(stmt);
    }
    // SQLite can hand back a handle even when opening fails, so it is closed on both paths;
    // closing a null one does nothing.
    sqlite3_close(db);
    return rows;
}

// Cuts the number out of the row: "Coins|1020" gives 1020. A missing key gives INT_MIN, which none
// of the expected values equals, so the comparison fails instead of passing on a default of 0.
int StoreInt(const std::string& file, const std::string& key) {
    const auto rows = StoreRows(file, "WHERE key = '" + key + "'");
    return rows.empty() ? INT_MIN : std::stoi(rows[0].substr(rows[0].find('|') + 1));
}

std::string Repeat(const std::string& part, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += part;
    return out;
}

// An asset folder that is the game's own but for what a case changes: links to
// every file, so a case can replace one without copying the rest.
void LinkAssets(const fs::path& to) {
    fs::create_directories(to);
    // The iterator reaches a folder before what is in it, so the target folder exists when its
    // links are made. Folders are real ones, not links: a file a case adds lands in the scratch
    // copy and not among the game's assets.
    for (auto it = fs::recursive_directory_iterator(kAssets); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path target = to / fs::relative(it->path(), kAssets);
        if (it->is_directory()) fs::create_directories(target);
        else fs::create_symlink(it->path(), target);
    }
}

// Callers add script commands straight after this text, so the file has to end with a newline.
std::string LevelOneWin() { return Slurp(std::string(TORVIK_SOURCE_DIR) + "/tests/levels/level-01-win.txt"); }

// One run of the game: setUp fills the scratch folder, the game starts, the signal goes out if
// there is one, then exit code, message and check are compared in that order. An empty message
// matches any output, and a null check means nothing more to look at.
struct RobustCase {
    const char* name;
    // Prepares the scratch folder; returns the arguments to run with.
    std::function<std::vector<std::string>(const Scratch&)> setUp;
    int signal;           // sent once the game is running (its log has lines), or 0
    // As Finish gives it. In the table 1 goes with bad data or a failed script command, 2 with a
    // refused argument or script value, and 128 plus the number with a signal.
    int exitCode;
    const char* message;  // in standard error or the log file
    std::function<void(const Scratch&)> check;
};

// The case's own arguments come last. A case that names its own store therefore passes --prefs
// twice, and its expected message holds only if the later one counts.
std::vector<std::string> Headless(const Scratch& s, std::vector<std::string> more) {
    std::vector<std::string> args{"--headless", "--assets", kAssets, "--log", s / "game.log", "--prefs", s / "prefs.db"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// The temporary stream closes at the end of its statement, so the file is complete before the game
// reads it. There is one script.txt per scratch folder: a second call replaces the first text.
std::string Script(const Scratch& s, const std::string& text) {
    std::ofstream(s / "script.txt") << text;
    return s / "script.txt";
}

// An exit code of 128 plus the signal looks the same whether the game shut itself down or was
// killed outright; these checks tell the two apart. SQLite removes the -wal file when the last
// connection closes, so one left over means the store was still open at the end.
void StoreClosedCleanly(const Scratch& s) {
    EXPECT_TRUE(fs::is_regular_file(s / "prefs.db"));
    EXPECT_FALSE(fs::exists(s / "prefs.db-wal")) << "the store was not closed";
    EXPECT_NE(Slurp(s / "game.log").find("info: Stopped by"), std::string::npos) << "the log was not flushed";
}

// The two numbers in a row are the signal and the exit code: "0, 1" sends no signal and expects
// exit 1.
const RobustCase RobustCases[] = {
    {"a hundred thousand nested arrays",
     [](const Scratch& s) {
         LinkAssets(s.dir / "assets");
         // Well-formed JSON, 200,000 characters long: a reader that calls itself for each level
         // would go 100,000 calls deep. The expected message gives the place as a path, the first
         // element of the first element and so on.
         std::ofstream(s / "assets/scenes/Deep.json") << Repeat("[", 100000) << Repeat("]", 100000);
         return std::vector<std::string>{"--check-data", "--assets", s / "assets"};
     },
     0, 1, "Deep.json: /0/0/0", nullptr},
    {"a scene file nested in a position",
     [](const Scratch& s) {
         LinkAssets(s.dir / "assets");
         // The same depth, but below a field of an object, so the limit of 256 levels has to hold
         // there as well as at the top of a file.
         std::ofstream(s / "assets/scenes/Deep.json")
             << R"({"objects":[{"name":"a","position":)" << Repeat("[", 100000) << Repeat("]", 100000) << "}]}";
         return std::vector<std::string>{"--check-data", "--assets", s / "assets"};
     },
     0, 1, "nested deeper than 256 levels", nullptr},
    {"a scene path that is a folder",
     [](const Scratch& s) {
         LinkAssets(s.dir / "assets");
         // The folder has a .json name, so a search that goes by the extension alone would take it
         // for a scene.
         fs::create_directories(s.dir / "assets/scenes/Folder.json");
         return std::vector<std::string>{"--check-data", "--assets", s / "assets"};
     },
     0, 1, "Folder.json: is a folder or device, not a scene file", nullptr},
    {"a corrupt picture",
     [](const Scratch& s) {
         LinkAssets(s.dir / "assets");
         // The link has to go first: writing through it would cut the game's own coin.png down to
         // 200 bytes.
         fs::remove(s.dir / "assets/sprites/coin.png");
         // The first 200 bytes keep the PNG signature and header, so the file still starts like a
         // picture and breaks off later.
         std::ofstream(s / "assets/sprites/coin.png") << Slurp(kAssets + "/sprites/coin.png").substr(0, 200);
         return std::vector<std::string>{"--check-data", "--assets", s / "assets"};
     },
     0, 1, "coin.png: cannot read image", nullptr},
    {"bad ad settings",
     [](const Scratch& s) {
         LinkAssets(s.dir / "assets");
         std::string settings = Slurp(kAssets + "/settings.json");
         const auto at = settings.find("\"adSimulation\"");
         // Swaps everything from the key to the end of its line, so the setting must stand on one
         // line with another after it, as the new text ends in a comma. A fill of 7 lies outside
         // the range 0 to 1.
         settings.replace(at, settings.find('\n', at) - at, "\"adSimulation\": \"fill=7\",");
         fs::remove(s.dir / "assets/settings.json");
         std::ofstream(s / "assets/settings.json") << settings;
         return std::vector<std::string>{"--check-data", "--assets", s / "assets"};
     },
     0, 1, "settings.json: adSimulation: ad settings: 'fill' needs a chance from 0 to 1", nullptr},
    {"the store named as a device", [](const Scratch& s) { return Headless(s, {"--prefs", "/dev/null"}); }, 0, 2,
     "--prefs '/dev/null': it is a character device, not a regular file",
     [](const Scratch&) {
         struct stat st{};
         // The path must still be the device after the run; a game that replaced it with a store
         // of its own would leave a regular file.
         ASSERT_EQ(stat("/dev/null", &st), 0);
         EXPECT_TRUE(S_ISCHR(st.st_mode));
     }},
    {"the store named as a folder",
     [](const Scratch& s) {
         fs::create_directories(s.dir / "store");
         return Headless(s, {"--prefs", s / "store"});
     },
     0, 2, "it is a folder, not a regular file",
     [](const Scratch& s) { EXPECT_TRUE(fs::is_directory(s.dir / "store")); }},
    {"the store named as a FIFO",
     [](const Scratch& s) {
         // Opening a FIFO for writing blocks until something reads it, and nothing does here. The
         // game has to look at the kind of file before opening it, or this case would hang in
         // Finish.
         mkfifo((s / "fifo").c_str(), 0600);
         return Headless(s, {"--prefs", s / "fifo"});
     },
     0, 2, "--prefs '", [](const Scratch& s) { EXPECT_TRUE(fs::is_fifo(s.dir / "fifo")); }},
    {"the log named as a FIFO",
     [](const Scratch& s) {
         mkfifo((s / "fifo").c_str(), 0600);
         // Built without Headless, as the log itself is the FIFO. No game.log is written, so the
         // message has to come from the game's standard output or error.
         return std::vector<std::string>{"--headless", "--assets", kAssets, "--prefs", ":memory:", "--log", s / "fifo"};
     },
     0, 2, "it is a FIFO, not a regular file", nullptr},
    {"the sound file named as a FIFO",
     [](const Scratch& s) {
         mkfifo((s / "fifo").c_str(), 0600);
         return Headless(s, {"--audio-out", s / "fifo", "--seconds", "1"});
     },
     0, 2, "--audio-out '", [](const Scratch& s) { EXPECT_TRUE(fs::is_fifo(s.dir / "fifo")); }},
    {"a screenshot named as a folder",
     [](const Scratch& s) { return Headless(s, {"--screenshot", s.dir.string(), "--seconds", "1"}); }, 0, 2,
     "--screenshot '", nullptr},
    {"a screenshot to a full device",
     [](const Scratch& s) { return Headless(s, {"--script", Script(s, "wait 1\nscreenshot /dev/full\n")}); }, 0, 1,
     "screenshot /dev/full failed: cannot write '/dev/full': it is a character device", nullptr},
    {"an axis past its range",
     [](const Scratch& s) { return Headless(s, {"--script", Script(s, "axis Vertical 1e39\n")}); }, 0, 2,
     "'axis' takes a value from -1 to 1, got '1e39'", nullptr},
    {"a stick past its range", [](const Scratch& s) { return Headless(s, {"--script", Script(s, "stick 5 5\n")}); },
     0, 2, "'stick' takes values from -1 to 1, got '5'", nullptr},
    {"SIGTERM in a day-long headless run", [](const Scratch& s) { return Headless(s, {"--seconds", "86400"}); },
     SIGTERM, 128 + SIGTERM, "Stopped by SIGTERM", StoreClosedCleanly},
    {"SIGINT in a script's long wait",
     [](const Scratch& s) { return Headless(s, {"--script", Script(s, "wait 3\nwait 86400\nexpect scene Nowhere\n")}); },
     SIGINT, 128 + SIGINT, "stopped by SIGINT", StoreClosedCleanly},
    {"dollars at the top of the range",
     [](const Scratch& s) {
         // The win pays 10, and 2147483646 + 10 would pass the top of an int, 2147483647. The
         // total must stop there instead of wrapping to a negative one, and the win still counts
         // in TotalPassed.
         return Headless(s, {"--script", Script(s, "pref set Coins 2147483646\n" + LevelOneWin() +
                                                       "expect pref Coins 2147483647\nexpect pref TotalPassed 1\n")});
     },
     0, 0, "", [](const Scratch& s) { EXPECT_EQ(StoreInt(s / "prefs.db", "Coins"), INT_MAX); }},
    {"a saved level outside the table",
     [](const Scratch& s) {
         // Levels are saved from 0, so -5 falls back to 0, which the log calls level 1. The script
         // also expects the corrected number back in the store and a player on the field.
         return Headless(s, {"--script", Script(s, "pref set LevelID -5\nwait 3\nsend SceneEvents.SendLoadLevels\n"
                                                   "wait 7\nexpect scene City\nexpect pref LevelID 0\n"
                                                   "expect log \"Saved level -5 is outside levels 0 to 9; playing level 1\"\n"
                                                   "expect active tag:Player\n")});
     },
     0, 0, "", nullptr},
};

class Robustness : public ::testing::TestWithParam<RobustCase> {};

TEST_P(Robustness, EachCaseEndsWithItsClearResult) {
    const RobustCase& c = GetParam();
    // Makes a folder name of the case name: "a corrupt picture" becomes "a-corrupt-picture". The
    // cast matters because isalnum is undefined for a negative char.
    std::string name = c.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '-';
    const Scratch s(name);
    const std::vector<std::string> args = c.setUp(s);
    Child child = Start(args, s / "out.txt", s / "err.txt");
    // Must stop the test here: kill with a pid of -1 would signal every process the user may
    // signal.
    ASSERT_GT(child.pid, 0);
    if (c.signal) {
        // Once the game is under way (it has logged), the signal.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // A signal sent too early would meet its default action and kill the game before it could
        // react. After 60 seconds it goes out anyway, so a game that logs nothing fails the case
        // and does not stall this loop.
        while (Slurp(s / "game.log").empty() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        kill(child.pid, c.signal);
    }
    // The files are read after the game has ended, so they hold all it wrote. The message may
    // stand in any of the three.
    const int code = Finish(child);
    const std::string said = Slurp(child.err) + Slurp(child.out) + Slurp(s / "game.log");
    EXPECT_EQ(code, c.exitCode) << said.substr(0, 2000);
    EXPECT_NE(said.find(c.message), std::string::npos) << "wanted \"" << c.message << "\" in:\n" << said.substr(0, 2000);
    if (c.check) c.check(s);
}

// GoogleTest allows letters, digits and underscores in these names, hence "_" here and not the "-"
// of the folder. Names must stay distinct after the swap: two cases that differ in punctuation
// alone would clash.
INSTANTIATE_TEST_SUITE_P(Cases, Robustness, ::testing::ValuesIn(RobustCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

// Two copies of the game on one store, each winning level 1 and buying two cars:
// the store ends with both wins and the price of all four cars paid.
// The copies share the saved car too, so a copy that buys while the other is still
// loading the level would hand it the car just bought. Both drive first, side by
// side, and then both shop side by side: each phase writes from two copies at once.
TEST(TwoCopies, BothWinsAndEveryPurchaseAreSaved) {
    const Scratch s("two-copies");
    const std::string store = s / "prefs.db";
    {
        // A player with 1 000 dollars earned; the first start made the store.
        Child seed = Start({"--headless", "--assets", kAssets, "--prefs", store, "--log", s / "seed.log", "--script",
                            Script(s, "pref set Coins 1000\n")},
                           s / "seed.out", s / "seed.err");
        // The seeding run has to be over before the copies start, so that both find a store with
        // the 1 000 dollars in it.
        ASSERT_EQ(Finish(seed), 0) << Slurp(s / "seed.err");
    }
    // Starts both copies before waiting for either, so they overlap, and returns when both have
    // ended, so the phases do not. Each copy has its own script, log and output files, such as
    // win-a.log and win-b.log; the store is the one thing they share.
    auto both = [&](const std::string& phase, const std::string& textA, const std::string& textB) {
        std::ofstream(s / (phase + "-a.txt")) << textA;
        std::ofstream(s / (phase + "-b.txt")) << textB;
        std::vector<Child> copies;
        for (const char* copy : {"a", "b"}) {
            const std::string name = phase + "-" + copy;
            copies.push_back(Start({"--headless", "--assets", kAssets, "--prefs", store, "--log", s / (name + ".log"),
                                    "--script", s / (name + ".txt")},
                                   s / (name + ".out"), s / (name + ".err")));
        }
        // EXPECT, not ASSERT: the second copy is waited for even when the first has failed.
        for (std::size_t i = 0; i < copies.size(); ++i)
            EXPECT_EQ(Finish(copies[i]), 0) << phase << (i ? "-b: " : "-a: ")
                                            << Slurp(s / (phase + (i ? "-b.err" : "-a.err"))).substr(0, 3000);
    };
    both("win", LevelOneWin(), LevelOneWin());
    auto buying = [](int first) {
        // The other copy moves the saved car index too: each purchase starts from its own.
        std::string text = "wait 3\nexpect scene Garage\n";
        // Buys two cars in a row. For car 3 it saves index 2, has the stand read it again and
        // steps right once to reach 3, so the purchase does not depend on where the other copy
        // left the index.
        for (int car = first; car <= first + 1; ++car)
            text += "pref set CarIndex " + std::to_string(car - 1) +
                    "\ncall CarStand TorvikGame.Menu.CarSelection UpdateIndex\nclick GarageCanvas/RightArrow\n"
                    "click GarageCanvas/LockOverlay/BuyButton\nclick GarageCanvas/ConfirmPurchase/Panel/Confirm\n"
                    "frames 2\nexpect pref BoughtCar" + std::to_string(car) + " 1\n";
        return text;
    };
    // One copy buys cars 1 and 2, the other 3 and 4, so no car is bought twice.
    both("buy", buying(1), buying(3));

    // Had both copies read 0 and each written 1, one win would be lost and this would be 1.
    EXPECT_EQ(StoreInt(store, "TotalPassed"), 2) << "both wins are counted";
    // A three-star first win pays 10, a replay half: the copy that saw the other's win first pays as a replay.
    const int coins = StoreInt(store, "Coins");
    EXPECT_TRUE(coins == 1000 + 10 + 10 || coins == 1000 + 10 + 5) << "both three-star wins paid: " << coins;
    // Experience grows by the same amount as the pay: 20 or 15 here.
    EXPECT_EQ(StoreInt(store, "LevelXP"), coins - 1000);
    int owned = 0;
    // A car without an entry reads as INT_MIN and so does not count as owned.
    for (int car = 1; car <= 4; ++car) owned += StoreInt(store, "BoughtCar" + std::to_string(car)) == 1;
    EXPECT_EQ(owned, 4);
    // The prices add up to 264, well within the 1 000 seeded dollars. Purchases add to
    // DollarsSpent and leave Coins alone, which is why Coins above still shows the full earnings.
    EXPECT_EQ(StoreInt(store, "DollarsSpent"), 24 + 45 + 75 + 120) << "every car owned is paid for";
}

}  // namespace
