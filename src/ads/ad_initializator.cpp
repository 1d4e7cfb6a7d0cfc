/*
 * Stands between the game and the mediation service: it starts the service, requests and shows
 * ads, and turns the service's reports into log lines, callbacks and the release of a held scene.
 * Reports are linked while the component is enabled, and the completion report starts the first
 * interstitial load. An interstitial that closes or fails to show leads to the next load, then the
 * caller's callback, then the scene release. Rewarded ads follow a separate path, in which a flag
 * armed by the show request lets through a single grant.
 */
#include "ads/ad_initializator.h"

#include "platform/ads/ad_mediation.h"
#include "platform/app/log.h"
#include "scenes/scene_transition.h"

namespace TorvikGame::Ads {

using Platform::Log;
using Platform::Ads::AdError;
using Platform::Ads::AdInfo;
using Platform::Ads::AdInfoText;
using Platform::Ads::Placement;
namespace PA = Platform::Ads;

namespace {
// Set this before the component is constructed: the constructor initializes AdNetworkKey from it,
// and Initialize passes AdNetworkKey to the service.
std::string g_applicationKey = "7b0c94e3a";
PA::IAdMediation& Service() { return PA::AdMediation::Instance(); }
std::string ErrorText(const AdError& e) { return std::to_string(e.code) + " " + e.description; }
}  // namespace

void AdInitializator::SetApplicationKey(std::string key) { g_applicationKey = std::move(key); }
const std::string& AdInitializator::ApplicationKey() { return g_applicationKey; }

AdInitializator::AdInitializator() : AdNetworkKey(g_applicationKey) {}

namespace {
// One helper serves both directions, so each report is unsubscribed with the same handler it was
// subscribed with. A report added to LinkReports needs no second list to keep in step.
template <class Report, class Handler>
void Link(Report& report, AdInitializator* self, Handler handler, bool on) {
    if (on) report.Subscribe(self, handler);
    else report.Unsubscribe(self, handler);
}
}  // namespace

// The 22 reports, subscribed on enable and unsubscribed on disable in this order.
void AdInitializator::LinkReports(bool on) {
    auto& s = Service();
    Link(s.InitializationCompleted, this, &AdInitializator::OnSdkInitialized, on);
    Link(s.InterstitialReady, this, &AdInitializator::OnInterstitialReady, on);
    Link(s.InterstitialLoadFailed, this, &AdInitializator::onInterstitialFailedToLoad, on);
    Link(s.InterstitialShown, this, &AdInitializator::onInterstitialShown, on);
    Link(s.InterstitialShowFailed, this, &AdInitializator::onInterstitialShowFailed, on);
    Link(s.InterstitialClicked, this, &AdInitializator::onInterstitialClicked, on);
    Link(s.InterstitialOpened, this, &AdInitializator::OnInterstitialOpened, on);
    Link(s.InterstitialClosed, this, &AdInitializator::onInterstitialClosed, on);
    Link(s.BannerLoaded, this, &AdInitializator::onBannerLoaded, on);
    Link(s.BannerLoadFailed, this, &AdInitializator::onBannerFailedToLoad, on);
    Link(s.BannerClicked, this, &AdInitializator::onBannerClicked, on);
    Link(s.BannerScreenPresented, this, &AdInitializator::OnBannerScreenPresented, on);
    Link(s.BannerScreenDismissed, this, &AdInitializator::OnBannerScreenDismissed, on);
    Link(s.BannerLeftApplication, this, &AdInitializator::OnBannerLeftApplication, on);
    Link(s.RewardedOpened, this, &AdInitializator::RewardedVideoAdOpenedEvent, on);
    Link(s.RewardedClicked, this, &AdInitializator::RewardedVideoAdClickedEvent, on);
    Link(s.RewardedClosed, this, &AdInitializator::RewardedVideoAdClosedEvent, on);
    Link(s.RewardedAvailabilityChanged, this, &AdInitializator::RewardedVideoAvailabilityChangedEvent, on);
    Link(s.RewardedStarted, this, &AdInitializator::RewardedVideoAdStartedEvent, on);
    Link(s.RewardedEnded, this, &AdInitializator::RewardedVideoAdEndedEvent, on);
    Link(s.Rewarded, this, &AdInitializator::RewardedVideoAdRewardedEvent, on);
    Link(s.RewardedShowFailed, this, &AdInitializator::RewardedVideoAdShowFailedEvent, on);
}

// The reports must be linked before Initialize is called from OnStart, or the completion report,
// which requests the first interstitial, could be missed.
void AdInitializator::OnEnable() { LinkReports(true); }

void AdInitializator::OnDisable() { LinkReports(false); }

void AdInitializator::OnStart() {
    _sceneTransition = GetComponent<Scenes::SceneTransition>();
    Initialize();
    if (_showBanner) LoadBanner();
}

void AdInitializator::Initialize() {
    Service().Initialize(AdNetworkKey, {PA::AdUnit::Interstitial, PA::AdUnit::Banner});
}

void AdInitializator::LoadBanner() {
    Log::Info("initializing banner");
    Service().LoadBanner(PA::BannerSize::Standard, PA::BannerPosition::Top);
}

// The transition itself ignores releases while its closing animation plays.
void AdInitializator::AllowActivation() {
    // The transition is looked up in OnStart and may be absent, in which case there is no scene to
    // release.
    if (_sceneTransition) _sceneTransition->AllowSceneActivation();
}

void AdInitializator::OnPause(bool paused) { Service().ApplicationPaused(paused); }

void AdInitializator::OnDestroy() { Service().DestroyBanner(); }

// The callback runs in either case: after the ad closes or fails to show, or right here when
// interstitials are switched off or none is ready. A null callback is accepted. The scene is
// released on both paths, so a caller need not check whether an ad was available.
void AdInitializator::ShowInterstitial(Callback callback) {
    if (_showInterstitial && Service().IsInterstitialReady()) {
        // Stored before the show request, so that a report arriving during that call already finds
        // it.
        _interstitialCallback = std::move(callback);
        Service().ShowInterstitial();
        return;
    }
    if (callback) callback();
    AllowActivation();
}

void AdInitializator::ShowRewarded(Callback callback) {
    // Unlike ShowInterstitial, this drops the callback uncalled when no video is available,
    // because running it would hand out the reward without an ad.
    if (!Service().IsRewardedVideoAvailable()) return;
    _rewardedCallback = std::move(callback);
    _activatedRewardedWithCallback = true;
    Service().ShowRewardedVideo();
}

void AdInitializator::ShowBanner() {
    Log::Info("showing banner");
    Service().DisplayBanner();
}

void AdInitializator::HideBanner() {
    Log::Info("hiding banner");
    Service().HideBanner();
}

void AdInitializator::FireInterstitialCallback() {
    // The member is emptied before the call, so a callback that requests another interstitial can
    // store a new one without it being wiped afterwards. The explicit null is needed because a
    // moved-from callback is not guaranteed to be empty.
    Callback cb = std::move(_interstitialCallback);
    _interstitialCallback = nullptr;
    if (cb) cb();
}

void AdInitializator::OnSdkInitialized() {
    Service().ValidateIntegration();
    Service().LoadInterstitial();
    Log::Info("SDK initialized");
    Log::Info(std::string("show banner field: ") + (_showBanner ? "True" : "False"));
    if (_showBanner) LoadBanner();
}

void AdInitializator::OnInterstitialReady() { Log::Info("Interstitial is ready"); }

// An ad that did not load will send no closed report, so a scene waiting for one is released here.
void AdInitializator::onInterstitialFailedToLoad(const AdError& error) {
    Service().LoadInterstitial();
    Log::Warning("Interstitial is failed to load " + ErrorText(error));
    AllowActivation();
}

void AdInitializator::onInterstitialShown() { Log::Info("Interstitial is shown"); }

// The common end of an interstitial, whether closed or failed to show. Listeners hear of it first,
// then the next ad is requested, and the caller's callback runs last; both callers release the
// scene only after this returns.
void AdInitializator::EndOfInterstitial() {
    InterstitialEnded.Send();
    Service().LoadInterstitial();
    FireInterstitialCallback();
}

// A failed show still runs the stored callback, so whoever asked for the ad carries on as if it
// had closed.
void AdInitializator::onInterstitialShowFailed(const AdError& error) {
    EndOfInterstitial();
    Log::Warning("Interstitial is failed to show " + ErrorText(error));
    AllowActivation();
}

void AdInitializator::onInterstitialClicked() { Log::Info("Interstitial is being clicked"); }
void AdInitializator::OnInterstitialOpened() { Log::Info("interstitial opened"); }

void AdInitializator::onInterstitialClosed() {
    EndOfInterstitial();
    Log::Info("Interstitial is Closed");
    AllowActivation();
}

void AdInitializator::onBannerLoaded(const std::optional<AdInfo>& info) {
    Log::Info("Banner is loaded " + AdInfoText(info));
    // A banner that loads while _showBanner is off is logged but not displayed.
    if (_showBanner) ShowBanner();
}

void AdInitializator::onBannerFailedToLoad(const AdError& error) {
    Log::Warning("Banner is failed to load " + ErrorText(error));
}

void AdInitializator::onBannerClicked(const std::optional<AdInfo>& info) {
    Log::Info("Banner is being clicked " + AdInfoText(info));
}
void AdInitializator::OnBannerScreenPresented(const std::optional<AdInfo>& info) {
    Log::Info("banner screen presented " + AdInfoText(info));
}
void AdInitializator::OnBannerScreenDismissed(const std::optional<AdInfo>& info) {
    Log::Info("banner screen dismissed " + AdInfoText(info));
}
void AdInitializator::OnBannerLeftApplication(const std::optional<AdInfo>& info) {
    Log::Info("banner left app " + AdInfoText(info));
}

void AdInitializator::RewardedVideoAdOpenedEvent() { Log::Info("Rewarded opened"); }
void AdInitializator::RewardedVideoAdClickedEvent(const Placement&) { Log::Info("Rewarded clicked"); }
void AdInitializator::RewardedVideoAdClosedEvent() { Log::Info("Rewarded closed"); }
void AdInitializator::RewardedVideoAvailabilityChangedEvent(bool) {}
void AdInitializator::RewardedVideoAdStartedEvent() { Log::Info("Rewarded start"); }
void AdInitializator::RewardedVideoAdEndedEvent() {}
// The reward hangs on this report, not on the closed or ended one, so closing a video early grants
// nothing by itself.
void AdInitializator::RewardedVideoAdRewardedEvent(const Placement&) { Grant(); }

// Clears the flag and the callback together, so a reward report that comes after a failure finds
// nothing to grant.
void AdInitializator::Disarm() {
    _activatedRewardedWithCallback = false;
    _rewardedCallback = nullptr;
}

void AdInitializator::RewardedVideoAdShowFailedEvent(const AdError&) {
    Disarm();
    Log::Warning("Rewarded failed");
}

// Reached from both RewardedVideoAdRewardedEvent and onRewardedVideoFinished. If both arrive for
// one video, the first clears the flag and the second returns here, so the reward is given once.
void AdInitializator::Grant() {
    if (!_activatedRewardedWithCallback) return;
    // Cleared before the callback runs: a callback that calls ShowRewarded arms the flag again,
    // and clearing it afterwards would lose that second reward.
    _activatedRewardedWithCallback = false;
    // The callback stays referenced; the cleared flag keeps it from a second call.
    if (_rewardedCallback) {
        // Calls a copy, since a callback that starts another rewarded ad overwrites the member
        // while it is still running.
        Callback cb = _rewardedCallback;
        cb();
    }
}

// The bound is written out, so an eleventh entry does not compile until it is raised, and removing
// one without lowering it leaves an empty entry at the end.
const AdInitializator::LoggedReport AdInitializator::kLoggedReports[10] = {
    {"onInterstitialLoaded", true, "Interstitial is loaded"},
    {"onInterstitialExpired", false, "Interstitial is being expired"},
    {"onRewardedVideoLoaded", true, "Rewarded loaded"},
    {"onRewardedVideoShowFailed", false, "Rewarded show failed"},
    {"onRewardedVideoShown", false, "Rewarded shown"},
    {"onRewardedVideoClicked", false, "Rewarded clicked"},
    {"onRewardedVideoClosed", true, "Rewarded closed"},
    {"onRewardedVideoExpired", false, "Rewarded expired"},
    {"onBannerShown", false, "Banner is shown"},
    {"onBannerExpired", false, "Banner is being expired"},
};

void AdInitializator::onRewardedVideoFailedToLoad() {
    Disarm();
    Log::Warning("Rewarded failed");
}
// Both arguments are ignored: what the player receives is decided by the callback given to
// ShowRewarded. The log line is written even when Grant finds nothing armed.
void AdInitializator::onRewardedVideoFinished(double, std::string) {
    Grant();
    Log::Info("Reward is finished");
}

}  // namespace TorvikGame::Ads
