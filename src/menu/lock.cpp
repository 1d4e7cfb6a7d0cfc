/*
 * Shows or hides the lock overlay as the car browser announces ownership, and passes special-car
 * changes on through two events. The order of announcements matters: CarSelection first ends the
 * special choice, which hides the overlay, and then the owned or not-owned message settles the
 * final state.
 */
#include "menu/lock.h"

#include "core/menu_ui_events.h"
#include "platform/ui/canvas_group.h"

using TorvikGame::Menu::MenuUIEvents;

void Lock::OnCreate() {
    _canvasGroup = GetComponent<Platform::CanvasGroup>();
    SetShown(false);
}

void Lock::OnEnable() {
    MenuUIEvents::OnChoosingCar.Subscribe<&Lock::Activate>(this);
    MenuUIEvents::OnEndChoosingCar.Subscribe<&Lock::Disable>(this);
    MenuUIEvents::OnChoosingSpecialCar.Subscribe<&Lock::ActivateSpecialCar>(this);
    MenuUIEvents::OnEndChoosingSpecialCar.Subscribe<&Lock::DisableSpecialCar>(this);
}

void Lock::OnDisable() {
    MenuUIEvents::OnChoosingCar.Unsubscribe<&Lock::Activate>(this);
    MenuUIEvents::OnEndChoosingCar.Unsubscribe<&Lock::Disable>(this);
    MenuUIEvents::OnChoosingSpecialCar.Unsubscribe<&Lock::ActivateSpecialCar>(this);
    MenuUIEvents::OnEndChoosingSpecialCar.Unsubscribe<&Lock::DisableSpecialCar>(this);
}

void Lock::SetShown(bool shown) {
    if (!_canvasGroup) return;
    _canvasGroup->SetAlpha(shown ? Visible : Invisible);
    // Alpha alone would leave an invisible overlay still catching the pointer.
    _canvasGroup->SetBlocksRaycasts(shown);
}

void Lock::Activate() {
    _specialCarDeactivated.Invoke();
    SetShown(true);
}

void Lock::Disable() {
    _specialCarActivated.Invoke();
    SetShown(false);
}

void Lock::ActivateSpecialCar() {
    Activate();
    // Activate has just fired the deactivated event, so this one must come after it to have the
    // last word; DisableSpecialCar relies on the same order in reverse.
    _specialCarActivated.Invoke();
}

void Lock::DisableSpecialCar() {
    Disable();
    _specialCarDeactivated.Invoke();
}
