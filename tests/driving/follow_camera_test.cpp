// The follow camera in the real City: on level 3 the car backs over the kerb
// towards the pavement's trees. The camera pulls in in front of what stands
// behind the car, never stands inside a tree's crown, and eases back out once
// the car drives clear.
#include <algorithm>
#include <vector>

#include "driving/smooth_follow.h"
#include "platform/input/input.h"
#include "platform/physics/sphere_collider.h"
#include "support/game_harness.h"

using namespace Platform;

namespace {

struct Crown {
    Vec3 centre;
    float radius;
};

class FollowCamera : public TestSupport::GameHarness {
protected:
    void TearDown() override {
        Input::ResetInjectedAxes();
        Input::Reset();
        GameHarness::TearDown();
    }
    std::vector<Crown> Crowns() {
        std::vector<Crown> out;
        for (SphereCollider* s : Scene().FindObjectsOfType<SphereCollider>())
            if (s->gameObject().layer == 11)
                out.push_back({s->transform().TransformPoint(s->center), s->radius});
        return out;
    }
    static void Tap(const char* key) {
        Input::InjectKey(key, true);
        Frames(1);
        Input::InjectKey(key, false);
        Frames(1);
    }
};

}  // namespace

// Two drives backwards from level 3's start: hard left, over the kerb towards the trees and the
// houses (the camera pulls in by more than 2 m), and a long gentle curve to the right whose camera,
// left where it wants to be, would stand inside a tree's crown for a while after 9 s.
struct Drive {
    const char* name;
    float steer, throttle;
    int frames;
    float pulledInBy;  // at least, at the nearest
};

class FollowCameraDrive : public FollowCamera, public ::testing::WithParamInterface<Drive> {};

TEST_P(FollowCameraDrive, PullsInFrontOfWhatStandsBehindTheCarNeverInATreeAndEasesBackOut) {
    const Drive d = GetParam();
    PlayerPrefs::SetString("CurrentScene", "Levels");
    PlayerPrefs::SetInt("LevelID", 2);
    Open("City");
    Frames(3);
    SceneObject* camera = Find("Main Camera");
    auto* follow = camera->GetComponent<SmoothFollow>();
    ASSERT_TRUE(follow->InitialRotationSet());
    const float wanted = follow->WantedDistance();
    EXPECT_GT(wanted, 7.0f);
    EXPECT_NEAR(follow->Distance(), wanted, 0.01f) << "nothing behind the car at the start";
    const std::vector<Crown> crowns = Crowns();
    ASSERT_GT(crowns.size(), 100u) << "the town's trees have crowns the camera meets";
    const auto outsideEveryCrown = [&] {
        const Vec3 p = camera->GetTransform().Position();
        for (const Crown& c : crowns)
            if (glm::length(p - c.centre) < c.radius) return false;
        return true;
    };

    Tap("r");
    Input::InjectAxis("Horizontal", d.steer);
    Input::InjectAxis("Vertical", d.throttle);
    float nearest = wanted;
    for (int i = 0; i < d.frames; ++i) {
        Frames(1);
        nearest = std::min(nearest, follow->Distance());
        ASSERT_TRUE(outsideEveryCrown()) << "frame " << i;
        ASSERT_LE(follow->Distance(), follow->WantedDistance() + 1e-3f);
    }
    EXPECT_LT(nearest, wanted - d.pulledInBy) << "pulled in in front of what stands behind the car";

    // Forwards, straight, away from it: the camera backs out to its distance again.
    Input::InjectAxis("Vertical", 0);
    Tap("r");
    Input::InjectAxis("Horizontal", 0);
    Input::InjectAxis("Vertical", 0.5f);
    for (int i = 0; i < 300; ++i) {
        Frames(1);
        ASSERT_TRUE(outsideEveryCrown()) << "frame " << i;
    }
    EXPECT_NEAR(follow->Distance(), follow->WantedDistance(), 0.2f) << "eased back out";
}

INSTANTIATE_TEST_SUITE_P(Level3, FollowCameraDrive,
                         ::testing::Values(Drive{"HardLeftOverTheKerb", -1.0f, 0.5f, 360, 2.0f},
                                           Drive{"LongCurveIntoTheTrees", 0.3f, 0.6f, 600, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });
