// A process that ends without shutting the engine down (a benchmark, a tool)
// exits cleanly: no hook of the scene left running reaches a service that the
// exit has already freed.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/ads/ad_mediation.h"
#include "platform/app/log.h"
#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/prefs/player_prefs.h"

namespace {

using namespace Platform;

class ReportListener : public Component {
public:
    void OnEnable() override { Ads::AdMediation::Instance().InterstitialReady.Subscribe(this, &ReportListener::Ready); }
    void OnDisable() override {
        Ads::AdMediation::Instance().InterstitialReady.Unsubscribe(this, &ReportListener::Ready);
        Log::Info("listener disabled");
        PlayerPrefs::SetInt("disabled", 1);
    }
    void OnDestroy() override { Log::Info("listener destroyed"); }
    void Ready() {}
};

TEST(ExitTeardown, ASceneLeftRunningDoesNotCrashTheExit) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Log::SetEcho(false);
        // The engine first, the services after it: the order that used to
        // free the services before the scene that uses them had ended.
        auto scene = std::make_unique<Scene>("Exit");
        scene->CreateRoot("Listener").AttachComponent(std::make_unique<ReportListener>());
        Engine::SetActiveScene(std::move(scene));
        PlayerPrefs::OpenInMemory();
        Engine::RunFrame(1.0 / 60);
        std::exit(0);  // no Engine::Shutdown
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << (WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status))
                                                            : std::string());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
}

}  // namespace
