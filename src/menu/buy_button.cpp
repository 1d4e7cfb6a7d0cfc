/*
 * Each question carries a callback that leads to the next step: Click to ConfirmationResult, then
 * TryBuy to PurchaseResult, which raises the success or failure event. Buy is not part of that
 * chain; it is called through the wallet's channel, to which the button is subscribed between
 * OnEnable and OnDisable.
 */
#include "menu/buy_button.h"

#include <memory>

#include "core/currency_events.h"
#include "core/menu_ui_events.h"
#include "platform/ui/button.h"

namespace TorvikGame::Menu {
namespace {
constexpr char kClickListener[] = "BuyButton";
}

void BuyButton::OnCreate() {
    _button = GetComponent<Platform::Button>();
    // The owner and name given here are the pair OnDestroy needs to remove this listener.
    if (_button) _button->onClick.AddListener([this] { Click(); }, this, kClickListener);
}

void BuyButton::OnDestroy() {
    *_alive = false;
    if (_button) _button->onClick.RemoveListener(this, kClickListener);
}

void BuyButton::OnEnable() { CurrencyEvents::OnDollarsSuccesfull.Subscribe<&BuyButton::BuyFromChannel>(this); }
void BuyButton::OnDisable() { CurrencyEvents::OnDollarsSuccesfull.Unsubscribe<&BuyButton::BuyFromChannel>(this); }

void BuyButton::Click() {
    // This price goes into the question only; TryBuy fetches its own for the payment.
    const int price = GetPrice();
    std::weak_ptr<bool> alive = _alive;
    MenuUIEvents::SendPurchaseConfirmation(price, [this, alive](bool result) {
        if (alive.lock()) ConfirmationResult(result);
    });
}

void BuyButton::ConfirmationResult(bool result) {
    if (result) TryBuy();
}

void BuyButton::TryBuy() {
    const int price = GetPrice();  // asked again: the selected car may have changed meanwhile
    std::weak_ptr<bool> alive = _alive;
    CurrencyEvents::TryBuy(price, [this, alive](bool result) {
        if (alive.lock()) PurchaseResult(result);
    });
}

void BuyButton::PurchaseResult(bool result) {
    if (result) _purchaseSuccessful.Invoke();
    else _purchaseFailed.Invoke();
}

// Raises the success event without calling Buy; BuyCarButton overrides this to do both.
void BuyButton::RewardedBuy() { _purchaseSuccessful.Invoke(); }

}  // namespace TorvikGame::Menu
