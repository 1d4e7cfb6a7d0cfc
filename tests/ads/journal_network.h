/*
 * Stands between the ad service and a simulated network. A request is first noted in a journal
 * shared by the whole process and then handed to the inner network; a report travels the other
 * way, from the inner network through a forwarding subscription to the report of the same name
 * here, and so to its subscribers. The journal outlives the network that writes to it, so a test
 * must clear it before it counts anything.
 */
#pragma once
// The simulated ad network with a journal of the requests it gets, so tests
// can see the order of the ad service's calls among its own events. Reports
// pass through unchanged.
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/simulated_ad_network.h"
#include "platform/engine/time.h"

namespace AdsTest {

// frame is the game's frame count at the time of the request. what is the bare method name without
// arguments, except that ApplicationPaused carries its flag.
struct JournalEntry {
    long long frame;
    std::string what;
};

// Shared by the network and the test's own callbacks, so one order covers both.
inline std::vector<JournalEntry>& Journal() {
    // A static inside an inline function is one object for all source files that include this
    // header, created on first use.
    static std::vector<JournalEntry> journal;
    return journal;
}
inline void Note(std::string what) { Journal().push_back({Platform::Time::frameCount(), std::move(what)}); }
// Drops the frame numbers, so a test can compare the order with a plain list of strings.
inline std::vector<std::string> JournalTexts() {
    std::vector<std::string> out;
    for (const auto& e : Journal()) out.push_back(e.what);
    return out;
}
inline int JournalCount(const std::string& what) {
    int n = 0;
    // Counts whole-text matches only: "ApplicationPaused" finds nothing, since its entries end in
    // "(true)" or "(false)".
    for (const auto& e : Journal()) n += e.what == what;
    return n;
}

class JournalNetwork final : public Platform::Ads::IAdMediation {
public:
    // The subscriptions hold references to this object's own reports, so it must stay where it was
    // built. They are made here, before any caller can send a request.
    explicit JournalNetwork(const Platform::Ads::AdSimConfig& config) : _net(config) {
        Forward(_net.InitializationCompleted, InitializationCompleted);
        Forward(_net.InterstitialReady, InterstitialReady);
        Forward(_net.InterstitialLoadFailed, InterstitialLoadFailed);
        Forward(_net.InterstitialShown, InterstitialShown);
        Forward(_net.InterstitialShowFailed, InterstitialShowFailed);
        Forward(_net.InterstitialClicked, InterstitialClicked);
        // The flag falls before the report goes on, so a subscriber that asks IsInterstitialReady
        // from its handler already gets the inner network's own answer.
        _net.InterstitialOpened.Subscribe(std::function<void()>([this] {
            _showAsked = false;
            InterstitialOpened.Invoke();
        }));
        Forward(_net.InterstitialClosed, InterstitialClosed);
        Forward(_net.BannerLoaded, BannerLoaded);
        Forward(_net.BannerLoadFailed, BannerLoadFailed);
        Forward(_net.BannerClicked, BannerClicked);
        Forward(_net.BannerScreenPresented, BannerScreenPresented);
        Forward(_net.BannerScreenDismissed, BannerScreenDismissed);
        Forward(_net.BannerLeftApplication, BannerLeftApplication);
        Forward(_net.RewardedOpened, RewardedOpened);
        Forward(_net.RewardedClicked, RewardedClicked);
        Forward(_net.RewardedClosed, RewardedClosed);
        Forward(_net.RewardedAvailabilityChanged, RewardedAvailabilityChanged);
        Forward(_net.RewardedStarted, RewardedStarted);
        Forward(_net.RewardedEnded, RewardedEnded);
        Forward(_net.Rewarded, Rewarded);
        Forward(_net.RewardedShowFailed, RewardedShowFailed);
    }

    void Initialize(const std::string& key, const std::vector<Platform::Ads::AdUnit>& units) override {
        Note("Initialize");
        _net.Initialize(key, units);
    }
    void ValidateIntegration() override {
        Note("ValidateIntegration");
        _net.ValidateIntegration();
    }
    void LoadInterstitial() override {
        Note("LoadInterstitial");
        _net.LoadInterstitial();
    }
    bool IsInterstitialReady() const override {
        // The question itself is noted, so tests can tell whether the ad service asked at all.
        // With readyUntilOpened set, the answer stays true between the show request and the opened
        // report, even when the inner network already says no.
        Note("IsInterstitialReady");
        return _net.IsInterstitialReady() || (readyUntilOpened && _showAsked);
    }
    void ShowInterstitial() override {
        Note("ShowInterstitial");
        // Set before the call: if the network reported the opening from inside ShowInterstitial,
        // setting it afterwards would undo the reset.
        _showAsked = true;
        _net.ShowInterstitial();
    }

    // Like a network whose show is asynchronous: an interstitial still counts
    // as ready after the show request, until it has opened.
    bool readyUntilOpened = false;
    void LoadBanner(Platform::Ads::BannerSize size, Platform::Ads::BannerPosition position) override {
        Note("LoadBanner");
        _net.LoadBanner(size, position);
    }
    void DisplayBanner() override {
        Note("DisplayBanner");
        _net.DisplayBanner();
    }
    void HideBanner() override {
        Note("HideBanner");
        _net.HideBanner();
    }
    void DestroyBanner() override {
        Note("DestroyBanner");
        _net.DestroyBanner();
    }
    bool IsRewardedVideoAvailable() const override {
        Note("IsRewardedVideoAvailable");
        return _net.IsRewardedVideoAvailable();
    }
    void ShowRewardedVideo() override {
        Note("ShowRewardedVideo");
        _net.ShowRewardedVideo();
    }
    void ApplicationPaused(bool paused) override {
        Note(paused ? "ApplicationPaused(true)" : "ApplicationPaused(false)");
        _net.ApplicationPaused(paused);
    }
    // Reading the screen state and playing the user's part leave no entry, so tests can do either
    // without disturbing the journal.
    Platform::Ads::AdScreenState ScreenState() const override { return _net.ScreenState(); }
    bool CloseFullScreenAd() override { return _net.CloseFullScreenAd(); }
    bool ClickBanner() override { return _net.ClickBanner(); }
    bool ClickFullScreenAd() override { return _net.ClickFullScreenAd(); }

private:
    // Passes a report on at once, inside the inner network's own Invoke, so neither its order nor
    // its frame changes. The target is captured by reference because subscribers attach to that
    // very object later.
    template <class... A>
    static void Forward(Platform::Ads::Report<A...>& from, Platform::Ads::Report<A...>& to) {
        from.Subscribe(std::function<void(A...)>([&to](A... args) { to.Invoke(args...); }));
    }

    Platform::Ads::SimulatedAdNetwork _net;
    bool _showAsked = false;
};

}  // namespace AdsTest
