// The way to the goal: every level's bay carries the bobbing arrow from the
// start, and while the bay is out of view an arrow at the screen's edge turns
// towards it (down the screen for a bay behind the car), with the metres to
// it; it goes as soon as the bay comes into view and once the level is
// decided. In the free drive it points to the next checkpoint or a coin.
#include <cmath>
#include <string>

#include "game/arrow_pointer.h"
#include "game/parking_manager.h"
#include "game/way_arrow.h"
#include "platform/render/components/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_controller.h"
#include "support/game_harness.h"

using namespace Platform;
using TorvikGame::Game::WayArrow;

namespace {

class WayToTheGoal : public TestSupport::GameHarness {
protected:
    std::string AdSettings() const override { return "seed=7,fill=0"; }
    void SetUp() override {
        GameHarness::SetUp();
        Canvas::SetScreenSize(1280, 720);
    }
    void OpenCity(const char* mode, int level = 0) {
        PlayerPrefs::SetString("CurrentScene", mode);
        PlayerPrefs::SetInt("LevelID", level);
        Open("City");
        Seconds(1);
    }
    WayArrow& Arrow(const std::string& canvas) {
        SceneObject* o = Find(canvas + "/WayArrow");
        EXPECT_NE(o, nullptr);
        return *o->GetComponent<WayArrow>();
    }
    Transform& Car() { return Scene().FindObjectOfType<VehicleController>()->gameObject().GetTransform(); }
};

}  // namespace

TEST_F(WayToTheGoal, EveryLevelsBayCarriesTheBobbingArrow) {
    for (int level = 0; level < 10; ++level) {
        OpenCity("Levels", level);
        auto* manager = Scene().FindObjectOfType<ParkingManager>();
        ASSERT_NE(manager, nullptr) << "level " << level + 1;
        SceneObject* bay = manager->gameObject().Parent();
        ASSERT_NE(bay, nullptr);
        SceneObject* arrow = bay->FindChild("Arrow");
        ASSERT_NE(arrow, nullptr) << "level " << level + 1;
        EXPECT_TRUE(arrow->activeInHierarchy());
        EXPECT_NE(arrow->GetComponent<ArrowPointer>(), nullptr);
        // Over the bay, above the tallest car.
        const Vec3 d = arrow->GetTransform().Position() - bay->GetTransform().Position();
        EXPECT_LT(std::hypot(d.x, d.z), 0.01f) << "level " << level + 1;
        EXPECT_GT(d.y, 3.0f);
    }
}

TEST_F(WayToTheGoal, ABayBehindTheCarIsPointedAtFromTheBottomEdge) {
    OpenCity("Levels", 1);  // the reverse bay, behind the start
    WayArrow& way = Arrow("LevelHud");
    ASSERT_TRUE(way.Shown());
    EXPECT_NEAR(way.Angle(), -90.0f, 25.0f) << "down the screen, towards the back of the car";
    EXPECT_NEAR(way.Distance(), 14.0f, 1.0f);
    EXPECT_TRUE(Find("LevelHud/WayArrow/Arrow")->activeSelf());
    EXPECT_EQ(Find("LevelHud/WayArrow/Arrow/Plate/Distance")->GetComponent<Text>()->text, "14 m");
}

TEST_F(WayToTheGoal, AtEveryLevelsStartTheBayIsInViewOrPointedAt) {
    for (int level = 0; level < 10; ++level) {
        OpenCity("Levels", level);
        WayArrow& way = Arrow("LevelHud");
        SceneObject* bay = Scene().FindObjectOfType<ParkingManager>()->gameObject().Parent();
        const Vec3 v = Camera::Main()->WorldToViewportPoint(bay->GetTransform().Position() + Vec3(0, way.aimHeight, 0));
        const bool inView = v.z > 0 && v.x > 0.03f && v.x < 0.97f && v.y > 0.03f && v.y < 0.97f;
        EXPECT_NE(inView, way.Shown()) << "level " << level + 1 << ": the edge arrow shows exactly while the bay is out of view";
        EXPECT_EQ(Find("LevelHud/WayArrow/Arrow")->activeSelf(), way.Shown());
    }
}

TEST_F(WayToTheGoal, TheArrowGoesWhenTheLevelIsDecidedOrPaused) {
    OpenCity("Levels", 1);
    WayArrow& way = Arrow("LevelHud");
    ASSERT_TRUE(way.Shown());
    Time::setTimeScale(0);
    Frames(1);
    EXPECT_FALSE(way.Shown()) << "hidden under the pause and leave windows";
    Time::setTimeScale(1);
    Frames(1);
    EXPECT_TRUE(way.Shown());
    Scene().FindObjectOfType<ParkingManager>()->FinisheD = true;
    Frames(1);
    EXPECT_FALSE(way.Shown());
}

TEST_F(WayToTheGoal, TheFreeDrivePointsToTheNextCheckpointOrACoin) {
    OpenCity("City");
    WayArrow& way = Arrow("CoinCounter");
    EXPECT_FALSE(Find("LevelHud/WayArrow")->activeInHierarchy()) << "the career arrow is not in the free drive";
    // Turned away from everything near, something to drive to is always pointed at or in view.
    for (float heading : {0.0f, 90.0f, 180.0f, 270.0f}) {
        Car().SetRotation(glm::angleAxis(glm::radians(heading), Vec3(0, 1, 0)));
        Seconds(0.5);
        if (way.Shown()) {
            EXPECT_GT(way.Distance(), 1.0f);
        }
    }
    EXPECT_GT(way.Distance(), 0.0f) << "a goal was found";
}
