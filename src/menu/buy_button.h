#pragma once
// A purchase button: a click asks for confirmation (OnPurchaseConfirmation), a
// confirmed purchase asks for payment (BuyOperation), and the purchase itself is
// recorded by Buy when the wallet announces the payment (OnDollarsSuccesfull).
// A rewarded purchase skips both questions.
#include <memory>

#include "platform/data/event.h"
#include "platform/engine/component.h"

namespace Platform {
class Button;
}

namespace TorvikGame::Menu {

class BuyButton : public Platform::Component {
public:
    Platform::Event<> _purchaseSuccessful;
    Platform::Event<> _purchaseFailed;
    Platform::Button* _button = nullptr;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    virtual void RewardedBuy();

protected:
    virtual void Buy() {}
    virtual int GetPrice() = 0;

private:
    void Click();
    void ConfirmationResult(bool result);
    void TryBuy();
    void PurchaseResult(bool result);
    void BuyFromChannel() { Buy(); }
    // Replies may come after this button is gone (a window answering late): they then do nothing.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace TorvikGame::Menu
