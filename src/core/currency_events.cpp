/*
 * Defines the dollar channels and the one-line senders that publish on them. No balance is kept or
 * checked here: amounts pass through unchanged.
 */
#include "core/currency_events.h"

namespace TorvikGame::Menu {

// constinit demands constant initialization, so code running during another file's static
// initialization finds the channel ready.
constinit Channel<int> CurrencyEvents::OnDollarsChanged;
constinit Channel<int> CurrencyEvents::OnDollarsAdded;
constinit Channel<int> CurrencyEvents::OnDollarsRemoved;
constinit Channel<> CurrencyEvents::UnableToUpgrade;
constinit Channel<int, CurrencyEvents::Reply> CurrencyEvents::BuyOperation;
constinit Channel<> CurrencyEvents::OnDollarsDeficient;
constinit Channel<> CurrencyEvents::OnDollarsSuccesfull;

void CurrencyEvents::SendDollarsChanged(int dollarsAmount) { OnDollarsChanged.Send(dollarsAmount); }
void CurrencyEvents::SendDollarsAdded(int dollarsAmount) { OnDollarsAdded.Send(dollarsAmount); }
void CurrencyEvents::SendDollarsRemoved(int dollarsAmount) { OnDollarsRemoved.Send(dollarsAmount); }
void CurrencyEvents::SendUnableToUpgrade() { UnableToUpgrade.Send(); }
// The result arrives only through reply, which this method never calls itself.
void CurrencyEvents::TryBuy(int price, Reply reply) { BuyOperation.Send(price, reply); }
void CurrencyEvents::SendDollarsDeficient() { OnDollarsDeficient.Send(); }
void CurrencyEvents::SendDollarsSuccesfull() { OnDollarsSuccesfull.Send(); }

}  // namespace TorvikGame::Menu
