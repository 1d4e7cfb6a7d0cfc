#include "menu/car_selection.h"

#include "core/menu_ui_events.h"
#include "menu/car_load.h"
#include "platform/data/registry.h"
#include "platform/data/resources.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/rigid_body.h"
#include "platform/prefs/player_prefs.h"

namespace TorvikGame::Menu {
namespace {

using Platform::PlayerPrefs;

std::string Key(const char* stem, int index) { return stem + std::to_string(index); }

// The garage shows cars standing still: their engine sound is switched off. The
// vehicle audio is found by its registered name, so the browser needs nothing
// of the vehicle's own headers.
void DisableVehicleAudio(Platform::SceneObject& car) {
    for (const auto& c : car.Components())
        if (const auto* info = Platform::Registry::Of(*c); info && info->name == "Platform.VehicleAudio")
            c->SetEnabled(false);
    for (const auto& child : car.Children()) DisableVehicleAudio(*child);
}

CarLoad* FindCarLoad(Platform::SceneObject& car) { return car.GetComponent<CarLoad>(); }

}  // namespace

void CarSelection::OnCreate() {
    PlayerPrefs::SetInt(Key(BoughtKey, 0), 1);
    if (PlayerPrefs::HasKey(CarIndexKey)) {
        _carIndex = PlayerPrefs::GetInt(CarIndexKey, 0);
    } else {
        _carIndex = 0;
        PlayerPrefs::SetInt(CarIndexKey, 0);
    }
    Platform::SceneObject* parent = _carsTransform ? &_carsTransform->Owner() : &gameObject();
    const Platform::Vec3 standPosition = parent->GetTransform().Position();
    for (const CarData& data : _carsData) {
        Platform::SceneObject* car =
            data.Prefab ? Platform::Resources::Instantiate(*data.Prefab, standPosition, Platform::Quat(1, 0, 0, 0), parent)
                        : nullptr;
        if (car) {
            car->GetTransform().SetPosition(standPosition);
            Platform::Transform* third = car->GetTransform().ChildCount() > 2 ? car->GetTransform().Child(2) : nullptr;
            DefaultCarBodyPositions.push_back(third ? third->localPosition : Platform::Vec3(0, 0, 0));
            car->SetActive(false);
            DisableVehicleAudio(*car);
            // The showroom has no road under its cars: they stand where they are built.
            if (auto* body = car->GetComponent<Platform::RigidBody>()) body->SetKinematic(true);
        } else {
            DefaultCarBodyPositions.push_back(Platform::Vec3(0, 0, 0));
        }
        CarObjects.push_back(car);
        Cars.push_back(car ? FindCarLoad(*car) : nullptr);
    }
    _maxCarIndex = static_cast<int>(CarObjects.size()) - 1;
    // A saved index outside the built cars (a list that became shorter) shows the first car.
    if (_carIndex < 0 || _carIndex > _maxCarIndex) _carIndex = 0;
    if (_maxCarIndex >= 0) {
        if (CarObjects[_carIndex]) CarObjects[_carIndex]->SetActive(true);
        MenuUIEvents::SendOnSwitchingCar(_carsData[_carIndex]);
    }
    OnCarsLoaded.Send();
}

// Nothing is announced at creation, so a car saved while it was locked would
// stand unlocked behind a play button. Once every listener has started (one
// frame on), such a car is announced as not owned.
void CarSelection::OnStart() { StartSequence(AnnounceLockedChoice()); }

Platform::Sequence CarSelection::AnnounceLockedChoice() {
    co_await Platform::WaitFrame();
    if (_maxCarIndex >= 0 && !IsOwned(_carIndex)) SetCarIndex(_carIndex, false);
}

void CarSelection::SetCarIndex(int value, bool save) {
    if (_maxCarIndex < 0) return;
    int index = value;
    if (value > _maxCarIndex) index = 0;
    else if (value < 0) index = _maxCarIndex;
    _carIndex = index;
    MenuUIEvents::SendOnSwitchingCar(_carsData[index]);
    const bool owned = IsOwned(index);
    MenuUIEvents::SendOnEndChoosingSpecialCar();
    if (owned) MenuUIEvents::SendOnEndChoosingCar();
    else MenuUIEvents::SendOnChoosingCar();
    if (save) {
        PlayerPrefs::SetInt(CarIndexKey, index);
        PlayerPrefs::SetInt(CarIdKey, index);
    }
    ShowOnly(index);
}

void CarSelection::ShowOnly(int index) {
    for (Platform::SceneObject* car : CarObjects)
        if (car) car->SetActive(false);
    if (CarObjects[index]) CarObjects[index]->SetActive(true);
}

bool CarSelection::IsOwned(int index) const { return PlayerPrefs::GetInt(Key(BoughtKey, index), 0) == 1; }

void CarSelection::SelectLeft() { SetCarIndex(_carIndex - 1, true); }
void CarSelection::SelectRight() { SetCarIndex(_carIndex + 1, true); }

// A reward already earned is applied again before the first frame of every
// garage visit; it then only confirms the ownership and leaves the player's
// choice of car alone. The first grant selects the car that was unlocked.
void CarSelection::Unlock(int index) {
    const bool wasOwned = IsOwned(index);
    PlayerPrefs::SetInt(Key(BoughtKey, index), 1);
    if (!wasOwned) SetCarIndex(index, true);
}

void CarSelection::UnlockOfferCar() { Unlock(_maxCarIndex - 1); }
void CarSelection::UnlockSpecialCar() { Unlock(_maxCarIndex); }

void CarSelection::UpdateIndex() { SetCarIndex(PlayerPrefs::GetInt(CarIndexKey, 0), true); }

const CarData* CarSelection::SelectedData() const {
    if (_carIndex < 0 || _carIndex >= static_cast<int>(_carsData.size())) return nullptr;
    return &_carsData[_carIndex];
}

Platform::SceneObject* CarSelection::SelectedCar() const {
    if (_carIndex < 0 || _carIndex >= static_cast<int>(CarObjects.size())) return nullptr;
    return CarObjects[_carIndex];
}

}  // namespace TorvikGame::Menu
