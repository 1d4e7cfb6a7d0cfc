#pragma once
// Runs the real game headless in a test: real scene files, the in-memory
// preference store, a simulated ad network with fixed settings, frame by frame.
#include <gtest/gtest.h>

#include <string>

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
        Clock::UseSimulated(true);
        Clock::Reset();
        Time::Reset();
        Random::Seed(1);
        Resources::SetRoot(std::string(TORVIK_SOURCE_DIR) + "/assets");
        AppSettings settings;
        std::string error;
        ASSERT_TRUE(AppSettings::Load(Resources::Root() + "/settings.json", settings, error)) << error;
        SceneManager::SetBuildList(settings.scenes);
        static bool registered = false;
        if (!registered) {
            RegisterHostComponents();
            TorvikGame::RegisterGameComponents();
            registered = true;
        }
        TorvikGame::ApplyGameSettings(settings);
        PlayerPrefs::OpenInMemory();
        auto config = Ads::ParseAdSimConfig(AdSettings());
        ASSERT_TRUE(config.config) << config.error;
        Ads::AdMediation::Install(std::make_unique<Ads::SimulatedAdNetwork>(*config.config));
        StartHostSystems();
    }

    void TearDown() override {
        using namespace Platform;
        SceneManager::Reset();
        Engine::Shutdown();
        StopHostSystems();
        Ads::AdMediation::Install(nullptr);
        RealtimeTimer::Clear();
        MainThread::Clear();
        PlayerPrefs::Close();
        Time::setTimeScale(1);
        Application::ResetQuit();
    }

    // Loads a scene directly (it runs from the next frame) and runs one frame.
    void Open(const std::string& scene) {
        ASSERT_TRUE(Platform::SceneManager::LoadScene(scene));
        Frames(1);
        ASSERT_EQ(Platform::SceneManager::ActiveSceneName(), scene);
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Platform::Engine::RunFrame(kFrame);
    }
    static void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }

    static Platform::Scene& Scene() { return *Platform::Engine::ActiveScene(); }
    static Platform::SceneObject* Find(const std::string& path) { return Scene().Find(path); }
    static int CountLog(const std::string& text) {
        int n = 0;
        for (const auto& l : Platform::Log::Lines()) n += l.text == text;
        return n;
    }
};

}  // namespace TestSupport
