/*
 * Declares the garage's message hub: static channels that windows and buttons subscribe to, with
 * static senders to publish on them. Because both are static, all users share one set of channels
 * and no instance has to be found first. Most messages carry nothing; stars, the switched car and
 * the purchase confirmation carry data.
 */
#pragma once
// Garage user-interface announcements and requests.
#include <functional>

#include "core/car_data.h"
#include "core/channel.h"
#include "platform/engine/component.h"

namespace TorvikGame::Menu {

class MenuUIEvents : public Platform::Component {
public:
    using Reply = std::function<void(bool)>;

    // Carries the number given to SendStarChanged, unchanged and without a range check.
    static Channel<int> OnStarChanged;
    static Channel<> OnTypeOfRaceButtonClicked;
    static Channel<> OnCancelTypeOfRaceButtonClicked;
    static Channel<> OnChoosingSpecialCar;
    static Channel<> OnEndChoosingSpecialCar;
    static Channel<> OnChoosingCar;
    static Channel<> OnEndChoosingCar;
    static Channel<CarData> OnSwitchingCar;
    // The subscriber answers once through the reply (true: confirmed).
    static Channel<int, Reply> OnPurchaseConfirmation;
    // Separate from the reply above: sending this does not call any reply by itself.
    static Channel<> OnConfirmButtonClicked;
    static Channel<> OnCancelPurchaseButtonClicked;
    static Channel<> OnLevelsWindowButtonClicked;
    static Channel<> OnCancelLevelsWindowButtonClicked;
    static Channel<> OnCanvasSelectionButtonClicked;
    static Channel<> OnCancelCanvasSelectionButtonClicked;
    static Channel<> OnShowCanvasSelection;
    static Channel<> OnHideCanvasSelection;
    static Channel<> OnShowMrec;
    static Channel<> OnHideMrec;
    static Channel<> OnHideMainCamera;

    // Senders only forward, so a value is announced even if it equals the last one sent.
    static void SendStarChanged(int stars);
    static void SendTypeOfRaceButtonClicked();
    static void SendCancelTypeOfRaceButtonClicked();
    static void SendOnChoosingSpecialCar();
    static void SendOnEndChoosingSpecialCar();
    static void SendOnChoosingCar();
    static void SendOnEndChoosingCar();
    static void SendOnSwitchingCar(CarData data);
    // Pass a callback that can take either answer, true or false.
    static void SendPurchaseConfirmation(int price, Reply reply);
    static void SendConfirmButtonClicked();
    static void SendCancelPurchaseButtonClicked();
    static void SendLevelsWindowButtonClicked();
    static void SendCancelLevelsWindowButtonClicked();
    static void SendCanvasSelectionButtonClicked();
    static void SendCancelCanvasSelectionButtonClicked();
    static void SendShowCanvasSelection();
    static void SendHideCanvasSelection();
    static void SendShowMrec();
    static void SendHideMrec();
    static void SendHideMainCamera();
};

}  // namespace TorvikGame::Menu
