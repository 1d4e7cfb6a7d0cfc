#include "ads/ad_break.h"

#include <fmt/format.h>

#include "ads/ad_initializator.h"
#include "platform/app/log.h"
#include "platform/app/realtime_timer.h"
#include "platform/ui/text.h"

namespace TorvikGame::Ads {

void AdBreak::Countdown::DoAfterDelay(std::chrono::seconds delay, std::function<void()> action) {
    // A delay of nothing completes at once, in the caller's step.
    if (delay.count() <= 0) {
        if (action) action();
        return;
    }
    Platform::RealtimeTimer::After(static_cast<double>(delay.count()), [action = std::move(action)] {
        if (action) action();
    });
}

std::string AdBreak::CheckIntervals(int secondsInterval, int adWarnInterval) {
    if (adWarnInterval < 0) return "_adWarnInterval " + std::to_string(adWarnInterval) + " is negative";
    if (secondsInterval < adWarnInterval)
        return "_secondsInterval " + std::to_string(secondsInterval) + " is less than _adWarnInterval " +
               std::to_string(adWarnInterval);
    return {};
}

std::string AdBreak::CheckTemplate(const std::string& countdownTemplate) {
    if (countdownTemplate.empty()) return "_adCountdownTemplate is empty";
    try {
        (void)fmt::format(fmt::runtime(countdownTemplate), 0);
    } catch (const fmt::format_error& e) {
        return "_adCountdownTemplate \"" + countdownTemplate + "\" is not a valid template: " + e.what();
    }
    return {};
}

void AdBreak::OnStart() {
    const std::string problem = CheckIntervals(_secondsInterval, _adWarnInterval);
    if (!problem.empty()) {
        // No delay can be made from these: this object never has an ad break.
        Platform::Log::Error("AdBreak on '" + gameObject().Path() + "': " + problem + "; no ad break is scheduled");
        return;
    }
    _delay = std::chrono::seconds(_secondsInterval - _adWarnInterval);
    _countdown = std::make_unique<Countdown>();
    StartDelay();
}

void AdBreak::StartDelay() {
    // The delay outlives this component; when it ends after the component is
    // gone, or while its object is inactive, the cycle simply ends.
    Platform::WeakRef<AdBreak> self(this);
    _countdown->DoAfterDelay(_delay, [self] {
        if (AdBreak* adBreak = self.get()) adBreak->ActivateCountdown();
    });
}

void AdBreak::ActivateCountdown() { StartSequence(StartCountdown()); }

void AdBreak::ShowCount() {
    Platform::Text* label = _adCountdownText.get();
    if (!label) return;
    try {
        label->text = fmt::format(fmt::runtime(_adCountdownTemplate), _currentCountdown);
    } catch (const fmt::format_error& e) {
        if (_templateErrorLogged) return;  // once is enough for a fault in data
        _templateErrorLogged = true;
        Platform::Log::Error("AdBreak on '" + gameObject().Path() + "': cannot format _adCountdownTemplate \"" +
                             _adCountdownTemplate + "\": " + e.what());
    }
}

Platform::Sequence AdBreak::StartCountdown() {
    _currentCountdown = _adWarnInterval;
    ShowCount();
    if (_countdownPopup) _countdownPopup->SetActive(true);
    while (_currentCountdown >= 0) {
        co_await Platform::WaitRealtime(1.0);
        --_currentCountdown;
        // The step below zero ends the countdown; the label never shows it.
        if (_currentCountdown >= 0) ShowCount();
    }
    if (_countdownPopup) _countdownPopup->SetActive(false);
    _currentCountdown = _adWarnInterval;
    ShowAd();
    StartDelay();
}

void AdBreak::ShowAd() {
    _showAdvertisement.Invoke();
    if (AdInitializator* ad = _ad.get()) ad->ShowInterstitial(nullptr);
}

}  // namespace TorvikGame::Ads
