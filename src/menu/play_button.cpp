/*
 * Shows and hides the play button in answer to menu events. OnStart connects six handlers once,
 * and OnDestroy disconnects the same six.
 */
#include "menu/play_button.h"

#include "core/menu_ui_events.h"
#include "platform/ui/button.h"

namespace TorvikGame::Menu {

void PlayButton::OnStart() {
    _button = GetComponent<Platform::Button>();
    // A second start must not add the handlers again, or each event would run them twice.
    if (_subscribed) return;
    _subscribed = true;
    MenuUIEvents::OnTypeOfRaceButtonClicked.Subscribe<&PlayButton::DisablePopUp>(this);
    MenuUIEvents::OnCancelTypeOfRaceButtonClicked.Subscribe<&PlayButton::EnablePopUp>(this);
    // Ordinary and special cars share Disable and Activate, so whichever event came last decides
    // whether the object is active.
    MenuUIEvents::OnChoosingCar.Subscribe<&PlayButton::Disable>(this);
    MenuUIEvents::OnEndChoosingCar.Subscribe<&PlayButton::Activate>(this);
    MenuUIEvents::OnChoosingSpecialCar.Subscribe<&PlayButton::Disable>(this);
    MenuUIEvents::OnEndChoosingSpecialCar.Subscribe<&PlayButton::Activate>(this);
}

void PlayButton::OnDestroy() {
    // An object destroyed before its start has nothing to disconnect.
    if (!_subscribed) return;
    MenuUIEvents::OnTypeOfRaceButtonClicked.Unsubscribe<&PlayButton::DisablePopUp>(this);
    MenuUIEvents::OnCancelTypeOfRaceButtonClicked.Unsubscribe<&PlayButton::EnablePopUp>(this);
    MenuUIEvents::OnChoosingCar.Unsubscribe<&PlayButton::Disable>(this);
    MenuUIEvents::OnEndChoosingCar.Unsubscribe<&PlayButton::Activate>(this);
    MenuUIEvents::OnChoosingSpecialCar.Unsubscribe<&PlayButton::Disable>(this);
    MenuUIEvents::OnEndChoosingSpecialCar.Unsubscribe<&PlayButton::Activate>(this);
}

void PlayButton::ShowTypeOfRace() { MenuUIEvents::SendTypeOfRaceButtonClicked(); }

}  // namespace TorvikGame::Menu
