/*
 * Runs the warning as nested sequences: an outer one advances the label once a second, and at each
 * step starts an inner one that drains the circle frame by frame. Requests arrive through
 * GameUIEvents, and the handlers stay subscribed from OnStart until OnDestroy, however often the
 * object is hidden in between. A count that runs to its end sends the interstitial request and
 * then deactivates the pop-up's own object.
 */
#include "ads/ad_break_pop_up.h"

#include <algorithm>
#include <string>

#include "ads/ads_events.h"
#include "core/game_ui_events.h"
#include "platform/engine/time.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace TorvikGame::Game {

void AdBreakPopUp::OnStart() {
    GameUIEvents::OnShowAdBrake.Subscribe(this, &AdBreakPopUp::ShowAdBrake);
    GameUIEvents::OnHideAdBrake.Subscribe(this, &AdBreakPopUp::Disable);
    _subscribed = true;
    Disable();
}

void AdBreakPopUp::OnDestroy() {
    if (!_subscribed) return;  // never started: nothing to take back
    GameUIEvents::OnShowAdBrake.Unsubscribe(this, &AdBreakPopUp::ShowAdBrake);
    GameUIEvents::OnHideAdBrake.Unsubscribe(this, &AdBreakPopUp::Disable);
    _subscribed = false;
}

void AdBreakPopUp::ShowAdBrake() {
    // A second request while a count runs starts the count again rather than
    // running two counts side by side.
    StopAllSequences();
    Enable();
    StartSequence(StartAdBrake());
}

void AdBreakPopUp::Enable() { gameObject().SetActive(true); }
void AdBreakPopUp::Disable() { gameObject().SetActive(false); }

void AdBreakPopUp::SetFill(float amount) {
    if (Platform::UiImage* circle = _circle.get()) circle->SetFillAmount(amount);
}

Platform::Sequence AdBreakPopUp::StartAdBrake() {
    int shown = _countdownValue;
    for (int step = 0; step < _countdownValue; ++step) {
        StartSequence(FillCircle());
        if (Platform::Text* label = _countdown.get()) label->text = std::to_string(shown);
        --shown;
        co_await Platform::WaitSeconds(1.0);
    }
    Ads::AdsEvents::SendShowInterstitial();
    Disable();
}

Platform::Sequence AdBreakPopUp::FillCircle() {
    float elapsed = 0.0f;
    while (elapsed < 1.0f) {
        SetFill(std::clamp(StartCircleValue + (EndCircleValue - StartCircleValue) * elapsed, 0.0f, 1.0f));
        co_await Platform::WaitFrame();
        elapsed += Platform::Time::deltaTime();
    }
    // The loop can leave before the circle is empty: at elapsed 0.98 the fill is 0.02, and the
    // next frame may already pass 1. This sets the exact end value.
    SetFill(EndCircleValue);
}

}  // namespace TorvikGame::Game
