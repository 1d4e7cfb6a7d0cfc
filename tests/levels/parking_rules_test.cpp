// The parking rules on the real bay, obstacle and window templates: a stand-in
// car body (tagged "Player", with its "Front" and "Back" colliders) is placed in
// and around the bay frame by frame; obstacles are hit through their collision hook.
#include <cmath>
#include <string>

#include "game/collision_item_car.h"
#include "game/parking_manager.h"
#include "platform/data/scene_builder.h"
#include "platform/engine/time.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/components/light.h"
#include "platform/render/components/mesh_renderer.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "support/game_harness.h"

using namespace Platform;
using Platform::PlayerPrefs;

namespace {

// A 4.8 m long body like the largest car, and the level around the bay at the origin.
std::string SceneText(const std::string& bayOverrides, const std::string& backY) {
    // Both arguments are pasted into the JSON as they stand. bayOverrides follows the bay's name,
    // so it must be empty or start with a comma; backY must be a number. The car starts 20 units
    // behind the bay, and its nose and tail colliders sit at +2.35 and -2.35, just inside the
    // body's half length of 2.4.
    return R"({"objects":[
      {"name":"Events","components":[{"type":"SceneEvents"}]},{"name":"DriveCanvas"},
      {"template":"Prefabs/UI/LevelHud"},{"template":"Prefabs/UI/FinishWindow"},{"template":"Prefabs/UI/FailedWindow"},
      {"name":"Level","children":[{"name":"Start"},
        {"template":"Prefabs/Levels/Parts/Bay","name":"Bay")" + bayOverrides + R"(},
        {"template":"Prefabs/Levels/Parts/ParkedCar","name":"Parked","position":[4,0,0]}]},
      {"name":"Car","tag":"Player","position":[0,0,-20],"components":[
        {"type":"Platform.RigidBody","fields":{"isKinematic":true,"useGravity":false}},
        {"type":"Platform.BoxCollider","fields":{"size":[1.8,0.8,4.8],"center":[0,0.7,0]}}],
       "children":[
        {"name":"Front","tag":"Front","position":[0,0.5,2.35],"components":[{"type":"Platform.BoxCollider","fields":{"size":[1.4,0.4,0.2]}}]},
        {"name":"Back","tag":"Back","position":[0,)" + backY + R"(,-2.35],"components":[{"type":"Platform.BoxCollider","fields":{"size":[1.4,0.4,0.2]}}]}]}]})";
}

// Each test loads a scene, puts the car somewhere or hits an obstacle, lets frames run and then
// reads the manager, the windows and the saved prefs. Prefs outlive a Load, which is what lets a
// test replay a level it has already won.
class ParkingRulesTest : public TestSupport::GameHarness {
protected:
    void Load(const std::string& bayOverrides = "", const std::string& backY = "0.5") {
        auto built = SceneBuilder::BuildFromText(SceneText(bayOverrides, backY), "City", "test.json");
        ASSERT_TRUE(built.scene) << built.error;
        // The old car is shut down while its scene is still the active one; after the next line
        // Find would look in the new scene.
        DropCar();
        Engine::SetActiveScene(std::move(built.scene));
        Frames(2);
        manager = Find("Level/Bay/Manager")->GetComponent<ParkingManager>();
        ASSERT_NE(manager, nullptr);
    }
    // The stand-in car's colliders leave before its body.
    void DropCar() {
        // There is no scene before the first Load, and the leave window's scene has no car, so
        // both cases fall through without doing anything.
        if (Engine::ActiveScene())
            if (SceneObject* car = Find("Car")) {
                for (auto& c : car->Children()) c->SetActive(false);
                for (auto& c : car->Components())
                    if (!dynamic_cast<RigidBody*>(c.get())) c->SetEnabled(false);
            }
    }
    void TearDown() override {
        DropCar();
        GameHarness::TearDown();
    }
    // The transform and the rigid body are both given the new place, so that the two agree on
    // where the car is. The height is always 0.
    void PlaceCar(float x, float z) {
        SceneObject* car = Find("Car");
        car->GetTransform().SetPosition({x, 0, z});
        car->GetComponent<RigidBody>()->MovePosition({x, 0, z});
    }
    // No physics contact is needed: the hook is called directly on each of the obstacle's
    // components with the car as the other party, so its effects can be read without running a
    // frame.
    void Hit(const std::string& obstacle) {
        Collision c;
        c.gameObject = Find("Car");
        for (auto& comp : Find(obstacle)->Components()) comp->OnCollisionBegin(c);
    }
    bool Active(const std::string& path) { return Find(path)->activeInHierarchy(); }
    std::string TextAt(const std::string& path) { return Find(path)->GetComponent<Text>()->text; }
    // The marking's colour; its fill keeps its own translucency whatever the colour.
    glm::vec3 BayColour() {
        // Cutting the colour to three parts drops alpha, so tests can compare with plain white or
        // green.
        return glm::vec3(Find("Level/Bay/Marking")->GetComponent<MeshRenderer>()->MaterialAt(0)->Color());
    }
    // The scene owns this component, so the pointer is good only for the scene of the latest Load,
    // which fetches it again.
    ParkingManager* manager = nullptr;
};

}  // namespace

