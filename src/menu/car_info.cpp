/*
 * Keeps the garage's labels and video buttons in step with the car browser. Nothing is cached
 * here: each switch or ownership announcement leads to Refresh, which reads the whole picture
 * again from CarSelection. The component listens only while it is enabled.
 */
#include "menu/car_info.h"

#include <string>

#include "core/menu_ui_events.h"
#include "menu/car_selection.h"
#include "menu/wallet.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/text.h"

namespace TorvikGame::Menu {

void CarInfo::OnEnable() {
    MenuUIEvents::OnSwitchingCar.Subscribe<&CarInfo::OnSwitching>(this);
    MenuUIEvents::OnEndChoosingCar.Subscribe<&CarInfo::Refresh>(this);
    MenuUIEvents::OnChoosingCar.Subscribe<&CarInfo::Refresh>(this);
    // Catches up with announcements sent while this was disabled.
    Refresh();
}

void CarInfo::OnDisable() {
    MenuUIEvents::OnSwitchingCar.Unsubscribe<&CarInfo::OnSwitching>(this);
    MenuUIEvents::OnEndChoosingCar.Unsubscribe<&CarInfo::Refresh>(this);
    MenuUIEvents::OnChoosingCar.Unsubscribe<&CarInfo::Refresh>(this);
}

void CarInfo::OnStart() { Refresh(); }

void CarInfo::Refresh() {
    if (!_carSelection) return;
    const int index = _carSelection->GetCarIndex();
    const int last = _carSelection->MaxCarIndex();
    const CarData* data = _carSelection->SelectedData();
    const Platform::SceneObject* car = _carSelection->SelectedCar();
    const bool owned = _carSelection->IsOwned(index);
    if (_nameText) _nameText->SetText(car ? car->name : "");
    if (_priceText) _priceText->SetText(owned ? OwnedText : Wallet::Format(data ? data->Price : 0));
    if (_indexText) _indexText->SetText(std::to_string(index + 1) + " / " + std::to_string(last + 1));
    // Indices start at 0: with six cars last is 5, so the offer car is index 4 and the special car
    // index 5. Either button goes once its car is owned.
    if (_offerButton) _offerButton->SetActive(!owned && last >= 1 && index == last - 1);
    if (_specialButton) _specialButton->SetActive(!owned && index == last);
}

}  // namespace TorvikGame::Menu
