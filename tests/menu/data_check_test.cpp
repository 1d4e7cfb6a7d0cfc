// Bad garage data is refused with the file and where in it: a car record
// without a template, a negative price, a level tile outside 1..10, a picture
// that is not there.
#include "menu_harness.h"
#include "support/run_game.h"

namespace {

namespace fs = std::filesystem;

// Builds a throwaway asset folder with four faulty scenes, runs the game on it twice and searches
// its error output for the expected text. Tiles.json is rewritten between the runs: the unknown
// state name is expected with its JSON path in the first, the level range and the sprite with
// their object paths in the second.
TEST(MenuData, CheckDataNamesTheFileAndThePathOfEachFault) {
    const fs::path root = fs::path(TORVIK_BINARY_DIR) / ("menu-bad-data-" + std::to_string(getpid()));
    // Process ids get reused, so a folder left by an interrupted run could carry the same name;
    // removing a missing folder is no error.
    fs::remove_all(root);
    fs::create_directories(root / "scenes");
    fs::create_directories(root / "Prefabs" / "Cars");
    fs::copy_file(fs::path(TORVIK_SOURCE_DIR) / "assets" / "settings.json", root / "settings.json");
    // A career of ten levels.
    fs::create_directories(root / "Prefabs" / "Levels");
    for (int i = 1; i <= 10; ++i) {
        const std::string name = (i < 10 ? "Level0" : "Level") + std::to_string(i);
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the game process reads it.
        std::ofstream(root / "Prefabs" / "Levels" / (name + ".json"))
            << R"({"name": ")" << name << R"(", "children": [{"name": "Start"}]})";
    }
    // With this one template present, the negative price is the single fault in its record, and
    // NoSuchCar has no file to match.
    std::ofstream(root / "Prefabs" / "Cars" / "TestCar0.json") << MenuTest::CarTemplate(0);
    // Opening the stream truncates the file, so calling this again with the same name replaces the
    // scene.
    auto scene = [&](const std::string& name, const std::string& objects) {
        std::ofstream(root / "scenes" / (name + ".json")) << R"({"objects": [)" + objects + "]}";
    };
    // Record 0 is complete and record 1 lacks its Prefab, so the expected path must end in
    // /_carsData/1.
    scene("NoTemplate", R"({"name":"Stand","components":[{"type":"TorvikGame.Menu.CarSelection","fields":{"_carsData":[
        {"Prefab":"Prefabs/Cars/TestCar0","Price":0},{"Price":100}]}}]})");
    scene("Negative", R"({"name":"Stand","components":[{"type":"TorvikGame.Menu.CarSelection","fields":{"_carsData":[
        {"Prefab":"Prefabs/Cars/TestCar0","Price":-5}]}}]})");
    scene("Missing", R"({"name":"Stand","components":[{"type":"TorvikGame.Menu.CarSelection","fields":{"_carsData":[
        {"Prefab":"Prefabs/Cars/NoSuchCar","Price":5}]}}]})");
    // The bad state sits on the third child, which gives /children/2 in the expected path.
    scene("Tiles", R"({"name":"Grid","children":[
        {"name":"Level0","components":[{"type":"TorvikGame.Menu.LevelsWindow.LevelGUI","fields":{"level":0}}]},
        {"name":"Level11","components":[{"type":"TorvikGame.Menu.LevelsWindow.LevelGUI","fields":{"level":11}}]},
        {"name":"Level5","components":[{"type":"TorvikGame.Menu.LevelsWindow.LevelGUI","fields":{"level":5,
          "state":"Sleeping"}}]},
        {"name":"Face","components":[{"type":"Platform.UI.Image","fields":{"sprite":"no_such_picture"}}]}]})");
    const auto run = TestSupport::RunGameExe({"--check-data", "--assets", root.string()});
    EXPECT_EQ(run.exitCode, 1);
    const std::string f = root.string() + "/scenes/";
    // Each message is searched for as a substring, so their order and any other output don't
    // matter; a miss prints the whole error text.
    for (const std::string& expected : {
             f + "NoTemplate.json: /objects/0/components/0/fields/_carsData/1: a car record needs a Prefab",
             f + "Negative.json: /objects/0/components/0/fields/_carsData/0: Price -5 is below zero",
             f + "Missing.json: /objects/0/components/0/fields/_carsData/0/Prefab: no template 'Prefabs/Cars/NoSuchCar'",
             f + "Tiles.json: /objects/0/children/2/components/0/fields/state: expected one of Completed (0), "
                 "InProgress (1), Locked (2), found \"Sleeping\"",
         })
        EXPECT_NE(run.err.find(expected), std::string::npos) << expected << "\n" << run.err;
    // Faults found once the scene is built name the object path.
    scene("Tiles", R"({"name":"Grid","children":[
        {"name":"Level0","components":[{"type":"TorvikGame.Menu.LevelsWindow.LevelGUI","fields":{"level":0}}]},
        {"name":"Level11","components":[{"type":"TorvikGame.Menu.LevelsWindow.LevelGUI","fields":{"level":11,
          "state":2}}]},
        {"name":"Face","components":[{"type":"Platform.UI.Image","fields":{"sprite":"no_such_picture"}}]}]})");
    const auto again = TestSupport::RunGameExe({"--check-data", "--assets", root.string()});
    for (const std::string& expected : {
             f + "Tiles.json: object 'Grid/Level0': LevelGUI: level 0 is outside 1..10",
             f + "Tiles.json: object 'Grid/Level11': LevelGUI: level 11 is outside 1..10",
             f + "Tiles.json: object 'Grid/Face': Image: sprite names the sprite 'no_such_picture'",
         })
        EXPECT_NE(again.err.find(expected), std::string::npos) << expected << "\n" << again.err;
    // Failed EXPECT checks don't end the test, so the folder is removed after a mismatch too.
    fs::remove_all(root);
}

}  // namespace
