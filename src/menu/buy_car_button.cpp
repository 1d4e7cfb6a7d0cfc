/*
 * Ownership is saved as 1 under the key stem plus the selected index, so index 3 writes the stem
 * followed by "3".
 */
#include "menu/buy_car_button.h"

#include <string>

#include "core/menu_ui_events.h"
#include "menu/car_selection.h"
#include "platform/prefs/player_prefs.h"

namespace TorvikGame::Menu {

void BuyCarButton::Buy() {
    if (!_carSelection) return;
    Platform::PlayerPrefs::SetInt(BoughtKey + std::to_string(_carSelection->GetCarIndex()), 1);
    MenuUIEvents::SendOnEndChoosingCar();
}

int BuyCarButton::GetPrice() {
    if (!_carSelection) return 0;
    const CarData* data = _carSelection->SelectedData();
    return data ? data->Price : 0;
}

// Buy is called directly because no payment is requested on this path.
void BuyCarButton::RewardedBuy() {
    _purchaseSuccessful.Invoke();
    Buy();
}

}  // namespace TorvikGame::Menu
