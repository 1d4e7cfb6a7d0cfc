#pragma once
// The game's one facade over the ad-mediation service in each scene: banner at
// the top, an interstitial kept loaded and shown on request, rewarded videos on
// request, pause forwarding, and a log line for most reports.
#include <functional>
#include <optional>
#include <string>

#include "core/channel.h"
#include "platform/ads/ad_records.h"
#include "platform/engine/component.h"
#include "scenes/interstitial_offer.h"

namespace TorvikGame::Scenes {
class SceneTransition;
}

namespace TorvikGame::Ads {

class AdInitializator : public Platform::Component, public Scenes::InterstitialOffer {
public:
    using Callback = std::function<void()>;

    bool _showBanner = true;
    bool _showInterstitial = false;
    // The application key, read once from the application settings.
    std::string AdNetworkKey;
    Scenes::SceneTransition* _sceneTransition = nullptr;
    Callback _interstitialCallback;
    Channel<> InterstitialEnded;
    bool _activatedRewardedWithCallback = false;
    Callback _rewardedCallback;

    AdInitializator();

    void ShowInterstitial(Callback callback);
    void ShowRewarded(Callback callback);
    void ShowBanner();
    void HideBanner();
    void Initialize();
    void FireInterstitialCallback();
    // The transition's request when its curtain has closed.
    void OfferInterstitial() override { ShowInterstitial(nullptr); }

    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnPause(bool paused) override;
    void OnDestroy() override;

    // Reports of the service.
    void OnSdkInitialized();
    void OnInterstitialReady();
    void onInterstitialFailedToLoad(const Platform::Ads::AdError& error);
    void onInterstitialShown();
    void onInterstitialShowFailed(const Platform::Ads::AdError& error);
    void onInterstitialClicked();
    void OnInterstitialOpened();
    void onInterstitialClosed();
    void onBannerLoaded(const std::optional<Platform::Ads::AdInfo>& info);
    void onBannerFailedToLoad(const Platform::Ads::AdError& error);
    void onBannerClicked(const std::optional<Platform::Ads::AdInfo>& info);
    void OnBannerScreenPresented(const std::optional<Platform::Ads::AdInfo>& info);
    void OnBannerScreenDismissed(const std::optional<Platform::Ads::AdInfo>& info);
    void OnBannerLeftApplication(const std::optional<Platform::Ads::AdInfo>& info);
    void RewardedVideoAdOpenedEvent();
    void RewardedVideoAdClickedEvent(const Platform::Ads::Placement& placement);
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAvailabilityChangedEvent(bool available);
    void RewardedVideoAdStartedEvent();
    void RewardedVideoAdEndedEvent();
    void RewardedVideoAdRewardedEvent(const Platform::Ads::Placement& placement);
    void RewardedVideoAdShowFailedEvent(const Platform::Ads::AdError& error);

    // Reports no subscription reaches, kept for outside wiring. Most only log a
    // line: those are the operations of kLoggedReports (registered by name).
    void onRewardedVideoFailedToLoad();
    void onRewardedVideoFinished(double amount, std::string name);
    struct LoggedReport {
        const char* operation;
        bool takesFlag;  // wired with a true/false argument, which is ignored
        const char* line;
    };
    static const LoggedReport kLoggedReports[10];

    // The key every new ad service reads (from the application settings).
    static void SetApplicationKey(std::string key);
    static const std::string& ApplicationKey();

private:
    void LinkReports(bool on);
    void EndOfInterstitial();
    void Grant();
    void Disarm();
    void LoadBanner();
    void AllowActivation();
};

}  // namespace TorvikGame::Ads
