// From above, at the start of the career levels a player meets first: the
// car, the trailer it tows and the bay ahead all show in the part of the
// screen the driving controls leave free, the bay clear of the advert banner.
#include <algorithm>
#include <string>
#include <vector>

#include "driving/camera_switch.h"
#include "platform/render/components/camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "support/game_harness.h"

using namespace Platform;

namespace {

class TopCameraFraming : public TestSupport::GameHarness, public ::testing::WithParamInterface<int> {};

// Rows of the 1280x720 screen, as shares of its height from the bottom: the banner's lower edge
// (80 px from the top) and the speedometer's upper edge (575 px from the top).
constexpr float BannerEdge = 1.0f - 80.0f / 720.0f;
constexpr float ControlsEdge = 1.0f - 575.0f / 720.0f;

struct Shown {
    float low = 1e9f, high = -1e9f, left = 1e9f, right = -1e9f;
    void Take(const Camera& camera, const Vec3& world) {
        const Vec3 v = camera.WorldToViewportPoint(world);
        low = std::min(low, v.y);
        high = std::max(high, v.y);
        left = std::min(left, v.x);
        right = std::max(right, v.x);
    }
};

// The corners of a box round an object's position, along its own axes.
void TakeBox(Shown& shown, const Camera& camera, const Transform& t, float halfWidth, float halfLength) {
    for (float x : {-halfWidth, halfWidth})
        for (float z : {-halfLength, halfLength})
            shown.Take(camera, t.Position() + t.Right() * x + t.Forward() * z);
}

}  // namespace

TEST_P(TopCameraFraming, TheCarItsTrailerAndTheBayShowBetweenTheBannerAndTheControls) {
    const int level = GetParam();  // -1: the free drive, its trailer standing across the town
    PlayerPrefs::SetString("CurrentScene", level < 0 ? "City" : "Levels");
    PlayerPrefs::SetInt("LevelID", std::max(level, 0));
    Open("City");
    Frames(2);
    auto* sw = Find("Driver")->GetComponent<CameraSwitch>();
    ASSERT_NE(sw, nullptr);
    sw->NextCamera();
    Seconds(3);  // the camera has eased onto its framing
    SceneObject* top = Find("TopCamera");
    ASSERT_TRUE(top && top->activeInHierarchy());
    const Camera& camera = *top->GetComponent<Camera>();
    auto* car = Scene().FindObjectOfType<VehicleController>();
    ASSERT_NE(car, nullptr);

    Shown player;
    TakeBox(player, camera, car->transform(), 0.9f, 2.2f);
    for (const SceneObject* trailer : Scene().FindWithTag("Trailer"))
        if (trailer->activeInHierarchy() && glm::length(trailer->GetTransform().Position() - car->transform().Position()) < 12)
            TakeBox(player, camera, trailer->GetTransform(), 1.0f, 2.0f);
    EXPECT_GT(player.low, ControlsEdge) << "level " << level + 1 << ": the car or its trailer under the speedometer";
    EXPECT_LT(player.high, BannerEdge) << "level " << level + 1;
    EXPECT_GT(player.left, 0.0f) << "level " << level + 1;
    EXPECT_LT(player.right, 1.0f) << "level " << level + 1;
    if (level < 0) return;

    const SceneObject* manager = nullptr;
    for (const SceneObject* o : Scene().FindWithTag("Manager"))
        if (o->activeInHierarchy()) manager = o;
    ASSERT_NE(manager, nullptr);
    Shown bay;
    for (const char* end : {"Front", "Back"}) {
        const SceneObject* stop = manager->Parent()->FindChild(end);
        ASSERT_NE(stop, nullptr);
        TakeBox(bay, camera, stop->GetTransform(), 1.3f, 1.0f);
    }
    EXPECT_LT(bay.high, BannerEdge) << "level " << level + 1 << ": the bay's far end under the banner";
    EXPECT_GT(bay.low, ControlsEdge) << "level " << level + 1;
    EXPECT_GT(bay.left, 0.0f) << "level " << level + 1;
    EXPECT_LT(bay.right, 1.0f) << "level " << level + 1;
}

// The free drive; forward into a bay, parallel between parked cars, up the ramp to the deck, the trailer.
INSTANTIATE_TEST_SUITE_P(Levels, TopCameraFraming, ::testing::Values(-1, 0, 2, 7, 8));
