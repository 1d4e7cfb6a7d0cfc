#pragma once
// The game harness with the journaling ad network and small scenes written
// in the tests' own data, for the advertising components.
#include <memory>
#include <string>

#include "ads/ad_initializator.h"
#include "journal_network.h"
#include "platform/data/scene_builder.h"
#include "platform/engine/scene.h"
#include "support/game_harness.h"

namespace AdsTest {

// The transition object every scene has: a transition and the ad service.
inline std::string TransitionObject(bool showBanner, bool showInterstitial) {
    return std::string(R"({"name": "Transition", "components": [
        {"type": "TorvikGame.Scenes.SceneTransition"},
        {"type": "TorvikGame.Ads.AdInitializator", "fields": {"_showBanner": )") +
           (showBanner ? "true" : "false") + R"(, "_showInterstitial": )" +
           (showInterstitial ? "true" : "false") + "}}]}";
}

class AdsHarness : public TestSupport::GameHarness {
protected:
    void SetUp() override {
        TestSupport::GameHarness::SetUp();
        if (HasFatalFailure()) return;
        Journal().clear();
        auto config = Platform::Ads::ParseAdSimConfig(AdSettings());
        ASSERT_TRUE(config.config) << config.error;
        Platform::Ads::AdMediation::Install(std::make_unique<JournalNetwork>(*config.config));
    }

    static Platform::Ads::IAdMediation& Network() { return Platform::Ads::AdMediation::Instance(); }

    // Builds a scene from object entries; the test may reach into it before it runs.
    static std::unique_ptr<Platform::Scene> Build(const std::string& objects, const std::string& name = "AdsTest") {
        auto r = Platform::SceneBuilder::BuildFromText(R"({"objects": [)" + objects + "]}", name, name + ".json");
        EXPECT_TRUE(r.scene) << r.error;
        return std::move(r.scene);
    }

    // Makes a built scene the running one and runs its first frame.
    static void Run(std::unique_ptr<Platform::Scene> scene) {
        ASSERT_TRUE(scene);
        Platform::Engine::SetActiveScene(std::move(scene));
        Frames(1);
    }

    static TorvikGame::Ads::AdInitializator& Ad() {
        auto* ad = Find("Transition")->GetComponent<TorvikGame::Ads::AdInitializator>();
        EXPECT_NE(ad, nullptr);
        return *ad;
    }

    static int LogCount(const std::string& text) { return CountLog(text); }
};

}  // namespace AdsTest
