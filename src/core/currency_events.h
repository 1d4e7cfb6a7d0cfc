#pragma once
// In-game dollars: balance announcements and the payment request. A plain class,
// not a component: nothing in scene data calls it.
#include <functional>

#include "core/channel.h"

namespace TorvikGame::Menu {

class CurrencyEvents {
public:
    using Reply = std::function<void(bool)>;

    static Channel<int> OnDollarsChanged;
    static Channel<int> OnDollarsAdded;
    static Channel<int> OnDollarsRemoved;
    static Channel<> UnableToUpgrade;
    // The subscriber answers once through the reply (true: paid).
    static Channel<int, Reply> BuyOperation;
    static Channel<> OnDollarsDeficient;
    static Channel<> OnDollarsSuccesfull;

    static void SendDollarsChanged(int dollarsAmount);
    static void SendDollarsAdded(int dollarsAmount);
    static void SendDollarsRemoved(int dollarsAmount);
    static void SendUnableToUpgrade();
    static void TryBuy(int price, Reply reply);
    static void SendDollarsDeficient();
    static void SendDollarsSuccesfull();
};

}  // namespace TorvikGame::Menu
