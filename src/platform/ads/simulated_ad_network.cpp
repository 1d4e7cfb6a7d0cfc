/*
 * Plays the part of an ad network with seeded draws and timers. Public calls change the state at
 * once but queue their reports through Later, so no subscriber is called inside the request. The
 * interstitial and the rewarded video each have their own state, from Empty through Loading and
 * Ready to Showing, and a show counter by which a queued timer notices that its show is over.
 * Initialize with a key has to come first: before it, interstitial and banner loads are answered
 * with an error, and rewarded loading starts only once initialisation completes.
 */
#include "platform/ads/simulated_ad_network.h"

#include <algorithm>
#include <cmath>

#include "platform/app/clock.h"
#include "platform/app/log.h"
#include "platform/app/realtime_timer.h"

namespace Platform::Ads {
namespace {

// NaN compares false with both bounds, so std::clamp could not bring it into range; it takes the
// default instead. Infinities end up at max or 0.
double Clamped(double value, double fallback, double max) {
    if (std::isnan(value)) return fallback;
    return std::clamp(value, 0.0, max);
}

// Whatever comes in, the result has rates from 0 to 1 and finite, non-negative times, which the
// draws and timers below rely on. Fields already in range keep their value.
AdSimConfig Sanitised(AdSimConfig c) {
    const std::string problem = CheckAdSimConfig(c);
    if (problem.empty()) return c;
    Log::Warning(problem + "; out-of-range settings are clamped");
    const AdSimConfig d;
    constexpr double Long = 3600.0;
    c.fillRate = Clamped(c.fillRate, d.fillRate, 1.0);
    c.loadFailureRate = Clamped(c.loadFailureRate, d.loadFailureRate, 1.0);
    c.showFailureRate = Clamped(c.showFailureRate, d.showFailureRate, 1.0);
    c.rewardCompletionRate = Clamped(c.rewardCompletionRate, d.rewardCompletionRate, 1.0);
    c.loadLatency = Clamped(c.loadLatency, d.loadLatency, Long);
    c.interstitialSeconds = Clamped(c.interstitialSeconds, d.interstitialSeconds, Long);
    c.rewardedSeconds = Clamped(c.rewardedSeconds, d.rewardedSeconds, Long);
    c.bannerLatency = Clamped(c.bannerLatency, d.bannerLatency, Long);
    c.initLatency = Clamped(c.initLatency, d.initLatency, Long);
    c.interstitialCloseAfter = Clamped(c.interstitialCloseAfter, d.interstitialCloseAfter, Long);
    return c;
}

AdError NotInitialised() { return {AdErrorCode::NotInitialised, "ad network is not initialised"}; }

}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork(AdSimConfig config)
    : _config(Sanitised(config)), _random(_config.seed) {}

void SimulatedAdNetwork::Later(double seconds, std::function<void()> task) {
    // The weak pointer expires when the network and its _alive are destroyed, so a task still
    // queued then is dropped. That is what lets tasks capture this, and PostError a reference to
    // one of the reports.
    std::weak_ptr<int> alive = _alive;
    RealtimeTimer::After(std::max(0.0, seconds), [alive, task = std::move(task)] {
        if (!alive.expired()) task();
    });
}

void SimulatedAdNetwork::PostError(Report<const AdError&>& report, AdError error) {
    Later(0.0, [&report, error] { report.Invoke(error); });
}

// Uniform in [0, 1) from the top 53 bits: the same on every standard library,
// unlike std::uniform_real_distribution.
double SimulatedAdNetwork::Draw() { return static_cast<double>(_random() >> 11) * 0x1.0p-53; }

// Two draws every time, so one outcome never shifts the draws after it.
std::optional<AdError> SimulatedAdNetwork::DrawLoadOutcome() {
    const double fill = Draw();
    const double failure = Draw();
    // A draw is below 1, so a fill rate of 1 finds an ad every time and 0 never does. With a rate
    // of 0.5, a draw of 0.7 is "no fill", while 0.3 goes on to the failure test.
    if (fill >= _config.fillRate) return AdError{AdErrorCode::NoFill, "no fill"};
    if (failure < _config.loadFailureRate) return AdError{AdErrorCode::LoadFailed, "load failed (simulated network error)"};
    return std::nullopt;
}

// A load asked for while initialisation is under way answers after it.
double SimulatedAdNetwork::AnswerDelay(double latency) const {
    if (_initialized) return latency;
    // With an initLatency of 2, a load of latency 0.5 asked for half a second after Initialize
    // waits the remaining 1.5 seconds, not 0.5.
    return std::max(latency, _initDoneAt - Clock::Now());
}

void SimulatedAdNetwork::Initialize(const std::string& appKey, const std::vector<AdUnit>& adUnits) {
    if (appKey.empty()) {
        Log::Warning("ad network: initialisation refused: the application key is empty");
        return;
    }
    if (_initRequested && appKey != _appKey)
        Log::Warning("ad network: initialised again with key '" + appKey + "'; keeping '" + _appKey + "'");
    // The first accepted call fixes the key, the units and the completion time; later ones only
    // earn another InitializationCompleted.
    if (!_initRequested) {
        _appKey = appKey;
        _adUnits = adUnits;
        _initDoneAt = Clock::Now() + _config.initLatency;
    }
    _initRequested = true;
    Later(AnswerDelay(_config.initLatency), [this] {
        // Calls made during initialisation each queue a task. The first to run marks the network
        // initialised and starts the rewarded loading; the others only report. The flag is set
        // before the report so that handlers already see it.
        if (!_initialized) {
            _initialized = true;
            LoadRewarded();
        }
        InitializationCompleted.Invoke();
    });
}

void SimulatedAdNetwork::ValidateIntegration() {
    if (!_initRequested) {
        Log::Warning("ad network: integration check before initialisation");
        return;
    }
    std::string units;
    for (AdUnit unit : _adUnits) units += std::string(units.empty() ? "" : ", ") + NameOf(unit);
    Log::Info("ad network: simulated integration is valid, key '" + _appKey + "', units: " + units);
}

void SimulatedAdNetwork::LoadInterstitial() {
    if (!_initRequested) return PostError(InterstitialLoadFailed, NotInitialised());
    switch (_interstitial) {
        case FullScreen::Loading: return;  // the load under way answers
        // The request is remembered, and FinishInterstitial makes it once the ad is gone.
        case FullScreen::Showing: _loadAfterShow = true; return;
        case FullScreen::Ready:
            // An ad already loaded is reported again without a new draw. The state is tested once
            // more when the task runs, because the ad may have been shown in the meantime.
            Later(0.0, [this] {
                if (_interstitial == FullScreen::Ready) InterstitialReady.Invoke();
            });
            return;
        case FullScreen::Empty: break;
    }
    _interstitial = FullScreen::Loading;
    // Drawn at the request, not at the answer, so the sequence depends on the order of calls and
    // not on which timer ends first.
    const auto error = DrawLoadOutcome();
    Later(AnswerDelay(_config.loadLatency), [this, error] {
        // The state changes before the report, so a handler can show the ad or ask for another
        // load straight away.
        if (error) {
            _interstitial = FullScreen::Empty;
            InterstitialLoadFailed.Invoke(*error);
        } else {
            _interstitial = FullScreen::Ready;
            InterstitialReady.Invoke();
        }
    });
}

bool SimulatedAdNetwork::IsInterstitialReady() const { return _interstitial == FullScreen::Ready; }

void SimulatedAdNetwork::ShowInterstitial() {
    // Tested before readiness, so a second call while this interstitial is up reports another ad
    // on screen and not a missing one.
    if (FullScreenAdShowing())
        return PostError(InterstitialShowFailed, {AdErrorCode::AnotherAdShowing, "another ad is on screen"});
    if (_interstitial != FullScreen::Ready)
        return PostError(InterstitialShowFailed, {AdErrorCode::NotReady, "no interstitial is ready"});
    if (Draw() < _config.showFailureRate) {
        _interstitial = FullScreen::Empty;  // a failed show uses the ad up
        return PostError(InterstitialShowFailed, {AdErrorCode::ShowFailed, "show failed (simulated)"});
    }
    // Set now and not with the reports, so that ScreenState shows the ad and other show requests
    // are refused from this moment.
    _interstitial = FullScreen::Showing;
    _interstitialStart = Clock::Now();
    const unsigned show = ++_interstitialShow;
    Later(0.0, [this] {
        InterstitialOpened.Invoke();
        InterstitialShown.Invoke();
    });
    Later(_config.interstitialSeconds, [this, show] {
        // The close button ends a show early and advances the counter. This timer is still queued
        // then, and without the number it could close a later interstitial.
        if (_interstitial == FullScreen::Showing && _interstitialShow == show) {
            FinishInterstitial();
            InterstitialClosed.Invoke();
        }
    });
}

// Ends the show without reporting it; the callers send InterstitialClosed themselves. The state
// must be Empty before LoadInterstitial runs, or the call would see Showing and only set
// _loadAfterShow again.
void SimulatedAdNetwork::FinishInterstitial() {
    _interstitial = FullScreen::Empty;
    ++_interstitialShow;
    if (_loadAfterShow) {
        _loadAfterShow = false;
        LoadInterstitial();
    }
}

// Unlike interstitial loads, banner loads are not merged: each call draws and answers on its own,
// and a successful answer replaces the banner held so far.
void SimulatedAdNetwork::LoadBanner(BannerSize size, BannerPosition position) {
    if (!_initRequested) return PostError(BannerLoadFailed, NotInitialised());
    const auto error = DrawLoadOutcome();
    const BannerPixels pixels = PixelsOf(size);
    const AdInfo info{"banner", pixels.width, pixels.height, position};
    const unsigned generation = _bannerGeneration;
    Later(AnswerDelay(_config.bannerLatency), [this, error, info, generation] {
        if (generation != _bannerGeneration) return;
        if (error) return BannerLoadFailed.Invoke(*error);  // a banner already loaded stays
        _banner = info;
        BannerLoaded.Invoke(_banner);
    });
}

// Independent of loading: a banner displayed before it has arrived becomes visible as soon as its
// load succeeds, and a hidden one stays loaded.
void SimulatedAdNetwork::DisplayBanner() { _bannerDisplayed = true; }
void SimulatedAdNetwork::HideBanner() { _bannerDisplayed = false; }

void SimulatedAdNetwork::DestroyBanner() {
    _banner.reset();
    _bannerDisplayed = false;
    ++_bannerGeneration;
}

bool SimulatedAdNetwork::IsRewardedVideoAvailable() const { return _rewarded == FullScreen::Ready; }

// Keeps the rewarded slot filled. It is called after initialisation, after a show ends or fails,
// and again by its own retry; the guard lets only an empty slot start a load.
void SimulatedAdNetwork::LoadRewarded() {
    if (_rewarded != FullScreen::Empty) return;
    _rewarded = FullScreen::Loading;
    const auto error = DrawLoadOutcome();
    Later(_config.loadLatency, [this, error] {
        // Back to Empty first, since the retry would otherwise stop at the guard above. A failed
        // load is not reported, because availability has not changed.
        _rewarded = FullScreen::Empty;
        if (error) return Later(RewardedRetrySeconds, [this] { LoadRewarded(); });
        _rewarded = FullScreen::Ready;
        RewardedAvailabilityChanged.Invoke(true);
    });
}

void SimulatedAdNetwork::ShowRewardedVideo() {
    if (FullScreenAdShowing())
        return PostError(RewardedShowFailed, {AdErrorCode::AnotherAdShowing, "another ad is on screen"});
    if (_rewarded != FullScreen::Ready)
        return PostError(RewardedShowFailed, {AdErrorCode::NotReady, "no rewarded video is available"});
    // All three numbers are drawn even when the show fails, so each show of a ready video takes
    // the same share of the random sequence.
    const bool fails = Draw() < _config.showFailureRate;
    const bool completes = Draw() < _config.rewardCompletionRate;
    const double abandonAt = Draw();  // fraction of the video an abandoning player watches
    if (fails) {
        _rewarded = FullScreen::Empty;
        Later(0.0, [this] {
            RewardedAvailabilityChanged.Invoke(false);
            RewardedShowFailed.Invoke({AdErrorCode::ShowFailed, "show failed (simulated)"});
            LoadRewarded();
        });
        return;
    }
    _rewarded = FullScreen::Showing;
    _rewardedStart = Clock::Now();
    // For a video of 5 seconds, an abandoning player with a draw of 0.4 leaves after 2 seconds;
    // one who completes it stays all 5.
    _rewardedWatch = _config.rewardedSeconds * (completes ? 1.0 : abandonAt);
    const unsigned show = ++_rewardedShow;
    Later(0.0, [this] {
        RewardedOpened.Invoke();
        RewardedAvailabilityChanged.Invoke(false);
        RewardedStarted.Invoke();
    });
    Later(_rewardedWatch, [this, show, completes] {
        if (_rewarded == FullScreen::Showing && _rewardedShow == show) FinishRewarded(completes);
    });
}

// Runs inside a timer task and so may report directly. The slot is emptied before the reports, so
// handlers no longer see an ad on screen, and the next load begins after RewardedClosed.
void SimulatedAdNetwork::FinishRewarded(bool watchedToEnd) {
    _rewarded = FullScreen::Empty;
    ++_rewardedShow;
    if (watchedToEnd) {
        RewardedEnded.Invoke();
        Rewarded.Invoke(_placement);
    }
    RewardedClosed.Invoke();
    LoadRewarded();
}

void SimulatedAdNetwork::ApplicationPaused(bool paused) { _paused = paused; }

AdScreenState SimulatedAdNetwork::ScreenState() const {
    AdScreenState s;
    const double now = Clock::Now();
    if (_banner) {
        s.bannerVisible = _bannerDisplayed;
        s.bannerWidth = _banner->width;
        s.bannerHeight = _banner->height;
        s.bannerPosition = _banner->position;
    }
    s.bannerScreenShowing = _bannerScreen;
    if (_interstitial == FullScreen::Showing) {
        const double elapsed = now - _interstitialStart;
        s.interstitialShowing = true;
        s.interstitialSecondsLeft = std::max(0.0, _config.interstitialSeconds - elapsed);
        s.interstitialCanClose = elapsed >= _config.interstitialCloseAfter;
        // The ad's own end counts when it comes before the button: with 3 seconds on screen, a
        // button after 5 and 1 second elapsed, this gives 2, not 4.
        s.interstitialSecondsToClose =
            std::max(0.0, std::min(_config.interstitialCloseAfter, _config.interstitialSeconds) - elapsed);
    }
    if (_rewarded == FullScreen::Showing) {
        // Time stops where the player leaves: if a 5 second video is abandoned at 2, a late frame
        // still shows a progress of 0.4.
        const double elapsed = std::min(now - _rewardedStart, _rewardedWatch);
        s.rewardedShowing = true;
        // A video of zero length counts as fully watched, which avoids dividing by zero.
        s.rewardedProgress = _config.rewardedSeconds > 0 ? std::clamp(elapsed / _config.rewardedSeconds, 0.0, 1.0) : 1.0;
        s.rewardedSecondsLeft = std::max(0.0, _config.rewardedSeconds - elapsed);
    }
    return s;
}

bool SimulatedAdNetwork::CloseFullScreenAd() {
    if (_bannerScreen) {
        _bannerScreen = false;
        // The banner record is copied into the task, so the report still carries it if
        // DestroyBanner runs first.
        Later(0.0, [this, info = _banner] { BannerScreenDismissed.Invoke(info); });
        return true;
    }
    if (_interstitial == FullScreen::Showing) {
        if (!ScreenState().interstitialCanClose) return false;
        FinishInterstitial();
        Later(0.0, [this] { InterstitialClosed.Invoke(); });
        return true;
    }
    if (_rewarded == FullScreen::Showing) {
        // Before the end: the player gives the reward up.
        _rewarded = FullScreen::Empty;
        // Together with the Empty state this silences the queued end of the video, so neither
        // RewardedEnded nor Rewarded follows. The new load waits until RewardedClosed has been
        // sent.
        ++_rewardedShow;
        Later(0.0, [this] {
            RewardedClosed.Invoke();
            LoadRewarded();
        });
        return true;
    }
    return false;
}

bool SimulatedAdNetwork::ClickBanner() {
    if (!_banner || !_bannerDisplayed || FullScreenAdShowing()) return false;
    // The page counts as a full-screen ad at once, so an ad requested before the click reports go
    // out is already refused.
    _bannerScreen = true;
    Later(0.0, [this, info = _banner] {
        BannerClicked.Invoke(info);
        BannerScreenPresented.Invoke(info);
    });
    return true;
}

bool SimulatedAdNetwork::ClickFullScreenAd() {
    if (_bannerScreen) return true;  // a tap on the page: it stays open
    if (_interstitial == FullScreen::Showing) {
        Later(0.0, [this] { InterstitialClicked.Invoke(); });
        return true;
    }
    if (_rewarded == FullScreen::Showing) {
        Later(0.0, [this] { RewardedClicked.Invoke(_placement); });
        return true;
    }
    return false;
}

}  // namespace Platform::Ads
