// The driving scene set up from saved preferences: mode groups, the saved
// level, the car spawned at its start, upgrades. Loads the real City.
#include <cmath>

#include "game/instantiate_car.h"
#include "platform/vehicle/vehicle_controller.h"
#include "support/game_harness.h"

using namespace Platform;

namespace {

// Does not open the scene itself: each test writes its preferences first and calls Open
// afterwards, because the saved values decide what the City sets up. A preference written after
// Open would come too late for the setup under test.
class CitySetup : public TestSupport::GameHarness {
protected:
    std::string AdSettings() const override { return "seed=7,fill=0,latency=0.2"; }
    VehicleController* Car() { return Scene().FindObjectOfType<VehicleController>(); }
    // Null when the scene holds no car, so a test can assert on it before it reads the transform,
    // name or tag.
    SceneObject* CarObject() { return Car() ? &Car()->gameObject() : nullptr; }
};

}  // namespace

// Each case opens the City once in a fresh fixture.
struct ModeCase {
    const char* mode;  // nullptr: no key
    bool career;
};
class CityMode : public CitySetup, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(CityMode, TheSavedModeChoosesTheGroup) {
    const ModeCase c = GetParam();
    // A null mode leaves the key unwritten, so that row checks the default, which is the career
    // group.
    if (c.mode) PlayerPrefs::SetString("CurrentScene", c.mode);
    Open("City");
    EXPECT_EQ(Find("Levels")->activeSelf(), c.career);
    EXPECT_EQ(Find("FreeDrive")->activeSelf(), !c.career);
    ASSERT_NE(CarObject(), nullptr);
    if (!c.career) {
        // The free drive starts where the scene's own start marker stands.
        EXPECT_LT(glm::length(CarObject()->GetTransform().Position() - Find("FreeDriveStart")->GetTransform().Position()), 0.5f);
    }
}
// The match is exact and case-sensitive: "Levels" and "1" show the career group, while "levels",
// "2" and "Garage" fall through to the free drive.
INSTANTIATE_TEST_SUITE_P(Modes, CityMode,
                         ::testing::Values(ModeCase{nullptr, true}, ModeCase{"Levels", true}, ModeCase{"City", false},
                                           ModeCase{"levels", false}, ModeCase{"Garage", false}, ModeCase{"1", true},
                                           ModeCase{"2", false}, ModeCase{"", false}));

// The shown value is an index into the children of Levels; storedAfter is what LevelID must hold
// once the scene is open.
struct LevelCase {
    int saved, shown, storedAfter;
};
class CityLevel : public CitySetup, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(CityLevel, TheSavedLevelIsTheOnlyOneShownAndTheCarStandsAtItsStart) {
    const LevelCase c = GetParam();
    PlayerPrefs::SetString("CurrentScene", "Levels");
    PlayerPrefs::SetInt("LevelID", c.saved);
    Open("City");
    const auto& levels = Find("Levels")->Children();
    // Stops the test here if the count differs, since the start marker below is looked up by index
    // without another check.
    ASSERT_EQ(levels.size(), 10u);
    for (std::size_t i = 0; i < levels.size(); ++i)
        EXPECT_EQ(levels[i]->activeSelf(), static_cast<int>(i) == c.shown) << "level " << i;
    EXPECT_EQ(PlayerPrefs::GetInt("LevelID", -1), c.storedAfter);
    // The first child of a level is its start marker, so a level's children must keep that order.
    const Transform& start = levels[static_cast<std::size_t>(c.shown)]->Children()[0]->GetTransform();
    ASSERT_NE(CarObject(), nullptr);
    EXPECT_LT(glm::length(CarObject()->GetTransform().Position() - start.Position()), 0.5f);
    // A dot product of two unit vectors above 0.99 allows the car about 8 degrees off the marker's
    // heading.
    EXPECT_GT(glm::dot(CarObject()->GetTransform().Forward(), start.Forward()), 0.99f);
}
// With ten levels, 9 is the last valid index. A saved 10 or 12 shows level 0 and also rewrites the
// preference to 0.
INSTANTIATE_TEST_SUITE_P(Levels, CityLevel,
                         ::testing::Values(LevelCase{0, 0, 0}, LevelCase{3, 3, 3}, LevelCase{9, 9, 9}, LevelCase{10, 0, 0},
                                           LevelCase{12, 0, 0}));

struct CarCase {
    // The marker is -100 rather than -1 because -1 is itself a tested index.
    int index;  // -100: no key
    const char* car;
    bool error;
};
class CityCar : public CitySetup, public ::testing::WithParamInterface<CarCase> {};

TEST_P(CityCar, TheSavedCarIndexPicksTheTemplateAndAnIndexOutOfRangeSpawnsTheFirst) {
    const CarCase c = GetParam();
    PlayerPrefs::SetString("CurrentScene", "City");
    if (c.index != -100) PlayerPrefs::SetInt("CarIndex", c.index);
    Open("City");
    ASSERT_NE(CarObject(), nullptr);
    EXPECT_EQ(CarObject()->name, c.car);
    EXPECT_EQ(CarObject()->tag, "Player");
    EXPECT_EQ(Scene().FindObjectsOfType<VehicleController>().size(), 1u);
    const std::string error = "Car index " + std::to_string(c.index) +
                              " is outside the 6 car templates of Prefabs/Cars: car 0 is spawned";
    // Checked both ways: the valid rows must not log the message, the two out-of-range rows must.
    EXPECT_EQ(Log::Contains(error), c.error);
}
INSTANTIATE_TEST_SUITE_P(Cars, CityCar,
                         ::testing::Values(CarCase{-100, "Hatchback", false}, CarCase{0, "Hatchback", false},
                                           CarCase{3, "SUV", false}, CarCase{5, "Sports car", false},
                                           CarCase{6, "Hatchback", true}, CarCase{-1, "Hatchback", true}));

struct UpgradeCase {
    int engine, speed, brake;  // -1: no key
    float power, top, brakePower;
};
class CityUpgrade : public CitySetup, public ::testing::WithParamInterface<UpgradeCase> {};

// CarIndex is left unset, so car 0 is spawned and the keys carry its id as their suffix: Engine0,
// Speed0, Brake0.
TEST_P(CityUpgrade, UpgradesComeFromTheSavedLevelsOfTheCarId) {
    const UpgradeCase c = GetParam();
    PlayerPrefs::SetString("CurrentScene", "City");
    if (c.engine >= 0) PlayerPrefs::SetInt("Engine0", c.engine);
    if (c.speed >= 0) PlayerPrefs::SetInt("Speed0", c.speed);
    if (c.brake >= 0) PlayerPrefs::SetInt("Brake0", c.brake);
    Open("City");
    Frames(1);
    ASSERT_NE(Car(), nullptr);
    EXPECT_NEAR(Car()->enginePower, c.power, 0.01f);
    EXPECT_NEAR(Car()->maxSpeed, c.top, 0.01f);
    EXPECT_NEAR(Car()->brakePower, c.brakePower, 0.01f);
}
// Missing keys and level 0 both give the base values. The last row uses three different levels, so
// swapped keys would show: engine 2 turns 70 into 91 (30% more), brake 3 turns 3000 into 4350 (45%
// more).
INSTANTIATE_TEST_SUITE_P(Upgrades, CityUpgrade,
                         ::testing::Values(UpgradeCase{-1, -1, -1, 70, 165, 3000}, UpgradeCase{0, 0, 0, 70, 165, 3000},
                                           UpgradeCase{2, 1, 3, 91, 173.2f, 4350}));
