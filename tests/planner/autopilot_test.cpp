// The autopilot in the real game, and the career's proof of winnability: every
// level with every car, from starts moved and turned and after a random
// false start, with the adverts as the game ships them, is parked by the
// autopilot with at least two stars. Headless at the fixed step.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>

#include "assist/park_assist.h"
#include "core/scene_events.h"
#include "game/parking_manager.h"
#include "platform/data/app_settings.h"
#include "platform/data/scene_manager.h"
#include "platform/engine/scene.h"
#include "platform/input/input.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/components/mesh_renderer.h"
#include "platform/render/mesh_data.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"
#include "platform/runtime/script.h"
#include "platform/vehicle/vehicle_controller.h"
#include "support/game_harness.h"
#include "support/sweeps.h"

using namespace Platform;

namespace {

constexpr int kLevels = 10, kCars = 6, kStarts = 3;

struct Outcome {
    bool finished = false;
    int touches = 0;
    double seconds = 0;
    int plans = 0;
    int touchesBefore = 0;  // in the false start, before the autopilot took over
};

class AutopilotGame : public TestSupport::GameHarness {
protected:
    // The adverts as the game ships them (the settings file's simulated network).
    std::string AdSettings() const override {
        AppSettings settings;
        std::string error;
        AppSettings::Load(std::string(TORVIK_SOURCE_DIR) + "/assets/settings.json", settings, error);
        return settings.adSimulation;
    }

    // The level as a player reaches it; with `seed`, the car stands up to 0.5 m and 10 degrees off its start.
    void LoadLevel(int level, int car, unsigned seed) {
        PlayerPrefs::SetInt("LevelID", level - 1);
        PlayerPrefs::SetInt("CarIndex", car);
        Input::ResetInjectedAxes();
        SceneManager::LoadScene(SceneManager::BuildList().front());
        Frames(180);
        SceneEvents::SendLoadLevels();
        int frames = 0;
        VehicleController* vc = nullptr;
        while (frames < 600 && !(vc = SceneManager::ActiveSceneName() == "City" ? Scene().FindObjectOfType<VehicleController>() : nullptr)) {
            Frames(1);
            ++frames;
        }
        ASSERT_TRUE(vc) << "no car in level " << level;
        if (seed) {
            std::mt19937 rng(seed);
            std::uniform_real_distribution<float> shift(-0.5f, 0.5f), turn(-10.0f, 10.0f);
            Transform& t = vc->gameObject().GetTransform();
            const float sx = shift(rng), sz = shift(rng), yaw = turn(rng);
            t.SetPosition(t.Position() + t.Right() * sx + t.Forward() * sz);
            t.SetRotation(t.Rotation() * QuatFromEuler(Vec3(0, yaw, 0)));
        }
        Frames(420 - frames);
    }

    // A false start: the gear either way, the wheel anywhere within half lock, the throttle for up to 2 s.
    void PreDrive(unsigned seed) {
        std::mt19937 rng(seed * 7919u + 13u);
        std::uniform_real_distribution<float> wheel(-0.5f, 0.5f), seconds(0.2f, 2.0f);
        if (rng() % 2) {
            Input::InjectKey("r", true);
            Frames(1);
            Input::InjectKey("r", false);
        }
        Input::InjectAxis("Horizontal", wheel(rng));
        Input::InjectAxis("Vertical", 1);
        Seconds(seconds(rng));
        Input::InjectAxis("Vertical", 0);
        Input::InjectAxis("Horizontal", 0);
    }

    Outcome Park(double limit = 90) {
        Outcome o;
        auto* assist = TorvikGame::Assist::ParkAssist::Find();
        auto* manager = Scene().FindObjectOfType<ParkingManager>();
        EXPECT_TRUE(assist && manager);
        if (!assist || !manager) return o;
        std::string why;
        const auto script = ParseScript("autopilot park\n", "proof");
        EXPECT_TRUE(script.error.empty()) << script.error;
        RunScript(script.commands, "proof", TestSupport::kFrame, [](int n) { Frames(n); }, {});
        int frames = 0;
        while (frames < limit * 60 && !manager->FinisheD && !Find("FailedWindow")->activeInHierarchy()) {
            Frames(1);
            ++frames;
            static int lastTouches = 0;
            const bool touched = manager->CollisionCount != lastTouches;
            lastTouches = manager->CollisionCount;
            if (getenv("TORVIK_TRACE_AUTOPILOT") && (frames % 20 == 0 || touched)) {
                if (touched) std::printf("TOUCH\n");
                auto* car = Scene().FindObjectOfType<VehicleController>();
                const Vec3 p = car->transform().Position();
                std::printf("t %5.2f pos %7.2f %7.2f v %5.2f steer %5.2f thr %2.0f hb %d gear %2d at %zu/%zu plans %d\n", frames / 60.0,
                            p.x, p.z, car->SpeedKmh() / 3.6, car->steeringInput(), car->throttleInput(),
                            int(car->handbrakeInput()), car->Gear(), assist->Follower().At(),
                            assist->Follower().Path().size(), assist->Plans());
            }
        }
        if (getenv("TORVIK_TRACE_AUTOPILOT"))
            std::printf("flags t0 %d t1 %d t2 %d t3 %d front %d back %d\n", int(manager->t0), int(manager->t1),
                        int(manager->t2), int(manager->t3), int(manager->tFront), int(manager->tBack));
        if (getenv("TORVIK_TRACE_AUTOPILOT")) {
            auto* car = Scene().FindObjectOfType<VehicleController>();
            if (auto* trailer = Find("Levels/Level09/Trailer")) {
                const Transform& ct = car->transform();
                const Transform& tt = trailer->GetTransform();
                std::printf("trailer origin in car z %.2f x %.2f; anchor in car z %.2f\n", ct.InverseTransformPoint(tt.Position()).z,
                            ct.InverseTransformPoint(tt.Position()).x, ct.InverseTransformPoint(tt.TransformPoint(Vec3(0, 0.55f, 2.05f))).z);
                auto* bay = Find("Levels/Level09/Bay");
                const auto& path = assist->Follower().Path();
                if (!path.empty())
                    std::printf("path from %.2f %.2f to %.2f %.2f; car at %.2f %.2f\n", path.front().x, path.front().y,
                                path.back().x, path.back().y, ct.Position().x, ct.Position().z);
                std::printf("car in bay z %.2f, trailer in bay z %.2f\n", bay->GetTransform().InverseTransformPoint(ct.Position()).z,
                            bay->GetTransform().InverseTransformPoint(tt.Position()).z);
            }
        }
        o.finished = manager->FinisheD;
        o.touches = manager->CollisionCount;
        o.seconds = frames / 60.0;
        o.plans = assist->Plans();
        return o;
    }
};

class AutopilotProof : public AutopilotGame, public ::testing::WithParamInterface<int> {};

}  // namespace

