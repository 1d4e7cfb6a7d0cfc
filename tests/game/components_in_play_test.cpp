// The pieces a player meets in the real scenes, met as a player meets them:
// a cone driven into knocks and tips over, the indicators blink toward the
// checkpoint, an overturned car gets a flip button that rights it, a drop off
// the deck fails the level, the route ends at its finish, result windows
// hide the banner, NEXT goes to the next level, the career's garage button
// asks first, and an unlock replayed on a later visit keeps the player's car.
#include <algorithm>
#include <cmath>
#include <string>

#include "game/checkpoint_manager.h"
#include "game/collidable_object.h"
#include "game/destroy_coin.h"
#include "game/parking_manager.h"
#include "platform/ads/ad_mediation.h"
#include "platform/audio/audio_source.h"
#include "platform/input/input.h"
#include "platform/physics/rigid_body.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"
#include "platform/vehicle/indicator_lights.h"
#include "platform/vehicle/vehicle_controller.h"
#include "support/game_harness.h"

using namespace Platform;

namespace {

class InPlay : public TestSupport::GameHarness {
protected:
    std::string AdSettings() const override { return "seed=7,fill=1,latency=0.1,interstitial=0"; }
    void TearDown() override {
        Input::Reset();
        EventSystem::Reset();
        GameHarness::TearDown();
    }
    void OpenCity(const char* mode, int level = 0) {
        PlayerPrefs::SetString("CurrentScene", mode);
        PlayerPrefs::SetInt("LevelID", level);
        Open("City");
        Seconds(1);  // the banner has loaded by then
        ASSERT_NE(Car(), nullptr);
        ASSERT_TRUE(BannerVisible());
    }
    VehicleController* Car() { return Scene().FindObjectOfType<VehicleController>(); }
    SceneObject& CarObject() { return Car()->gameObject(); }
    void Click(const std::string& path) {
        std::string why;
        ASSERT_TRUE(EventSystem::ClickPath(Scene(), path, why)) << why;
    }
    bool Active(const std::string& path) {
        SceneObject* o = Find(path);
        return o && o->activeInHierarchy();
    }
    static bool BannerVisible() { return Ads::AdMediation::Instance().ScreenState().bannerVisible; }
};

}  // namespace

TEST_F(InPlay, ACarDrivenIntoAConeHearsItAndKnocksItOver) {
    OpenCity("City");
    SceneObject* cone = Find("FreeDrive/StreetCones/StreetCone0");
    ASSERT_NE(cone, nullptr);
    auto* obstacle = cone->GetComponent<TorvikGame::Game::CollidableObject>();
    auto* sound = cone->GetComponent<AudioSource>();
    ASSERT_NE(obstacle, nullptr);
    ASSERT_NE(sound, nullptr);
    const Vec3 at = cone->GetTransform().Position();
    // The cones stand in the other lane: the player steers at the first one.
    Input::InjectKey("up", true);
    bool heard = false;
    for (int i = 0; i < 400 && !heard; ++i) {
        const Transform& car = CarObject().GetTransform();
        const float heading = glm::degrees(std::atan2(car.Forward().x, car.Forward().z));
        Input::InjectAxis("Horizontal", std::clamp(0.3f * (at.x - car.Position().x) - 0.05f * heading, -0.5f, 0.5f));
        Frames(1);
        heard = sound->isPlaying();
    }
    Input::InjectKey("up", false);
    Input::ResetAxis("Horizontal");
    ASSERT_TRUE(heard) << "the cone was never hit";
    EXPECT_TRUE(obstacle->_wasCollision);
    EXPECT_EQ(sound->clip.name, "collision");
    Seconds(1.5);
    // Knocked over and away: tipped or moved off its spot, or already cleared from the street (a hit
    // cone goes once the car has left it), so it is looked up again rather than read through the old pointer.
    cone = Find("FreeDrive/StreetCones/StreetCone0");
    if (cone) {
        const Transform& t = cone->GetTransform();
        EXPECT_TRUE(t.Up().y < 0.8f || glm::length(t.Position() - at) > 0.5f);
    }
}

TEST_F(InPlay, TheIndicatorsBlinkTowardTheCurrentCheckpoint) {
    OpenCity("City");
    auto* lights = CarObject().GetComponent<IndicatorLights>();
    ASSERT_NE(lights, nullptr);
    EXPECT_TRUE(lights->active);
    ASSERT_NE(lights->target, nullptr);
    EXPECT_EQ(lights->target, &Find("FreeDrive/Checkpoints/Checkpoint0")->GetTransform());
    // The first checkpoint lies to the car's right: only the right lamps flash, on and off.
    int rightOn = 0, rightOff = 0, leftOn = 0;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        (Active(CarObject().Path() + "/IndicatorRight") ? rightOn : rightOff) += 1;
        leftOn += Active(CarObject().Path() + "/IndicatorLeft");
    }
    EXPECT_GT(rightOn, 20);
    EXPECT_GT(rightOff, 20);
    EXPECT_EQ(leftOn, 0);
    // The trailer's lights point at the same checkpoint (they flash once it is hitched).
    auto* trailer = Find("FreeDrive/Trailer")->GetComponent<IndicatorLights>();
    ASSERT_NE(trailer, nullptr);
    EXPECT_EQ(trailer->target, lights->target);
}

