#pragma once
// The window that answers OnPurchaseConfirmation: it names the car and its
// price next to the balance, and answers true on confirm, false on cancel (its
// buttons, or OnConfirmButtonClicked / OnCancelPurchaseButtonClicked). Hidden
// at creation; a question left open when it is hidden otherwise is answered no.
#include <functional>

#include "core/pop_up.h"

namespace Platform {
class Text;
}

namespace TorvikGame::Menu {

class CarSelection;

class PurchaseConfirmation : public PopUp {
public:
    using Reply = std::function<void(bool)>;

    CarSelection* _carSelection = nullptr;
    Platform::Text* _titleText = nullptr;    // "Buy Torvik Roadster?"
    Platform::Text* _priceText = nullptr;    // "2 400 $"
    Platform::Text* _balanceText = nullptr;  // "You have 3 100 $"

    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Ask(int price, Reply reply);
    void Confirm();
    void Cancel();
    bool Waiting() const { return static_cast<bool>(_reply); }

private:
    void Answer(bool result);
    Reply _reply;
};

}  // namespace TorvikGame::Menu
