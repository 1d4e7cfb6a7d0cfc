#pragma once
// An ad network that runs in-process: loads find an ad or not by a seeded
// draw, answers come after the configured latency on the game's clock, and
// full-screen ads stay on screen for a set time. Same seed and same calls give
// the same reports. Every answer goes through the real-time timer, so it
// reaches subscribers on the main thread in a later frame.
//
// Rewarded videos are offered whatever ad units are named at initialisation:
// after the first initialisation the network keeps one loaded, reporting
// availability changes. A rewarded video watched to the end reports
// ended, rewarded, closed in that order (the reward is known before the
// player leaves the ad); an abandoned or player-closed one reports only closed.
//
// A click on the banner opens the advertiser's page over the game, as a real
// network's in-app browser does: clicked and screen presented at once, screen
// dismissed when the player closes the page.
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/ads/ad_sim_config.h"
#include "platform/ads/i_ad_mediation.h"

namespace Platform::Ads {

class SimulatedAdNetwork final : public IAdMediation {
public:
    // Out-of-range settings are clamped, with a warning in the log.
    explicit SimulatedAdNetwork(AdSimConfig config = {});

    void Initialize(const std::string& appKey, const std::vector<AdUnit>& adUnits) override;
    void ValidateIntegration() override;
    void LoadInterstitial() override;
    bool IsInterstitialReady() const override;
    void ShowInterstitial() override;
    void LoadBanner(BannerSize size, BannerPosition position) override;
    void DisplayBanner() override;
    void HideBanner() override;
    void DestroyBanner() override;
    bool IsRewardedVideoAvailable() const override;
    void ShowRewardedVideo() override;
    void ApplicationPaused(bool paused) override;

    AdScreenState ScreenState() const override;
    bool CloseFullScreenAd() override;
    bool ClickBanner() override;
    bool ClickFullScreenAd() override;

    const AdSimConfig& Config() const { return _config; }
    bool IsInitialized() const { return _initialized; }
    bool IsPaused() const { return _paused; }
    const std::vector<AdUnit>& AdUnits() const { return _adUnits; }

    // A failed rewarded load is retried after this long.
    static constexpr double RewardedRetrySeconds = 5.0;

private:
    enum class FullScreen { Empty, Loading, Ready, Showing };

    // Runs task on the main thread after the delay, unless this network is gone.
    void Later(double seconds, std::function<void()> task);
    void PostError(Report<const AdError&>& report, AdError error);
    double Draw();
    std::optional<AdError> DrawLoadOutcome();
    double AnswerDelay(double latency) const;

    void FinishInterstitial();
    void LoadRewarded();
    void FinishRewarded(bool watchedToEnd);

    AdSimConfig _config;
    std::mt19937_64 _random;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);

    std::string _appKey;
    std::vector<AdUnit> _adUnits;
    bool _initRequested = false;
    bool _initialized = false;
    double _initDoneAt = 0.0;
    bool _paused = false;

    FullScreen _interstitial = FullScreen::Empty;
    bool _loadAfterShow = false;
    double _interstitialStart = 0.0;
    unsigned _interstitialShow = 0;  // tells a pending auto-close which show it belongs to

    FullScreen _rewarded = FullScreen::Empty;
    double _rewardedStart = 0.0;
    double _rewardedWatch = 0.0;  // seconds the player will watch this show
    unsigned _rewardedShow = 0;
    Placement _placement;

    std::optional<AdInfo> _banner;
    bool _bannerDisplayed = false;
    bool _bannerScreen = false;  // the advertiser's page is open
    unsigned _bannerGeneration = 0;  // destroy drops the answers of earlier loads
};

}  // namespace Platform::Ads