TEST_F(InPlay, AnOverturnedCarGetsAFlipButtonThatRightsIt) {
    OpenCity("City");
    EXPECT_FALSE(Active("DriveCanvas/FlipButton"));
    // Roll it onto its roof, a little above the street, and let it land.
    Transform& t = CarObject().GetTransform();
    t.SetPosition(t.Position() + Vec3(0, 1.2f, 0));
    t.SetRotation(glm::angleAxis(glm::radians(180.0f), Vec3(0, 0, 1)));
    Seconds(2);
    ASSERT_LT(t.Up().y, -0.5f) << "the car should lie on its roof";
    ASSERT_TRUE(Active("DriveCanvas/FlipButton"));
    Click("DriveCanvas/FlipButton");
    Frames(1);
    EXPECT_FALSE(Active("DriveCanvas/FlipButton")) << "gone as soon as the car is upright";
    Seconds(2);
    EXPECT_GT(t.Up().y, 0.95f);
    EXPECT_FALSE(Active("DriveCanvas/FlipButton"));
}

TEST_F(InPlay, FallingOffTheDeckFailsTheLevel) {
    OpenCity("Levels", 7);
    SceneObject* zone = Find("Levels/Level08/Deck/DropZoneLeft");
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->tag, "DeathZone");
    // Over the deck's open edge beside the ramp, down into the drop.
    Transform& t = CarObject().GetTransform();
    t.SetPosition(zone->GetTransform().Position() + Vec3(0, 2.0f, 0));
    t.SetRotation(zone->GetTransform().Rotation());
    Seconds(2);
    EXPECT_TRUE(Active("FailedWindow"));
    EXPECT_EQ(Find("FailedWindow/Panel/Reason")->GetComponent<Text>()->text, "Off the deck");
    EXPECT_FALSE(BannerVisible()) << "the failed window shows without the banner";
}

TEST_F(InPlay, TheRouteEndsAtItsFinishLine) {
    OpenCity("City");
    auto* chain = Find("FreeDrive/Checkpoints")->GetComponent<CheckpointManager>();
    ASSERT_NE(chain, nullptr);
    for (int i = 0; i < 5; ++i) chain->NextCheckpoint();  // every checkpoint passed
    ASSERT_TRUE(Active("FreeDrive/Checkpoints/Finish"));
    Transform& t = CarObject().GetTransform();
    t.SetPosition(Find("FreeDrive/Checkpoints/Finish")->GetTransform().Position() + Vec3(0, 0.2f, -2));
    Input::InjectKey("up", true);
    Seconds(1.5);
    Input::InjectKey("up", false);
    EXPECT_TRUE(Active("FreeDrive/RouteWindow"));
    EXPECT_EQ(Car()->enginePower, 0.0f);
    EXPECT_FALSE(BannerVisible()) << "the route's window shows without the banner";
    Click("FreeDrive/RouteWindow/Panel/Garage");
    Seconds(4);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Garage");
}

TEST_F(InPlay, NextGoesOnToTheNextLevel) {
    OpenCity("Levels", 3);
    Find("FinishWindow")->SetActive(true);
    Frames(2);
    EXPECT_FALSE(BannerVisible());
    Click("FinishWindow/Panel/Next");
    Frames(3);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelID", -1), 4);
    EXPECT_TRUE(Active("Levels/Level05"));
    EXPECT_FALSE(Active("Levels/Level04"));
}

TEST_F(InPlay, TheCareersGarageButtonAsksFirst) {
    OpenCity("Levels", 0);
    EXPECT_FALSE(Active("CityCanvas/GarageButton")) << "the free drive's direct way back";
    Click("LevelHud/GarageButton");
    Frames(1);
    EXPECT_TRUE(Active("LeaveLevelWindow"));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "City");
    Click("LeaveLevelWindow/Panel/Stay");
    Frames(1);
    EXPECT_FALSE(Active("LeaveLevelWindow"));
}

TEST_F(InPlay, CoinsSpinAtTheSameRateAtAnyFrameRate) {
    OpenCity("City");
    Transform& coin = Find("FreeDrive/Coins/Coin00")->GetTransform();
    const Vec3 f0 = coin.Forward();
    Seconds(0.25);  // 75 degrees at 300 a second
    const float turned = glm::degrees(std::acos(std::clamp(glm::dot(f0, coin.Forward()), -1.0f, 1.0f)));
    EXPECT_NEAR(turned, 75.0f, 3.0f);
}

TEST_F(InPlay, AnUnlockReplayedOnALaterVisitKeepsThePlayersCar) {
    // The offer car's video was watched on an earlier visit; the player chose the hatchback since.
    PlayerPrefs::SetInt("53d18dcc-38c5-4221-b076-3c3d9925d8b5", 1);
    PlayerPrefs::SetInt("BoughtCar4", 1);
    PlayerPrefs::SetInt("CarIndex", 0);
    Open("Garage");
    Frames(3);
    EXPECT_EQ(PlayerPrefs::GetInt("CarIndex", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("BoughtCar4", 0), 1);
}

TEST_F(InPlay, TheTrailersArrowGoesWhenTheCarFirstComesNear) {
    OpenCity("City");
    ASSERT_TRUE(Active("FreeDrive/TrailerArrow"));
    Transform& t = CarObject().GetTransform();
    t.SetPosition(Find("FreeDrive/TrailerVolume")->GetTransform().Position() + Vec3(8, 0.3f, 0));
    Seconds(0.5);
    EXPECT_EQ(Find("FreeDrive/TrailerArrow"), nullptr);
    EXPECT_TRUE(Active("TopCamera")) << "the trailer camera inside the volume";
}
