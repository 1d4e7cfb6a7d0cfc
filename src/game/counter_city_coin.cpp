/*
 * Shows the saved coin total as a fraction, such as "7/50". The total is read again on each
 * update, so a coin saved by DestroyCoin appears without a call between the two.
 */
#include "game/counter_city_coin.h"

#include <fmt/format.h>

#include "core/pref_keys.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/text.h"

namespace PrefKeys = TorvikGame::PrefKeys;

using Platform::PlayerPrefs;

int CounterCityCoin::coins = 0;

void CounterCityCoin::Show() {
    if (ScoreCoinCityText) ScoreCoinCityText->SetText(fmt::format("{0}/{1}", coins, AllCoins));
}

void CounterCityCoin::OnStart() {
    coins = PlayerPrefs::GetInt(PrefKeys::AllCoinCount, 0);
    Show();
}

void CounterCityCoin::OnUpdate() {
    if (!PlayerPrefs::HasKey(PrefKeys::AllCoinCount)) return;
    coins = PlayerPrefs::GetInt(PrefKeys::AllCoinCount, 0);
    Show();
}
