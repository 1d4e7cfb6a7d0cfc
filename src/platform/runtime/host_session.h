#pragma once
// One run of the game, set up and torn down in one place, and its frame. The
// game executable (RunGame), the tests and the benchmarks each hold one
// HostSession while they run the real game, so what the tests run is what the
// player runs.
//
//   HostSession host;
//   host.Load({.assetsRoot = root, .registerComponents = ..., .applySettings = ...});  // settings, types
//   host.Start({.prefsPath = ":memory:", .ads = config, .seed = 1});         // store, ads, systems
//   SceneManager::LoadScene(...);
//   while (...) host.Frame(1.0 / 60);
//   // the destructor (or End) tears it all down, in reverse
#include <cstdint>
#include <functional>
#include <string>

#include "platform/ads/ad_sim_config.h"
#include "platform/data/app_settings.h"

namespace Platform {

class Presenter;

// What the game is made of: read before anything runs.
struct HostContent {
    std::string assetsRoot;  // the folder holding settings.json
    // The game's component types, registered once a process (with the host's own).
    std::function<void()> registerComponents;
    // What the game takes from the application settings (the ad key, physics).
    std::function<void(const AppSettings&)> applySettings;
};

// How this run plays.
struct HostRun {
    std::string prefsPath = ":memory:";  // ":memory:": a store of this run only
    Ads::AdSimConfig ads;
    std::uint64_t seed = 1;
    bool simulatedClock = true;  // false: real time (a window)
    std::string audioOut;        // the mix to this WAV file (empty: the speakers, or silence headless)
};

class HostSession {
public:
    HostSession() = default;
    ~HostSession() { End(); }
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    // The clocks from zero, the asset root, the application settings and the
    // scene build list, the component types. False with Error() when the
    // settings cannot be read.
    bool Load(const HostContent& content);
    const AppSettings& Settings() const { return settings_; }
    const std::string& Error() const { return error_; }

    // The clock and the seed, the preference store, the ad network and the
    // host's frame systems, in this order. False when the sound file cannot be
    // written (the run goes on without it). The game executable takes the
    // steps one by one, with its log file and its window between them.
    bool Start(const HostRun& run);
    void Begin(std::uint64_t seed, bool simulatedClock);
    void OpenStore(const std::string& prefsPath);  // ":memory:": a store of this run only
    void InstallAds(const Ads::AdSimConfig& ads);
    bool StartSystems(const std::string& audioOut);

    // What shows the frames (a window or an offscreen surface); it joins the
    // frame systems and is pumped before each frame. A closed window ends the
    // run; an offscreen surface only takes pictures.
    void SetPresenter(Presenter* presenter, bool window);

    // One frame of dt seconds: window and input events, the engine's frame, the
    // input recorder's look at it, then afterFrame. False when the window was
    // closed (the frame is not run).
    bool Frame(double dt);
    // Runs every frame of RunFrames and of a script, after the engine's frame.
    std::function<void()> afterFrame;

    // Tears down what Start set up: scenes, systems, the presenter's window,
    // ads, timers, tasks, then the store. Called by the destructor too.
    void End();
    // Runs in End just before the store closes.
    std::function<void()> beforeStoreCloses;

private:
    AppSettings settings_;
    std::string error_;
    Presenter* presenter_ = nullptr;
    bool window_ = false;
    bool started_ = false;
};

}  // namespace Platform