TEST_F(ParkingRulesTest, StandingInTheBayScoresOnceWithStarsCoinsAndProgress) {
    Load();
    EXPECT_FALSE(Active("FinishWindow"));
    PlaceCar(0, 0);
    Frames(6);
    EXPECT_TRUE(manager->FinisheD);
    // A default of -1 tells a key that was never written from one holding 0. LevelID is not set
    // here, and the progress keys end in 0.
    EXPECT_EQ(PlayerPrefs::GetInt("Completed0", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Star0", -1), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins", -1), 10);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelXP", -1), 10);
    EXPECT_EQ(TextAt("FinishWindow/Panel/Earned"), "Earned $10");
    EXPECT_EQ(PlayerPrefs::GetInt("TotalPassed", -1), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("PassedLevels"));  // "LevelNum" absent: first passes are not counted
    EXPECT_TRUE(Active("FinishWindow"));
    EXPECT_TRUE(Active("FinishWindow/Panel/Stars/Three"));
    EXPECT_FALSE(Active("FinishWindow/Panel/Stars/Two"));
    EXPECT_FALSE(Active("FinishWindow/Panel/Times"));  // no countdown on this level
    EXPECT_EQ(BayColour(), glm::vec3(0, 1, 0));
    EXPECT_TRUE(Find("Car")->GetComponent<RigidBody>()->isKinematic);
    // Standing on: one scoring per attempt.
    Frames(30);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalPassed", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins", -1), 10);
    // A replay of the won level pays half.
    Load();
    PlaceCar(0, 0);
    Frames(6);
    ASSERT_TRUE(manager->FinisheD);
    // The prefs still hold the first win, so this one pays 5 on top of the 10 already there.
    EXPECT_EQ(PlayerPrefs::GetInt("Coins", -1), 15);
    EXPECT_EQ(TextAt("FinishWindow/Panel/Earned"), "Earned $5 (replay)");
}

// Raising the Back collider to a height of 6 takes it out of its zone while the body stays where a
// winning car would stand, so the tail alone decides the result.
TEST_F(ParkingRulesTest, TheTailOutsideTheBackZoneScoresNothingAndTheBayStaysWhite) {
    // The body over all four corners and the nose in the front zone; the tail held out of the back zone.
    Load("", "6");
    PlaceCar(0, 0);
    Frames(10);
    EXPECT_TRUE(manager->t0 && manager->t1 && manager->t2 && manager->t3 && manager->tFront);
    EXPECT_FALSE(manager->tBack);
    EXPECT_FALSE(manager->FinisheD);
    EXPECT_FALSE(PlayerPrefs::HasKey("Completed0"));
    EXPECT_EQ(BayColour(), glm::vec3(1, 1, 1));
}

TEST_F(ParkingRulesTest, CollisionsCountWithACooldownSetOffTheAlarmAndTheFourthFails) {
    // The level is chosen before Load, and its number ends the progress key checked at the end,
    // Completed2.
    PlayerPrefs::SetInt("LevelID", 2);
    Load();
    auto* parked = Find("Level/Parked")->GetComponent<CollisionItemCar>();
    // An ASSERT, because the first light is indexed further down.
    ASSERT_EQ(parked->AlarmLights.size(), 4u);
    Hit("Level/Parked");
    Hit("Level/Parked");  // within the cooldown: not counted
    EXPECT_EQ(manager->CollisionCount, 1);
    EXPECT_EQ(TextAt("LevelHud/Touches/Count"), "1");
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCollisions", 0), 1);
    Frames(1);
    // The light's state is noted rather than assumed, so the check holds whichever half of the
    // flash the alarm is in.
    const bool lit = parked->AlarmLights[0]->enabled();
    Seconds(0.4);
    EXPECT_NE(parked->AlarmLights[0]->enabled(), lit);  // the alarm flashes
    // Waiting 3.1 seconds outlasts the cooldown, so touches two and three both count, and the
    // level is still not failed after them.
    for (int i = 2; i <= 3; ++i) {
        Seconds(3.1);
        Hit("Level/Parked");
        EXPECT_EQ(manager->CollisionCount, i);
    }
    EXPECT_FALSE(Active("FailedWindow"));
    Seconds(3.1);
    Hit("Level/Parked");
    EXPECT_TRUE(Active("FailedWindow"));
    EXPECT_EQ(PlayerPrefs::GetInt("TotalFailed", 0), 1);
    // Five hits have been made by now, but the second fell within the cooldown, which leaves 4.
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCollisions", 0), 4);
    // The manager component is looked up afresh after these frames, since the pointer kept from
    // Load must not be used once it is gone.
    Frames(2);
    EXPECT_EQ(Find("Level/Bay/Manager")->GetComponent<ParkingManager>(), nullptr);  // judging is over
    EXPECT_EQ(TextAt("FailedWindow/Panel/Touches/Count"), "4");
    EXPECT_FALSE(Active("FailedWindow/Panel/Time"));  // no clock on this level, so no time left
    EXPECT_EQ(TextAt("FailedWindow/Panel/Reason"), "Too many touches");
    EXPECT_EQ(Find("FailedWindow/Panel/Touches/Caption")->GetComponent<Text>()->color, (Color{1, 0, 0, 1}));
    // Later hits and parking change nothing.
    Seconds(3.1);
    Hit("Level/Parked");
    PlaceCar(0, 0);
    Frames(10);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalFailed", 0), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("Completed2"));
}

