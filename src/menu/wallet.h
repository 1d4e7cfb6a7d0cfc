#pragma once
// The player's dollars. The career adds what it pays under "Coins" (the total
// ever earned, which the statistics show); what purchases took is kept under
// "DollarsSpent"; the balance is the difference. A payment records the money
// taken and the purchase (every OnDollarsSuccesfull listener) in one
// preference transaction, so after a crash at any point either both are saved
// or neither. The balance label follows every change, also one made while the
// garage is open.
#include <functional>
#include <string>

#include "core/pref_keys.h"
#include "platform/engine/component.h"

namespace Platform {
class SceneObject;
class Text;
}

namespace TorvikGame::Menu {

class Wallet : public Platform::Component {
public:
    using Reply = std::function<void(bool)>;

    Platform::Text* _balanceText = nullptr;
    // Shown when a payment is refused: a title ("Not enough dollars") and what is missing.
    Platform::SceneObject* _refusalWindow = nullptr;
    Platform::Text* _refusalTitle = nullptr;
    Platform::Text* _refusalText = nullptr;

    static constexpr const char* EarnedKey = PrefKeys::Coins;
    static constexpr const char* SpentKey = PrefKeys::DollarsSpent;
    static constexpr const char* NotEnoughTitle = "Not enough dollars";
    static constexpr const char* NotSavedTitle = "The purchase could not be saved";

    static int Balance();
    // "1 250 $"
    static std::string Format(int dollars);

    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnUpdate() override;

    // BuyOperation: pays the price when the balance covers it, else refuses and says why.
    void Pay(int price, Reply reply);
    void CloseRefusal();

private:
    void ShowBalance(int balance);
    void Refuse(const std::string& title, const std::string& text);
    int _shown = -1;
};

}  // namespace TorvikGame::Menu
