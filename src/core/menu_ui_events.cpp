/*
 * Defines the garage's channels and the senders that publish on them. Each sender passes its
 * arguments to one channel and keeps nothing, so a subscriber that needs the latest stars or car
 * must store the value itself. Requests that need an answer carry a callback with them.
 */
#include "core/menu_ui_events.h"

namespace TorvikGame::Menu {

// constinit makes the compiler reject a channel that needs run-time construction, so subscribing
// does not depend on the order in which source files are initialized.
constinit Channel<int> MenuUIEvents::OnStarChanged;
constinit Channel<> MenuUIEvents::OnTypeOfRaceButtonClicked;
constinit Channel<> MenuUIEvents::OnCancelTypeOfRaceButtonClicked;
constinit Channel<> MenuUIEvents::OnChoosingSpecialCar;
constinit Channel<> MenuUIEvents::OnEndChoosingSpecialCar;
constinit Channel<> MenuUIEvents::OnChoosingCar;
constinit Channel<> MenuUIEvents::OnEndChoosingCar;
// The payload is a whole CarData, not an index, so a subscriber need not look the car up.
constinit Channel<CarData> MenuUIEvents::OnSwitchingCar;
// The reply type is the hub's own alias, hence the qualified name outside the class.
constinit Channel<int, MenuUIEvents::Reply> MenuUIEvents::OnPurchaseConfirmation;
constinit Channel<> MenuUIEvents::OnConfirmButtonClicked;
constinit Channel<> MenuUIEvents::OnCancelPurchaseButtonClicked;
constinit Channel<> MenuUIEvents::OnLevelsWindowButtonClicked;
constinit Channel<> MenuUIEvents::OnCancelLevelsWindowButtonClicked;
constinit Channel<> MenuUIEvents::OnCanvasSelectionButtonClicked;
constinit Channel<> MenuUIEvents::OnCancelCanvasSelectionButtonClicked;
constinit Channel<> MenuUIEvents::OnShowCanvasSelection;
constinit Channel<> MenuUIEvents::OnHideCanvasSelection;
constinit Channel<> MenuUIEvents::OnShowMrec;
constinit Channel<> MenuUIEvents::OnHideMrec;
constinit Channel<> MenuUIEvents::OnHideMainCamera;

void MenuUIEvents::SendStarChanged(int stars) { OnStarChanged.Send(stars); }
void MenuUIEvents::SendTypeOfRaceButtonClicked() { OnTypeOfRaceButtonClicked.Send(); }
void MenuUIEvents::SendCancelTypeOfRaceButtonClicked() { OnCancelTypeOfRaceButtonClicked.Send(); }
void MenuUIEvents::SendOnChoosingSpecialCar() { OnChoosingSpecialCar.Send(); }
void MenuUIEvents::SendOnEndChoosingSpecialCar() { OnEndChoosingSpecialCar.Send(); }
void MenuUIEvents::SendOnChoosingCar() { OnChoosingCar.Send(); }
void MenuUIEvents::SendOnEndChoosingCar() { OnEndChoosingCar.Send(); }
// The car comes in by value, so the sender works on its own copy of the caller's object.
void MenuUIEvents::SendOnSwitchingCar(CarData data) { OnSwitchingCar.Send(data); }
// Returns no decision: the yes or no comes through reply, which only a subscriber can call. Code
// that depends on the answer belongs inside the callback, not after this call.
void MenuUIEvents::SendPurchaseConfirmation(int price, Reply reply) { OnPurchaseConfirmation.Send(price, reply); }
void MenuUIEvents::SendConfirmButtonClicked() { OnConfirmButtonClicked.Send(); }
void MenuUIEvents::SendCancelPurchaseButtonClicked() { OnCancelPurchaseButtonClicked.Send(); }
void MenuUIEvents::SendLevelsWindowButtonClicked() { OnLevelsWindowButtonClicked.Send(); }
void MenuUIEvents::SendCancelLevelsWindowButtonClicked() { OnCancelLevelsWindowButtonClicked.Send(); }
void MenuUIEvents::SendCanvasSelectionButtonClicked() { OnCanvasSelectionButtonClicked.Send(); }
void MenuUIEvents::SendCancelCanvasSelectionButtonClicked() { OnCancelCanvasSelectionButtonClicked.Send(); }
void MenuUIEvents::SendShowCanvasSelection() { OnShowCanvasSelection.Send(); }
void MenuUIEvents::SendHideCanvasSelection() { OnHideCanvasSelection.Send(); }
void MenuUIEvents::SendShowMrec() { OnShowMrec.Send(); }
void MenuUIEvents::SendHideMrec() { OnHideMrec.Send(); }
void MenuUIEvents::SendHideMainCamera() { OnHideMainCamera.Send(); }

}  // namespace TorvikGame::Menu
