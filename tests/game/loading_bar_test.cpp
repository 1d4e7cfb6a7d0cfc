// The title's loading bar follows the garage's real load to 100 %.
#include <chrono>
#include <thread>

#include "platform/data/scene_builder.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "scenes/scene_transition.h"
#include "support/game_harness.h"

using namespace Platform;
using TorvikGame::Scenes::SceneTransition;

namespace {

class LoadingBarTest : public TestSupport::GameHarness {
protected:
    static float Fill() { return Find("StartupCanvas/Loading/Bar")->GetComponent<UiImage>()->fillAmount; }
    static std::string Label() { return Find("StartupCanvas/Loading/Label")->GetComponent<Text>()->text; }
};

}  // namespace

TEST_F(LoadingBarTest, StandsEmptyUntilTheLoadStartsThenFillsToAHundred) {
    Open("Startup");
    EXPECT_EQ(Fill(), 0.0f);
    EXPECT_EQ(Label(), "Loading...");
    Seconds(1.9);
    EXPECT_EQ(Fill(), 0.0f);
    Seconds(0.15);  // two seconds: the switch to the garage starts its load
    ASSERT_EQ(SceneManager::ActiveSceneName(), "Startup");
    auto op = SceneTransition::s_instance->_loadingSceneOperation;
    ASSERT_TRUE(op);
    float last = Fill();
    // The build runs on its own thread: watch it without running frames. A busy
    // machine may take long over it; the bound only keeps a stuck load from hanging.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(200);
    while (op->progress() < 0.9f && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const float now = op->progress() / 0.9f;
        EXPECT_GE(now + 1e-6f, last);
        last = now;
    }
    ASSERT_FLOAT_EQ(op->progress(), 0.9f);  // built, held for the curtain
    Frames(1);
    EXPECT_EQ(Fill(), 1.0f);
    EXPECT_EQ(Label(), "Loading... 100%");
    Seconds(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Garage");
}

TEST(SceneBuildProgress, ClimbsToOneOnABuildAndStopsShortOnAFault) {
    std::atomic<float> progress{0};
    auto good = SceneBuilder::BuildFromText(R"({"objects":[{"name":"A","children":[{"name":"B"}]},{"name":"C"}]})",
                                            "S", "s.json", &progress);
    ASSERT_TRUE(good.scene) << good.error;
    EXPECT_EQ(progress.load(), 1.0f);
    std::atomic<float> failed{0};
    auto bad = SceneBuilder::BuildFromText(R"({"objects":[{"name":"A"},{"name":"B","bogus":1}]})", "S", "s.json", &failed);
    EXPECT_FALSE(bad.scene);
    EXPECT_GT(failed.load(), 0.0f);
    EXPECT_LT(failed.load(), 1.0f);
}