TEST_F(AutopilotGame, ParksLevelOneFromItsStartWithThreeStars) {
    LoadLevel(1, 0, 0);
    const Outcome o = Park();
    EXPECT_TRUE(o.finished);
    EXPECT_EQ(o.touches, 0);
    EXPECT_TRUE(Find("FinishWindow/Panel/Stars/Three")->activeInHierarchy());
}

TEST_F(AutopilotGame, ShowMeIsFreeAfterTwoFailedAttemptsDrawsTheLineAndFollowsTheCar) {
    PlayerPrefs::SetInt("AssistFailures2", 1);
    LoadLevel(3, 0, 0);
    auto* assist = TorvikGame::Assist::ParkAssist::Find();
    ASSERT_TRUE(assist);
    auto* label = Find("LevelHud/ShowMe/Label")->GetComponent<Text>();
    EXPECT_EQ(label->text, "SHOW ME after 1 fail");
    std::string why;
    EventSystem::ClickPath(Scene(), "LevelHud/ShowMe", why);
    Frames(1);
    EXPECT_FALSE(assist->GuideShown());
    // The second failed attempt: its window shows once.
    Find("FailedWindow")->SetActive(true);
    Frames(1);
    Find("FailedWindow")->SetActive(false);
    Frames(1);
    EXPECT_EQ(PlayerPrefs::GetInt("AssistFailures2", 0), 2);
    EXPECT_EQ(label->text, "SHOW ME");
    ASSERT_TRUE(EventSystem::ClickPath(Scene(), "LevelHud/ShowMe", why)) << why;
    Frames(2);
    EXPECT_TRUE(assist->GuideShown());
    EXPECT_EQ(label->text, "HIDE LINE");
    auto* line = Find("ParkAssist/GuideLine")->GetComponent<MeshRenderer>();
    ASSERT_TRUE(line->mesh);
    EXPECT_EQ(line->mesh->SubmeshCount(), 3);  // forward, reverse, the gear changes
    for (int k = 0; k < 3; ++k) EXPECT_GT(line->mesh->Submesh(k).indexCount, 3u) << "part " << k;
    // The car moved well off the line: a new one from where it stands.
    const int plans = assist->Plans();
    Transform& car = Scene().FindObjectOfType<VehicleController>()->gameObject().GetTransform();
    car.SetPosition(car.Position() + car.Right() * 1.6f);
    Frames(3);
    EXPECT_GT(assist->Plans(), plans);
    const Vec3 first = line->mesh->positions.front();
    EXPECT_LT(glm::length(Vec3(first.x, 0, first.z) - Vec3(car.Position().x, 0, car.Position().z)), 1.0f);
}

// One case per level and car, each from a few seeded starts.
TEST_P(AutopilotProof, WinsWithAtLeastTwoStarsFromMovedStartsAndFalseStarts) {
    const int level = GetParam() / kCars + 1, car = GetParam() % kCars;
    // Under a narrow sweep, the first start only: the same autopilot code, one seed.
    const int only = getenv("TORVIK_PROOF_START") ? std::atoi(getenv("TORVIK_PROOF_START"))
                     : TestSupport::NarrowSweeps() ? 1
                                                   : 0;
    for (int k = 1; k <= kStarts; ++k) {
        if (only && k != only) continue;
        // A false start that already touched something is drawn again: the touches counted are the autopilot's.
        unsigned seed = 0;
        for (int draw = 0; draw < 6; ++draw) {
            seed = unsigned(level * 100 + car * 10 + k + 1000 * draw);
            LoadLevel(level, car, seed);
            PreDrive(seed);
            Frames(2);  // a touch in the last frame of the false start is counted by now
            if (Scene().FindObjectOfType<ParkingManager>()->CollisionCount == 0) break;
        }
        const Outcome o = Park();
        EXPECT_TRUE(o.finished && o.touches <= 1)
            << "level " << level << " car " << car << " start " << seed << ": " << (o.finished ? "parked" : "not parked")
            << " with " << o.touches << " touches (" << o.touchesBefore << " before) after " << o.seconds << " s, " << o.plans << " plans";
    }
}

std::vector<int> ProofCases() {
    std::vector<int> cases;
    for (int level = 0; level < kLevels; ++level)
        for (int car : TestSupport::SweepCars(kCars)) cases.push_back(level * kCars + car);
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryLevelAndCar, AutopilotProof, ::testing::ValuesIn(ProofCases()), [](const auto& info) {
    return "Level" + std::to_string(info.param / kCars + 1) + "Car" + std::to_string(info.param % kCars);
});
