/*
 * Holds at most one open question, as the callback in _reply. Ask stores it and shows the window,
 * and the ways of closing the window meet in Answer, which passes on the result.
 */
#include "menu/purchase_confirmation.h"

#include "core/menu_ui_events.h"
#include "menu/car_selection.h"
#include "menu/wallet.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/text.h"

namespace TorvikGame::Menu {

void PurchaseConfirmation::OnCreate() {
    MenuUIEvents::OnPurchaseConfirmation.Subscribe<&PurchaseConfirmation::Ask>(this);
    MenuUIEvents::OnConfirmButtonClicked.Subscribe<&PurchaseConfirmation::Confirm>(this);
    MenuUIEvents::OnCancelPurchaseButtonClicked.Subscribe<&PurchaseConfirmation::Cancel>(this);
    DisablePopUp();
}

void PurchaseConfirmation::OnDestroy() {
    MenuUIEvents::OnPurchaseConfirmation.Unsubscribe<&PurchaseConfirmation::Ask>(this);
    MenuUIEvents::OnConfirmButtonClicked.Unsubscribe<&PurchaseConfirmation::Confirm>(this);
    MenuUIEvents::OnCancelPurchaseButtonClicked.Unsubscribe<&PurchaseConfirmation::Cancel>(this);
    _reply = nullptr;  // the scene is going: nobody is left to answer
}

void PurchaseConfirmation::Ask(int price, Reply reply) {
    // This must precede storing the new callback, which would otherwise be the one answered no,
    // and precede EnablePopUp, since Answer hides the window.
    if (_reply) Answer(false);  // a newer question replaces one still open
    _reply = std::move(reply);
    std::string name = "this car";
    if (_carSelection)
        if (const Platform::SceneObject* car = _carSelection->SelectedCar()) name = car->name;
    if (_titleText) _titleText->SetText("Buy " + name + "?");
    if (_priceText) _priceText->SetText(Wallet::Format(price));
    if (_balanceText) _balanceText->SetText("You have " + Wallet::Format(Wallet::Balance()));
    EnablePopUp();
}

void PurchaseConfirmation::Confirm() { Answer(true); }
void PurchaseConfirmation::Cancel() { Answer(false); }

void PurchaseConfirmation::Answer(bool result) {
    // The callback is taken out before the window is hidden, so OnDisable finds nothing left to
    // answer. It runs last, so it may ask a new question without that being wiped here.
    Reply reply = std::move(_reply);
    _reply = nullptr;
    DisablePopUp();
    if (reply) reply(result);
}

void PurchaseConfirmation::OnDisable() {
    if (_reply && !gameObject().IsMarkedForDestruction()) Answer(false);
}

}  // namespace TorvikGame::Menu
