/*
 * Registers a live count for each channel listed here, labelled with the hub and channel name.
 * ShowSubscriberCount stores a small function that holds a reference to the channel, so the number
 * is worked out when the function is called and later subscriptions show up without registering
 * again. The channels are static members, not objects made here, so the references do not depend
 * on this function's scope. Nothing is sent through a channel, and subscribers are not touched.
 */
#include "core/channel_counts.h"

#include "core/currency_events.h"
#include "core/game_ui_events.h"
#include "core/gameplay_events.h"
#include "core/menu_ui_events.h"
#include "core/scene_events.h"

namespace TorvikGame {

// The list is written by hand. A channel added to a hub compiles without an entry here but gets no
// count, and a renamed channel keeps its old label until the string is changed too, because label
// and channel are separate arguments.
void ShowCoreSubscriberCounts() {
    // The leading :: makes lookup start at the global namespace, while the Menu and Game hubs
    // below are found from inside TorvikGame.
    ShowSubscriberCount("SceneEvents.OnLoadLevels", ::SceneEvents::OnLoadLevels);
    ShowSubscriberCount("SceneEvents.OnLoadGarage", ::SceneEvents::OnLoadGarage);
    ShowSubscriberCount("SceneEvents.OnLoadCity", ::SceneEvents::OnLoadCity);
    ShowSubscriberCount("SceneEvents.OnAllowSceneActivation", ::SceneEvents::OnAllowSceneActivation);
    // The payload types are deduced from the channel, so this Channel<int> and the payload-free
    // channels next to it go through the same template.
    ShowSubscriberCount("MenuUIEvents.OnStarChanged", Menu::MenuUIEvents::OnStarChanged);
    ShowSubscriberCount("MenuUIEvents.OnTypeOfRaceButtonClicked", Menu::MenuUIEvents::OnTypeOfRaceButtonClicked);
    ShowSubscriberCount("MenuUIEvents.OnCancelTypeOfRaceButtonClicked", Menu::MenuUIEvents::OnCancelTypeOfRaceButtonClicked);
    ShowSubscriberCount("MenuUIEvents.OnChoosingSpecialCar", Menu::MenuUIEvents::OnChoosingSpecialCar);
    ShowSubscriberCount("MenuUIEvents.OnEndChoosingSpecialCar", Menu::MenuUIEvents::OnEndChoosingSpecialCar);
    ShowSubscriberCount("MenuUIEvents.OnChoosingCar", Menu::MenuUIEvents::OnChoosingCar);
    ShowSubscriberCount("MenuUIEvents.OnEndChoosingCar", Menu::MenuUIEvents::OnEndChoosingCar);
    ShowSubscriberCount("MenuUIEvents.OnSwitchingCar", Menu::MenuUIEvents::OnSwitchingCar);
    // Two payload types, a price and a reply, still give one count: it is the number of callbacks,
    // not of payload values.
    ShowSubscriberCount("MenuUIEvents.OnPurchaseConfirmation", Menu::MenuUIEvents::OnPurchaseConfirmation);
    ShowSubscriberCount("MenuUIEvents.OnConfirmButtonClicked", Menu::MenuUIEvents::OnConfirmButtonClicked);
    ShowSubscriberCount("MenuUIEvents.OnCancelPurchaseButtonClicked", Menu::MenuUIEvents::OnCancelPurchaseButtonClicked);
    ShowSubscriberCount("MenuUIEvents.OnLevelsWindowButtonClicked", Menu::MenuUIEvents::OnLevelsWindowButtonClicked);
    ShowSubscriberCount("MenuUIEvents.OnCancelLevelsWindowButtonClicked", Menu::MenuUIEvents::OnCancelLevelsWindowButtonClicked);
    ShowSubscriberCount("MenuUIEvents.OnCanvasSelectionButtonClicked", Menu::MenuUIEvents::OnCanvasSelectionButtonClicked);
    ShowSubscriberCount("MenuUIEvents.OnCancelCanvasSelectionButtonClicked", Menu::MenuUIEvents::OnCancelCanvasSelectionButtonClicked);
    ShowSubscriberCount("MenuUIEvents.OnShowCanvasSelection", Menu::MenuUIEvents::OnShowCanvasSelection);
    ShowSubscriberCount("MenuUIEvents.OnHideCanvasSelection", Menu::MenuUIEvents::OnHideCanvasSelection);
    ShowSubscriberCount("MenuUIEvents.OnShowMrec", Menu::MenuUIEvents::OnShowMrec);
    ShowSubscriberCount("MenuUIEvents.OnHideMrec", Menu::MenuUIEvents::OnHideMrec);
    ShowSubscriberCount("MenuUIEvents.OnHideMainCamera", Menu::MenuUIEvents::OnHideMainCamera);
    ShowSubscriberCount("GameUIEvents.OnLeaveButtonClicked", Game::GameUIEvents::OnLeaveButtonClicked);
    ShowSubscriberCount("GameUIEvents.OnCancelLeaveButtonClicked", Game::GameUIEvents::OnCancelLeaveButtonClicked);
    ShowSubscriberCount("GameUIEvents.OnRestartButtonClicked", Game::GameUIEvents::OnRestartButtonClicked);
    ShowSubscriberCount("GameUIEvents.OnCancelRestartButtonClicked", Game::GameUIEvents::OnCancelRestartButtonClicked);
    ShowSubscriberCount("GameUIEvents.OnShowAdBrake", Game::GameUIEvents::OnShowAdBrake);
    ShowSubscriberCount("GameUIEvents.OnHideAdBrake", Game::GameUIEvents::OnHideAdBrake);
    ShowSubscriberCount("GameplayEvents.OnDeathZoneEnter", Game::GameplayEvents::OnDeathZoneEnter);
    // This label leaves out the Menu namespace, as the other labels do.
    ShowSubscriberCount("CurrencyEvents.OnDollarsChanged", Menu::CurrencyEvents::OnDollarsChanged);
    ShowSubscriberCount("CurrencyEvents.OnDollarsAdded", Menu::CurrencyEvents::OnDollarsAdded);
    ShowSubscriberCount("CurrencyEvents.OnDollarsRemoved", Menu::CurrencyEvents::OnDollarsRemoved);
    ShowSubscriberCount("CurrencyEvents.UnableToUpgrade", Menu::CurrencyEvents::UnableToUpgrade);
    ShowSubscriberCount("CurrencyEvents.BuyOperation", Menu::CurrencyEvents::BuyOperation);
    ShowSubscriberCount("CurrencyEvents.OnDollarsDeficient", Menu::CurrencyEvents::OnDollarsDeficient);
    ShowSubscriberCount("CurrencyEvents.OnDollarsSuccesfull", Menu::CurrencyEvents::OnDollarsSuccesfull);
}

}  // namespace TorvikGame
