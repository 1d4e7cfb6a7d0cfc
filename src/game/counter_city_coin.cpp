#include "game/counter_city_coin.h"

#include <fmt/format.h>

#include "platform/prefs/player_prefs.h"
#include "platform/ui/text.h"

using Platform::PlayerPrefs;

int CounterCityCoin::coins = 0;

void CounterCityCoin::Show() {
    if (ScoreCoinCityText) ScoreCoinCityText->SetText(fmt::format("{0}/{1}", coins, AllCoins));
}

void CounterCityCoin::OnStart() {
    coins = PlayerPrefs::GetInt("AllCoinCount", 0);
    Show();
}

void CounterCityCoin::OnUpdate() {
    if (!PlayerPrefs::HasKey("AllCoinCount")) return;
    coins = PlayerPrefs::GetInt("AllCoinCount", 0);
    Show();
}
