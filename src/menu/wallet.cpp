/*
 * Keeps the balance label in step with the stored dollars and carries out payments. The balance is
 * worked out from the preferences on each request, and _shown remembers only what the label last
 * displayed. A payment arrives as a BuyOperation event while the component is enabled, and ends
 * either in change events or in the refusal window.
 */
#include "menu/wallet.h"

#include <algorithm>
#include <string>

#include "core/currency_events.h"
#include "platform/app/log.h"
#include "platform/engine/scene_object.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/text.h"

namespace TorvikGame::Menu {

using Platform::PlayerPrefs;

int Wallet::Balance() {
    // Widened to 64 bits so the subtraction cannot overflow; the clamp then keeps the result
    // within 0 and the largest int.
    const long long earned = PlayerPrefs::GetInt(EarnedKey, 0);
    const long long spent = PlayerPrefs::GetInt(SpentKey, 0);
    return static_cast<int>(std::clamp(earned - spent, 0LL, 2147483647LL));
}

std::string Wallet::Format(int dollars) {
    std::string digits = std::to_string(dollars < 0 ? -static_cast<long long>(dollars) : dollars);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A space goes in wherever a multiple of three digits remains: for 1250, at i = 1 three
        // digits are left, giving "1 250 $".
        if (i && (digits.size() - i) % 3 == 0) out += ' ';
        out += digits[i];
    }
    return (dollars < 0 ? "-" : "") + out + " $";
}

void Wallet::OnEnable() { CurrencyEvents::BuyOperation.Subscribe<&Wallet::Pay>(this); }
void Wallet::OnDisable() { CurrencyEvents::BuyOperation.Unsubscribe<&Wallet::Pay>(this); }

void Wallet::OnStart() {
    if (_refusalWindow) _refusalWindow->SetActive(false);
    ShowBalance(Balance());
}

void Wallet::OnUpdate() {
    // Polling catches changes made elsewhere. Payments update _shown themselves, so they are not
    // announced a second time here.
    const int balance = Balance();
    if (balance == _shown) return;
    ShowBalance(balance);
    CurrencyEvents::SendDollarsChanged(balance);
}

void Wallet::ShowBalance(int balance) {
    _shown = balance;
    if (_balanceText) _balanceText->SetText(Format(balance));
}

void Wallet::Pay(int price, Reply reply) {
    if (price < 0) {
        Platform::Log::Warning("Refused a payment of " + std::to_string(price) + " dollars: a price is never negative");
        if (reply) reply(false);
        return;
    }
    // The balance is read inside the transaction, from the file as it is now:
    // another copy of the game spending at the same time cannot spend it twice.
    PlayerPrefs::BeginTransaction();
    const int balance = Balance();
    if (price > balance) {
        // Rolled back before the events and the window, so that no listener runs inside an open
        // transaction.
        PlayerPrefs::RollbackTransaction();
        CurrencyEvents::SendDollarsDeficient();
        Refuse(NotEnoughTitle, "You need " + Format(price - balance) + " more.");
        if (reply) reply(false);
        return;
    }
    PlayerPrefs::AddInt(SpentKey, price, 0);
    // Must stay between the payment and the commit, so that what the listeners write is saved
    // together with the money taken.
    CurrencyEvents::SendDollarsSuccesfull();  // the purchase buttons record what was bought
    if (!PlayerPrefs::CommitTransaction()) {
        Refuse(NotSavedTitle, "Nothing was paid. Please try again.");
        if (reply) reply(false);
        return;
    }
    CurrencyEvents::SendDollarsRemoved(price);
    ShowBalance(Balance());
    CurrencyEvents::SendDollarsChanged(_shown);
    if (reply) reply(true);
}

void Wallet::Refuse(const std::string& title, const std::string& text) {
    if (_refusalTitle) _refusalTitle->SetText(title);
    if (_refusalText) _refusalText->SetText(text);
    if (_refusalWindow) _refusalWindow->SetActive(true);
}

void Wallet::CloseRefusal() {
    if (_refusalWindow) _refusalWindow->SetActive(false);
}

}  // namespace TorvikGame::Menu
