// The race-type window's "{0}/{1}" progress (with a gap in the completed
// levels) and the level tiles: locked and playable looks, stars, and clicks.
#include "menu/levels_window/level_gui.h"
#include "menu/type_of_race_window.h"
#include "menu_harness.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

using namespace Platform;
using namespace TorvikGame::Menu;
using LevelsWindow::LevelGUI;
using LevelsWindow::LevelGUIState;

namespace {

// Drives the real garage scene by clicking controls at fixed object paths and compares what it
// shows with the saved preferences. Object names count levels from 1 while the preference keys
// count from 0, so the tile Level4 goes with Completed3 and Star3.
class Levels : public MenuTest::MenuHarness {
protected:
    static std::string Tile(int level) { return "GarageCanvas/Levels/Panel/Grid/Level" + std::to_string(level); }
    static std::string Progress() { return Get<Text>("GarageCanvas/TypeOfRace/Panel/Career/Progress").text; }
    // Needs the garage open with the play button showing; it leaves the level list open after one
    // more frame.
    void OpenLevelList() {
        Click("GarageCanvas/PlayButton");
        EXPECT_TRUE(Active("GarageCanvas/TypeOfRace"));
        EXPECT_FALSE(Active("GarageCanvas/PlayButton"));
        Click("GarageCanvas/TypeOfRace/Panel/Career");
        Frames(1);
    }
};

TEST_F(Levels, ProgressCountsTheLevelsCompletedWithoutAGap) {
    // The count stops at the first missing key, and the stored value is one higher. With 0, 1 and
    // 3 completed, key 2 is missing: two levels count, 3 is stored and "2/10" shown. With all ten
    // completed the stored value is 11, one past the last level.
    struct Case {
        std::vector<int> completed;
        int stored;
        const char* shown;
    } cases[] = {
        {{}, 1, "0/10"},
        {{0, 1, 2}, 4, "3/10"},
        {{0, 1, 3}, 3, "2/10"},
        {{1, 2}, 1, "0/10"},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 11, "10/10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // Without a fresh store, Completed2 from the second case would fill the gap the third one
        // tests.
        PlayerPrefs::OpenInMemory();
        // The keys must be in place before the garage opens, because its start works out the
        // count.
        for (int level : c.completed) PlayerPrefs::SetInt("Completed" + std::to_string(level), 1);
        Open("Garage");
        Frames(1);
        EXPECT_EQ(PlayerPrefs::GetInt("LevelsInProgress", 0), c.stored);
        EXPECT_FALSE(Active("GarageCanvas/TypeOfRace")) << "hidden before the first frame";
        Click("GarageCanvas/PlayButton");
        EXPECT_EQ(Progress(), c.shown) << "the garage start shows the fresh count";
    }
}

TEST_F(Levels, TheWindowShowsTheCountOfItsPreviousShowing) {
    Open("Garage");
    Click("GarageCanvas/PlayButton");
    EXPECT_EQ(Progress(), "0/10");
    Click("GarageCanvas/TypeOfRace/Panel/Close");
    EXPECT_TRUE(Active("GarageCanvas/PlayButton")) << "closing the window brings the play button back";
    // Written while the garage is already running, so the next showing still has the old text and
    // the one after it shows "1/10".
    PlayerPrefs::SetInt("Completed0", 1);
    Click("GarageCanvas/PlayButton");
    EXPECT_EQ(Progress(), "0/10");
    Click("GarageCanvas/TypeOfRace/Panel/Close");
    Click("GarageCanvas/PlayButton");
    EXPECT_EQ(Progress(), "1/10");
}

TEST_F(Levels, TilesShowTheirStateStarsAndNumber) {
    // Levels 1, 2 and 4 completed with 3, 2 and 1 stars; level 3 not.
    PlayerPrefs::SetInt("Completed0", 1);
    PlayerPrefs::SetInt("Completed1", 1);
    PlayerPrefs::SetInt("Completed3", 1);
    PlayerPrefs::SetInt("Star0", 3);
    PlayerPrefs::SetInt("Star1", 2);
    PlayerPrefs::SetInt("Star3", 1);
    Open("Garage");
    OpenLevelList();
    ASSERT_TRUE(Active("GarageCanvas/Levels"));
    EXPECT_TRUE(Active("GarageCanvas/PlayButton")) << "choosing the career shows the play button behind the list";
    EXPECT_FALSE(Active("GarageCanvas/TypeOfRace"));
    // A tile is playable when the key before its own is set. Level 5 is in progress because
    // Completed3 exists, even though level 4 is itself locked; level 6 is locked because
    // Completed4 is missing.
    struct Case {
        int level;
        LevelGUIState state;
        const char* number;
        const char* face;
        int stars;
    } cases[] = {
        {1, LevelGUIState::Completed, "1", "level_tile", 3},
        {2, LevelGUIState::Completed, "2", "level_tile", 2},
        {3, LevelGUIState::InProgress, "3", "level_tile", 0},
        {4, LevelGUIState::Locked, "", "level_tile_locked", 1},  // its own key is there, the one before is not
        {5, LevelGUIState::InProgress, "5", "level_tile", 0},
        {6, LevelGUIState::Locked, "", "level_tile_locked", 0},
        {10, LevelGUIState::Locked, "", "level_tile_locked", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        const auto& tile = Get<LevelGUI>(Tile(c.level));
        EXPECT_EQ(tile.state, c.state);
        EXPECT_EQ(Get<Text>(Tile(c.level) + "/Number").text, c.number);
        EXPECT_EQ(Get<UiImage>(Tile(c.level)).sprite, c.face);
        // Stars light from the first: with 2 stars, Star1 and Star2 are on and Star3 is off. These
        // are child objects of the tile, not the preference keys of the same name.
        for (int s = 0; s < 3; ++s)
            EXPECT_EQ(Get<UiImage>(Tile(c.level) + "/Stars/Star" + std::to_string(s + 1)).sprite,
                      s < c.stars ? "star_on" : "star_off")
                << "star " << s + 1;
    }
}

TEST_F(Levels, APlayableTileStartsItsLevelAndALockedOneDoesNothing) {
    Open("Garage");
    OpenLevelList();
    // Click fails the test if the control can't be clicked, so a locked tile must accept the click
    // and ignore it. It goes first, while neither key has been written.
    Click(Tile(2));
    EXPECT_FALSE(PlayerPrefs::HasKey("LevelID")) << "level 2 is locked";
    EXPECT_FALSE(PlayerPrefs::HasKey("CurrentScene"));
    Click(Tile(1));
    // The saved id counts from 0, so tile 1 stores 0.
    EXPECT_EQ(PlayerPrefs::GetInt("LevelID", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetString("CurrentScene", ""), "Levels");
    Seconds(6);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "City");
}

// Career and free drive both end in the City scene; the saved CurrentScene tells them apart,
// "Levels" for a career level and "City" here.
TEST_F(Levels, TheFreeDriveSavesItsModeAndLeaves) {
    Open("Garage");
    Click("GarageCanvas/PlayButton");
    Click("GarageCanvas/TypeOfRace/Panel/FreeDrive");
    EXPECT_EQ(PlayerPrefs::GetString("CurrentScene", ""), "City");
    Seconds(6);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "City");
}

}  // namespace
