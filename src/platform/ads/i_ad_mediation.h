#pragma once
// The ad-mediation service as the game sees it: requests go in, and every answer
// comes back as a report on the main thread in a later frame, never inside the
// call that caused it. Main thread only.
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/ad_records.h"
#include "platform/ads/ad_screen_state.h"
#include "platform/ads/report.h"

namespace Platform::Ads {

class IAdMediation {
public:
    virtual ~IAdMediation() = default;

    // Answered by InitializationCompleted; calling it again (every scene does)
    // is answered again.
    virtual void Initialize(const std::string& appKey, const std::vector<AdUnit>& adUnits) = 0;
    // A diagnostic of the network, written to the log.
    virtual void ValidateIntegration() = 0;

    // Answered by InterstitialReady or InterstitialLoadFailed.
    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    // Answered by InterstitialOpened, InterstitialShown, later InterstitialClosed;
    // or by InterstitialShowFailed.
    virtual void ShowInterstitial() = 0;

    // Answered by BannerLoaded or BannerLoadFailed.
    virtual void LoadBanner(BannerSize size, BannerPosition position) = 0;
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;

    virtual bool IsRewardedVideoAvailable() const = 0;
    // Answered by RewardedOpened, RewardedStarted, later RewardedClosed (with
    // RewardedEnded and Rewarded before it when watched to the end); or by
    // RewardedShowFailed.
    virtual void ShowRewardedVideo() = 0;

    virtual void ApplicationPaused(bool paused) = 0;

    // For the host's presentation: what to draw, and the player's taps on it.
    virtual AdScreenState ScreenState() const = 0;
    bool FullScreenAdShowing() const { return ScreenState().FullScreenAdShowing(); }
    // The close button of a full-screen ad: an interstitial closes once its
    // button is up (AdScreenState::interstitialCanClose), a rewarded video at
    // any time but earns nothing before its end, the advertiser's page opened
    // from the banner at any time. Returns whether one closed.
    virtual bool CloseFullScreenAd() = 0;
    // A tap on the banner or on the full-screen ad; returns whether one was hit.
    virtual bool ClickBanner() = 0;
    virtual bool ClickFullScreenAd() = 0;

    Report<> InitializationCompleted;

    Report<> InterstitialReady;
    Report<const AdError&> InterstitialLoadFailed;
    Report<> InterstitialShown;
    Report<const AdError&> InterstitialShowFailed;
    Report<> InterstitialClicked;
    Report<> InterstitialOpened;
    Report<> InterstitialClosed;

    Report<const std::optional<AdInfo>&> BannerLoaded;
    Report<const AdError&> BannerLoadFailed;
    Report<const std::optional<AdInfo>&> BannerClicked;
    Report<const std::optional<AdInfo>&> BannerScreenPresented;
    Report<const std::optional<AdInfo>&> BannerScreenDismissed;
    Report<const std::optional<AdInfo>&> BannerLeftApplication;

    Report<> RewardedOpened;
    Report<const Placement&> RewardedClicked;
    Report<> RewardedClosed;
    Report<bool> RewardedAvailabilityChanged;
    Report<> RewardedStarted;
    Report<> RewardedEnded;
    Report<const Placement&> Rewarded;
    Report<const AdError&> RewardedShowFailed;
};

}  // namespace Platform::Ads
