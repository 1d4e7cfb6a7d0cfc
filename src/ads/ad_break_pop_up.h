#pragma once
// The level's ad-break warning: opened by OnShowAdBrake, it counts 3, 2, 1 in
// game time with an emptying circle, then asks for an interstitial on
// AdsEvents and closes. OnHideAdBrake closes it at any time.
#include "platform/engine/component.h"

namespace Platform {
class Text;
class UiImage;
}  // namespace Platform

namespace TorvikGame::Game {

class AdBreakPopUp : public Platform::Component {
public:
    static constexpr float StartCircleValue = 1.0f;
    static constexpr float EndCircleValue = 0.0f;

    Platform::WeakRef<Platform::Text> _countdown;
    Platform::WeakRef<Platform::UiImage> _circle;
    const int _countdownValue = 3;

    void ShowAdBrake();
    void Enable();
    void Disable();

    void OnStart() override;
    void OnDestroy() override;

private:
    Platform::Sequence StartAdBrake();
    Platform::Sequence FillCircle();
    void SetFill(float amount);

    bool _subscribed = false;
};

}  // namespace TorvikGame::Game
