#pragma once
// Runs the real game headless in a test: real scene files, the in-memory
// preference store, a simulated ad network with fixed settings, frame by frame,
// on the same host session and frame as the game executable.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

// Much of what a test of the whole game reaches for comes with the harness.
#include "platform/ads/ad_mediation.h"
#include "platform/ads/ad_sim_config.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/app/application.h"
#include "platform/app/clock.h"
#include "platform/app/log.h"
#include "platform/app/main_thread.h"
#include "platform/app/random.h"
#include "platform/app/realtime_timer.h"
#include "platform/data/app_settings.h"
#include "platform/data/resources.h"
#include "platform/data/scene_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/prefs/player_prefs.h"
#include "platform/runtime/host_session.h"
#include "platform/runtime/host_systems.h"
#include "registry/game_registry.h"

namespace TestSupport {

inline constexpr double kFrame = 1.0 / 60.0;

class GameHarness : public ::testing::Test {
protected:
    // Ad network settings for this test ("fill=0", ...); the default fills every request.
    virtual std::string AdSettings() const { return "seed=7,fill=1,latency=0.2,interstitial=2"; }

    void SetUp() override {
        using namespace Platform;
        Log::SetEcho(getenv("TORVIK_TEST_LOG") != nullptr);
        Log::Clear();
        host_ = std::make_unique<HostSession>();
        ASSERT_TRUE(host_->Load({std::string(TORVIK_SOURCE_DIR) + "/assets", TorvikGame::RegisterGameComponents,
                                 TorvikGame::ApplyGameSettings}))
            << host_->Error();
        auto config = Ads::ParseAdSimConfig(AdSettings());
        ASSERT_TRUE(config.config) << config.error;
        host_->Start({":memory:", *config.config, 1, true, ""});
    }

    void TearDown() override { host_.reset(); }

    // Loads a scene directly (it runs from the next frame) and runs one frame.
    void Open(const std::string& scene) {
        ASSERT_TRUE(Platform::SceneManager::LoadScene(scene));
        Frames(1);
        ASSERT_EQ(Platform::SceneManager::ActiveSceneName(), scene);
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) host_->Frame(kFrame);
    }
    static void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }

    static Platform::Scene& Scene() { return *Platform::Engine::ActiveScene(); }
    static Platform::SceneObject* Find(const std::string& path) { return Scene().Find(path); }
    static int CountLog(const std::string& text) {
        int n = 0;
        for (const auto& l : Platform::Log::Lines()) n += l.text == text;
        return n;
    }

    // The running game: its settings, its frame and the hooks a test may add to it.
    static Platform::HostSession& Host() { return *host_; }

private:
    inline static std::unique_ptr<Platform::HostSession> host_;  // one test runs at a time in a process
};

}  // namespace TestSupport
