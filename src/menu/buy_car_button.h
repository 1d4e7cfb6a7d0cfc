#pragma once
// Buys the car selected in the garage and records it as owned.
#include "core/pref_keys.h"
#include "menu/buy_button.h"

namespace TorvikGame::Menu {

class CarSelection;

class BuyCarButton : public BuyButton {
public:
    CarSelection* _carSelection = nullptr;
    static constexpr const char* BoughtKey = PrefKeys::BoughtCar;

    void RewardedBuy() override;

protected:
    void Buy() override;
    int GetPrice() override;
};

}  // namespace TorvikGame::Menu
