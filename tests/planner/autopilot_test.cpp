// The autopilot in the real game: a career level loaded as a player reaches
// it, the car handed over with "autopilot park", driven headless at the fixed step.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "assist/park_assist.h"
#include "core/scene_events.h"
#include "game/parking_manager.h"
#include "platform/data/scene_manager.h"
#include "platform/engine/scene.h"
#include "platform/input/input.h"
#include "platform/vehicle/vehicle_controller.h"
#include "support/game_harness.h"

using namespace Platform;

namespace {

class Autopilot : public TestSupport::GameHarness {
protected:
    std::string AdSettings() const override { return "fill=0"; }

    struct Outcome {
        bool finished = false;
        int touches = 0;
        double seconds = 0;
        int plans = 0;
    };

    void LoadLevel(int level, int car) {
        PlayerPrefs::SetInt("LevelID", level - 1);
        PlayerPrefs::SetInt("CarIndex", car);
        Platform::SceneManager::LoadScene(Platform::SceneManager::BuildList().front());
        Frames(180);
        SceneEvents::SendLoadLevels();
        Frames(420);
    }

    Outcome Park(double limit = 90) {
        Outcome o;
        auto* assist = TorvikGame::Assist::ParkAssist::Find();
        auto* manager = Scene().FindObjectOfType<ParkingManager>();
        EXPECT_TRUE(assist && manager);
        if (!assist || !manager) return o;
        assist->Park();
        int frames = 0;
        while (frames < limit * 60 && !manager->FinisheD && !Find("FailedWindow")->activeInHierarchy()) {
            Frames(1);
            ++frames;
            if (getenv("TRACE") && frames % 15 == 0) {
                auto* car = Scene().FindObjectOfType<VehicleController>();
                const Vec3 p = car->transform().Position();
                std::printf("t %.2f  pos %.2f %.2f  v %.2f  steer %.2f  thr %.2f hb %d gear %d  at %zu\n", frames / 60.0, p.x, p.z,
                            car->SpeedKmh() / 3.6, car->steeringInput(), car->throttleInput(), int(car->handbrakeInput()),
                            car->Gear(), assist->Follower().At());
            }
        }
        o.finished = manager->FinisheD;
        o.touches = manager->CollisionCount;
        o.seconds = frames / 60.0;
        o.plans = assist->Plans();
        return o;
    }
};

}  // namespace

TEST_F(Autopilot, ParksOneLevel) {
    const int level = getenv("LEVEL") ? std::atoi(getenv("LEVEL")) : 1;
    const int car = getenv("CAR") ? std::atoi(getenv("CAR")) : 0;
    LoadLevel(level, car);
    const Outcome o = Park();
    std::printf("level %d car %d: finished %d touches %d in %.1f s, %d plans\n", level, car, int(o.finished), o.touches,
                o.seconds, o.plans);
    EXPECT_TRUE(o.finished);
    EXPECT_LE(o.touches, 1);
}
