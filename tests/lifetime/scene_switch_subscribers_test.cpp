// Scene switches leave no subscriber behind: after rounds of garage, career
// level and free drive, every event channel has exactly the subscribers it had
// in the garage before. The counts are the ones scripts read with
// "expect subscribers HUB.CHANNEL N".
#include <map>

#include "core/scene_events.h"
#include "platform/app/debug_counts.h"
#include "platform/data/scene_manager.h"
#include "support/game_harness.h"
#include "support/run_game.h"

namespace {

using Platform::DebugCounts;

// Takes a snapshot that can be compared whole with ==. A channel that cannot be read counts as 0,
// so its name still takes part in the comparison.
std::map<std::string, std::size_t> AllCounts() {
    std::map<std::string, std::size_t> counts;
    for (const auto& name : DebugCounts::Names()) counts[name] = DebugCounts::Read(name).value_or(0);
    return counts;
}

class SubscriberTest : public TestSupport::GameHarness {
protected:
    // Sends the event, then runs three seconds of frames so the load can finish before the scene
    // name is checked. It returns void because ASSERT_EQ requires that.
    void SwitchTo(void (*send)(), const std::string& scene) {
        send();
        Seconds(3);
        ASSERT_EQ(Platform::SceneManager::ActiveSceneName(), scene);
    }
};

TEST_F(SubscriberTest, SceneSwitchesLeaveEveryChannelAsTheGarageHadIt) {
    Open("Garage");
    Seconds(1);
    // The baseline is taken after a second in the garage, so subscriptions made during its first
    // frames are included.
    const auto garage = AllCounts();
    // Guards the comparison below: with few or no channels listed, equal maps would prove little.
    ASSERT_GE(garage.size(), 30u);
    EXPECT_GT(garage.at("SceneEvents.OnLoadGarage"), 0u);  // the garage's scene loader listens
    // The short and the full name must read the same channel.
    EXPECT_EQ(DebugCounts::Read("SceneEvents.OnLoadGarage"), DebugCounts::Read("Other.Space.SceneEvents.OnLoadGarage"));

    // City is reached by both routes, career and free drive. Every round is compared with the
    // first snapshot, so one subscriber left behind per switch would show and grow.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        SwitchTo(&SceneEvents::SendLoadLevels, "City");
        SwitchTo(&SceneEvents::SendLoadGarage, "Garage");
        SwitchTo(&SceneEvents::SendLoadCity, "City");
        SwitchTo(&SceneEvents::SendLoadGarage, "Garage");
        // The same settling second as before the baseline, so both snapshots are taken at a like
        // moment.
        Seconds(1);
        EXPECT_EQ(AllCounts(), garage);
    }
}

// Exit code 1 means the expectation failed or named no channel; 2 means the script line itself
// could not be read.
TEST(SubscriberScript, ExpectSubscribersReportsWhatItFound) {
    struct Case {
        const char* line;
        int exitCode;
        const char* message;
    };
    const Case cases[] = {
        {"expect subscribers SceneEvents.OnLoadGarage 9999", 1,
         "expected 9999 subscribers of SceneEvents.OnLoadGarage, found "},
        {"expect subscribers SceneEvents.OnNothing 0", 1, "no event channel SceneEvents.OnNothing"},
        {"expect subscribers SceneEvents.OnLoadGarage many", 2, "expect subscribers needs a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The wait gives the game three seconds to start and subscribe before the line under test
        // runs.
        const std::string script =
            TestSupport::WriteTemp("subscribers-" + std::to_string(getpid()) + ".txt", std::string("wait 3\n") + c.line + "\n");
        const auto run = TestSupport::RunGameExe({"--headless", "--prefs", ":memory:", "--script", script});
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        // The two streams are joined, so the test does not depend on which one carries the
        // message.
        EXPECT_NE((run.out + run.err).find(c.message), std::string::npos) << run.out << run.err;
    }
}

}  // namespace
