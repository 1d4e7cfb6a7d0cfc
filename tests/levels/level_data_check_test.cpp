// Faults in level data are found by the data check, which names the file and
// the object: a level without its start marker, a bay corner outside 1..4, a
// countdown with negative minutes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <unistd.h>

#include "platform/app/log.h"
#include "platform/data/resources.h"
#include "platform/runtime/host_systems.h"
#include "platform/runtime/runtime.h"
#include "registry/game_registry.h"

namespace fs = std::filesystem;
using namespace Platform;

namespace {

// The whole file is returned as one string. The stream is not checked, so a file that cannot be
// opened reads as empty.
std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

TEST(LevelDataCheck, NamesTheFileAndObjectOfEachFault) {
    Log::SetEcho(false);
    const fs::path assets = fs::path(TORVIK_SOURCE_DIR) / "assets";
    // The process id keeps test runs going on at the same time out of each other's copy.
    const fs::path copy = fs::path(TORVIK_BINARY_DIR) / ("level-check-" + std::to_string(::getpid()));
    // Leftovers go first: fs::copy without an overwrite option reports an error on a file that
    // already exists.
    fs::remove_all(copy);
    fs::copy(assets, copy, fs::copy_options::recursive);
    const fs::path levels = copy / "Prefabs" / "Levels";
    // Level 2 loses its start marker; level 3's first corner says 5; level 7 counts down from -1 minutes.
    std::string l2 = Read(levels / "Level02.json");
    // The match runs from the object's opening brace to the first closing one, so the Start object
    // must hold no nested braces. A comma after it goes too, which keeps the list valid JSON.
    l2 = std::regex_replace(l2, std::regex(R"(\{\s*"name": "Start",[^}]*\},?)"), "");
    // The unnamed stream closes at the end of this statement, so the text is on disk before
    // CheckData reads it.
    std::ofstream(levels / "Level02.json") << l2;
    std::string bay = Read(levels / "Parts" / "Bay.json");
    bay = std::regex_replace(bay, std::regex(R"("tNum": 1)"), R"("tNum": 5)");
    std::ofstream(levels / "Parts" / "Bay.json") << bay;
    std::string l7 = Read(levels / "Level07.json");
    l7 = std::regex_replace(l7, std::regex(R"("minutes": 0)"), R"("minutes": -1)");
    std::ofstream(levels / "Level07.json") << l7;

    Resources::SetRoot(copy.string());
    Resources::ClearCache();
    RegisterHostComponents();
    TorvikGame::RegisterGameComponents();
    GameHooks hooks;
    hooks.checkScene = TorvikGame::CheckGameScene;
    int scenes = 0, templates = 0;
    const auto errors = CheckData(hooks, scenes, templates);
    std::string all;
    for (const auto& e : errors) all += e + "\n";
    EXPECT_NE(all.find("Level02.json: object 'Level02': a level needs its start marker"), std::string::npos) << all;
    EXPECT_NE(all.find("Bay.json: object 'Bay/Corner1': ParkingTrigger tNum is 5, a bay corner is 1 to 4"), std::string::npos) << all;
    // One edit to the shared bay is expected twice: under the template's own file, and under a
    // level that uses it, with the level's name leading the object path.
    EXPECT_NE(all.find("Level03.json: object 'Level03/Bay/Corner1': ParkingTrigger tNum is 5"), std::string::npos) << all;
    EXPECT_NE(all.find("Level07.json: object 'Level07/Bay/Manager': ParkingManager minutes is negative"), std::string::npos) << all;
    // The real assets are put back before the copy is deleted, so later tests in this process do
    // not look in a missing folder. The checks above are EXPECTs, so a failed one still reaches
    // this clean-up.
    Resources::ClearCache();
    Resources::SetRoot(assets.string());
    fs::remove_all(copy);
}
