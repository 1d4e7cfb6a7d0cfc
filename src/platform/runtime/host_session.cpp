/*
 * Sets up one run of the game, drives its frames and tears it down. Load prepares the process-wide
 * state from the settings file, and Start, or its four steps called singly, then opens the clock,
 * store, ads and systems. Frame pumps the presenter, runs the engine and lets the input recorder
 * look at the result. Nearly everything touched is global to the process, so End has to put it
 * back before another session begins.
 */
#include "platform/runtime/host_session.h"

#include <filesystem>
#include <memory>

#include "platform/ads/ad_mediation.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/app/application.h"
#include "platform/app/clock.h"
#include "platform/app/main_thread.h"
#include "platform/app/random.h"
#include "platform/app/realtime_timer.h"
#include "platform/data/resources.h"
#include "platform/data/scene_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/prefs/player_prefs.h"
#include "platform/runtime/host_systems.h"
#include "platform/runtime/input_log.h"
#include "platform/runtime/presenter.h"

namespace fs = std::filesystem;

namespace Platform {

// The root is set first because the settings path is built from it. A failed read returns before
// the build list, the component types or applySettings are touched.
bool HostSession::Load(const HostContent& content) {
    Clock::Reset();
    Time::Reset();
    Resources::SetRoot(content.assetsRoot);
    if (!AppSettings::Load((fs::path(Resources::Root()) / "settings.json").string(), settings_, error_)) return false;
    SceneManager::SetBuildList(settings_.scenes);
    Application::SetIdentifier(settings_.applicationId);
    // A component type is registered once a process; later sessions find it there.
    static bool registered = false;
    // A later Load in the same process skips its registerComponents callback, even a different
    // one, while applySettings runs on each successful Load.
    if (!registered) {
        RegisterHostComponents();
        if (content.registerComponents) content.registerComponents();
        registered = true;
    }
    if (content.applySettings) content.applySettings(settings_);
    return true;
}

bool HostSession::Start(const HostRun& run) {
    Begin(run.seed, run.simulatedClock);
    OpenStore(run.prefsPath);
    InstallAds(run.ads);
    return StartSystems(run.audioOut);
}

void HostSession::Begin(std::uint64_t seed, bool simulatedClock) {
    // This flag is what makes End do its work; after Load alone End returns at once. Begin must
    // precede StartSystems, which asks whether the clock is simulated when it picks silent or
    // audible sound.
    started_ = true;
    Clock::UseSimulated(simulatedClock);
    Random::Seed(seed);
}

void HostSession::OpenStore(const std::string& prefsPath) {
    if (prefsPath == ":memory:") PlayerPrefs::OpenInMemory();
    else PlayerPrefs::Open(prefsPath);
}

void HostSession::InstallAds(const Ads::AdSimConfig& ads) {
    Ads::AdMediation::Install(std::make_unique<Ads::SimulatedAdNetwork>(ads));
}

bool HostSession::StartSystems(const std::string& audioOut) { return StartHostSystems(audioOut); }

void HostSession::SetPresenter(Presenter* presenter, bool window) {
    presenter_ = presenter;
    window_ = presenter && window;
    // The presenter is held by bare pointer and closed in End, so it must live until then.
    if (presenter_) Engine::AddSystem(presenter_);
}

bool HostSession::Frame(double dt) {
    // An offscreen presenter is pumped too, but its false result does not stop the run.
    if (presenter_ && !presenter_->PumpEvents() && window_) return false;
    Engine::RunFrame(dt);
    InputRecorder::AfterFrame(Engine::ActiveScene());
    if (afterFrame) afterFrame();
    return true;
}

void HostSession::End() {
    // Makes a second call harmless, such as the destructor's after an explicit End.
    if (!started_) return;
    started_ = false;
    InputRecorder::Stop();
    SceneManager::Reset();
    Engine::Shutdown();
    StopHostSystems();
    if (presenter_) presenter_->Close();
    presenter_ = nullptr;
    Ads::AdMediation::Install(nullptr);
    RealtimeTimer::Clear();
    MainThread::Clear();
    // The store is still open here, so the hook can write its last values.
    if (beforeStoreCloses) beforeStoreCloses();
    PlayerPrefs::Close();
    Time::setTimeScale(1);
    Application::ResetQuit();
}

}  // namespace Platform