TEST_F(ParkingRulesTest, TheCountdownFailsTheLevelOnceAndTheWindowMarksTheTime) {
    Load(R"(,"overrides":{"Manager":{"ParkingManager":{"timeLimit":true,"minutes":0,"seconds":2}}})");
    EXPECT_TRUE(Active("LevelHud/Countdown"));
    Seconds(1);
    // Slightly less than one of the two seconds is left, as Load ran two frames of its own, and
    // the clock shows whole seconds rounded down.
    EXPECT_EQ(TextAt("LevelHud/Countdown/Time"), "00:00");
    Seconds(1.5);
    EXPECT_TRUE(manager->TimeFailed());
    EXPECT_TRUE(Active("FailedWindow"));
    // Time runs on well past the limit to show that the failure is counted once and not again on
    // later frames.
    Seconds(2);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalFailed", 0), 1);
    EXPECT_EQ(TextAt("FailedWindow/Panel/Reason"), "Time is up");
    EXPECT_EQ(TextAt("FailedWindow/Panel/Time/Time"), "00:00");
    EXPECT_EQ(Find("FailedWindow/Panel/Time")->GetComponent<UiImage>()->color, (Color{1, 0, 0, 1}));
    EXPECT_NE(Find("FailedWindow/Panel/Touches/Caption")->GetComponent<Text>()->color, (Color{1, 0, 0, 1}));
    // Parking after the clock ran out scores nothing.
    PlaceCar(0, 0);
    Frames(10);
    EXPECT_FALSE(PlayerPrefs::HasKey("Completed0"));
}

// Minutes and seconds are compared together as one time. In the second case 0:50 is stored and
// 1:05 is left, so the new time wins although its seconds are fewer.
TEST_F(ParkingRulesTest, TheBestTimeKeepsTheLargestTimeLeft) {
    struct Case {
        float storedMinutes, storedSeconds, minutes, seconds, wantMinutes, wantSecondsAtLeast;
    } cases[] = {
        {1, 10, 1, 20, 1, 19},  // same minute, more seconds left: the seconds are replaced
        {0, 50, 1, 5, 1, 4},    // a minute more left: both replaced
        {2, 0, 1, 30, 2, 0},    // less left: kept
    };
    for (const auto& c : cases) {
        // A fresh store for each case keeps the win and best time of the one before from leaking
        // in.
        PlayerPrefs::OpenInMemory();
        PlayerPrefs::SetFloat("Minutes0", c.storedMinutes);
        PlayerPrefs::SetFloat("Seconds0", c.storedSeconds);
        Load(R"(,"overrides":{"Manager":{"ParkingManager":{"timeLimit":true,"minutes":)" + std::to_string(c.minutes) +
             R"(,"seconds":)" + std::to_string(c.seconds) + "}}}");
        PlaceCar(0, 0);
        Frames(6);
        ASSERT_TRUE(manager->FinisheD);
        EXPECT_EQ(PlayerPrefs::GetFloat("Minutes0", -1), c.wantMinutes);
        EXPECT_GE(PlayerPrefs::GetFloat("Seconds0", -1), c.wantSecondsAtLeast);
        // The clock runs for a few frames before the car is judged, so 1:20 is saved as a little
        // under 80 seconds; the one-second range allows for that.
        EXPECT_LE(PlayerPrefs::GetFloat("Seconds0", -1), c.wantSecondsAtLeast + 1.0f);
        EXPECT_TRUE(Active("FinishWindow/Panel/Times"));
        // Only the start of the text is compared, because the digits after it differ from case to
        // case.
        EXPECT_EQ(TextAt("FinishWindow/Panel/Times/Best").rfind("Best Time : 0", 0), 0u);
    }
}

TEST_F(ParkingRulesTest, TheLeaveQuestionHoldsTheDriveAsThePauseWindowDoes) {
    // This scene is built without Load, since it has no bay and no manager to find.
    auto built = SceneBuilder::BuildFromText(R"({"objects":[{"name":"Events","components":[{"type":"SceneEvents"}]},
        {"template":"Prefabs/UI/LeaveLevelWindow"}]})", "City", "leave.json");
    ASSERT_TRUE(built.scene) << built.error;
    Engine::SetActiveScene(std::move(built.scene));
    Frames(2);
    SceneObject* window = Find("LeaveLevelWindow");
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->activeInHierarchy());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    window->SetActive(true);  // as the leave button shows it
    // No frame is run between showing the window and this check: the time scale has to change
    // within SetActive itself, and come back the same way.
    EXPECT_EQ(Time::timeScale(), 0.0f);
    window->SetActive(false);  // STAY
    EXPECT_EQ(Time::timeScale(), 1.0f);
}
