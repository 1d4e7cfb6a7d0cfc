// Skid marks on the real car in the City: the slip thresholds, the road
// effect on a "Road" surface, marks left behind, and a hard slide.
#include "driving/skid_marks.h"
#include "driving/skid_trail.h"
#include "platform/audio/audio_source.h"
#include "platform/input/input.h"
#include "platform/vehicle/vehicle_controller.h"
#include "support/game_harness.h"

using namespace Platform;

namespace {

// Opens the City for each test and finds the car's four SkidMarks. Most tests switch these
// components off and call Step by hand, so the slip comes from the test and not from the driving.
class Skids : public TestSupport::GameHarness {
protected:
    std::string AdSettings() const override { return "seed=7,fill=0,latency=0.2"; }
    void SetUp() override {
        GameHarness::SetUp();
        PlayerPrefs::SetString("CurrentScene", "City");
        Open("City");
        Frames(2);
        auto* car = Scene().FindObjectOfType<VehicleController>();
        ASSERT_NE(car, nullptr);
        wheels.clear();
        car->gameObject().GetComponentsInChildren<SkidMarks>(wheels);
        ASSERT_EQ(wheels.size(), 4u);
        skid = wheels[0];
        // The component's own thresholds (the car templates set wider ones).
        skid->onSlip = 0.07f;
        skid->offSlip = 0.01f;
    }
    void TearDown() override {
        Input::Reset();
        GameHarness::TearDown();
    }
    // Counts trails anywhere in the scene, under a wheel or laid in the world, so a mark whose
    // skid has ended still counts.
    int Marks() { return static_cast<int>(Scene().FindObjectsOfType<SkidTrail>().size()); }
    std::vector<SkidMarks*> wheels;
    // The first of the wheels, and the only one whose thresholds SetUp changes.
    SkidMarks* skid = nullptr;
};

}  // namespace

TEST_F(Skids, SlipAboveOnStartsAMarkAndAtOffOrBelowEndsIt) {
    for (auto* w : wheels) w->SetEnabled(false);  // the steps below are the only ones
    // Between the two thresholds the last state holds: 0.05 starts nothing at first, yet 0.06 and
    // 0.02 keep alive the mark that 0.08 began. 0.005 ends it, and its trail stays in the count.
    // -0.1 then starts a second mark, so the size of the slip matters and not its sign.
    struct Step {
        float slip;
        bool skidding;
        int marks;
        bool sound;
    } steps[] = {{0.05f, false, 0, false}, {0.08f, true, 1, true}, {0.06f, true, 1, true},
                 {0.02f, true, 1, true},   {0.005f, false, 1, false}, {-0.1f, true, 2, true}, {0.0f, false, 2, false}};
    for (const auto& s : steps) {
        skid->Step(s.slip, "Untagged");
        Frames(1);
        EXPECT_EQ(skid->Skidding(), s.skidding) << s.slip;
        EXPECT_EQ(Marks(), s.marks) << s.slip;
        EXPECT_EQ(skid->skidSound->isPlaying(), s.sound) << s.slip;
    }
}

TEST_F(Skids, AMarkFollowsTheWheelInTheWorldOnlyWhileTheSlipIsHigh) {
    for (auto* w : wheels) w->SetEnabled(false);
    skid->Step(0.2f, "Untagged");
    SceneObject* mark = skid->CurrentMark();
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->name, "skid");
    EXPECT_EQ(mark->Parent(), &skid->gameObject());
    // The first step makes the mark under the wheel; it takes a second step with the slip still
    // high to lay it in the world at the wheel's position.
    skid->Step(0.2f, "Untagged");
    EXPECT_EQ(mark->Parent(), nullptr);  // laid in the world
    EXPECT_LT(glm::length(mark->GetTransform().Position() - skid->transform().Position()), 1e-3f);
}

TEST_F(Skids, ARoadSurfaceAddsTheRoadEffect) {
    for (auto* w : wheels) w->SetEnabled(false);
    // A skid mark used as the effect is itself a SkidTrail, so Marks() counts it too: "Road" gives
    // the mark plus the effect, 2, and "Untagged" the mark alone, 1.
    skid->roadFX = "Prefabs/Effects/SkidMark";  // any template stands for the effect here
    struct Case {
        const char* tag;
        int marks;
    } cases[] = {{"Road", 2}, {"Untagged", 1}};
    int before = Marks();
    for (const auto& c : cases) {
        skid->Step(0.3f, c.tag);
        EXPECT_EQ(Marks() - before, c.marks) << c.tag;
        // Ends the skid, so that the next case starts a mark of its own; the count is then taken
        // afresh because the old trails remain.
        skid->Step(0.0f, c.tag);
        before = Marks();
    }
}

TEST_F(Skids, AMissingTemplateOrSoundIsTriedAgainNextFrame) {
    for (auto* w : wheels) w->SetEnabled(false);
    const std::string prefab = skid->skidPrefab;
    skid->skidPrefab = "Prefabs/Effects/NoSuchMark";
    skid->Step(0.3f, "Untagged");
    // A failed start must leave the wheel not skidding, or the next step would take the mark as
    // already begun and never try the template again.
    EXPECT_FALSE(skid->Skidding());
    EXPECT_EQ(Marks(), 0);
    skid->skidPrefab = prefab;
    skid->Step(0.3f, "Untagged");
    EXPECT_TRUE(skid->Skidding());
    EXPECT_EQ(Marks(), 1);
}

TEST_F(Skids, AHandbrakeTurnAtSpeedLeavesTrailsOnTheRoad) {
    // The wheels stay enabled here, so the marks come from the car's real slip: 3.5 s of throttle,
    // 1.2 s of turning with the handbrake and throttle together, then 1.5 s without throttle.
    Input::InjectKey("up", true);
    Seconds(3.5);
    Input::InjectKey("right", true);
    Input::InjectKey("space", true);
    Seconds(1.2);
    Input::InjectKey("up", false);
    Seconds(1.5);
    int segments = 0;
    for (auto* t : Scene().FindObjectsOfType<SkidTrail>()) segments += t->SegmentCount();
    EXPECT_GT(Marks(), 0);
    EXPECT_GT(segments, 3);
}

// The car's wheels share one tyre sound: it plays on while any wheel slides and
// stops with the last.
TEST_F(Skids, TheSharedSkidSoundStopsWithTheLastSlidingWheel) {
    // SetUp gives these thresholds to the first wheel only; the others need them too, so that 0.2
    // starts and 0.0 ends a skid on each.
    for (auto* w : wheels) {
        w->SetEnabled(false);
        w->onSlip = 0.07f;
        w->offSlip = 0.01f;
    }
    for (auto* w : wheels) ASSERT_EQ(w->skidSound, skid->skidSound) << "one sound for the car";
    wheels[0]->Step(0.2f, "Untagged");
    wheels[1]->Step(0.2f, "Untagged");
    Frames(1);
    EXPECT_TRUE(skid->skidSound->isPlaying());
    wheels[0]->Step(0.0f, "Untagged");  // one wheel grips again, the other still slides
    Frames(1);
    EXPECT_TRUE(skid->skidSound->isPlaying());
    wheels[1]->Step(0.0f, "Untagged");
    Frames(1);
    EXPECT_FALSE(skid->skidSound->isPlaying());
}
