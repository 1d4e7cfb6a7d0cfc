#pragma once
// The garage's car browser: builds every car of its record list once, shows one
// at a time, wraps the index when browsing, saves the choice under "CarIndex"
// and announces on MenuUIEvents whether the shown car is owned.
#include <string>
#include <vector>

#include "core/car_data.h"
#include "core/channel.h"
#include "core/pref_keys.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"

class CarLoad;

namespace Platform {
class Transform;
}

namespace TorvikGame::Menu {

class CarSelection : public Platform::Component {
public:
    using CarsLoaded = Channel<>;

    Platform::Transform* _carsTransform = nullptr;
    std::string _carsDataPath = "Data/Shop/Cars";
    std::vector<CarData> _carsData;
    // The built cars in index order: their CarLoad (null for a template without
    // one) and their objects, which are what browsing switches on and off.
    std::vector<CarLoad*> Cars;
    std::vector<Platform::SceneObject*> CarObjects;
    std::vector<Platform::Vec3> DefaultCarBodyPositions;
    CarsLoaded OnCarsLoaded;

    static constexpr const char* CarIndexKey = PrefKeys::CarIndex;
    static constexpr const char* BoughtKey = PrefKeys::BoughtCar;
    // Kept equal to the selected car for the paint and upgrade keys that are built on it.
    static constexpr const char* CarIdKey = PrefKeys::CarId;

    void OnCreate() override;
    void OnStart() override;

    void SelectLeft();
    void SelectRight();
    void SetCarIndex(int value, bool save);
    void UnlockOfferCar();
    void UnlockSpecialCar();
    void UpdateIndex();
    int GetCarIndex() const { return _carIndex; }
    int MaxCarIndex() const { return _maxCarIndex; }
    bool IsOwned(int index) const;
    const CarData* SelectedData() const;
    Platform::SceneObject* SelectedCar() const;

private:
    void Unlock(int index);
    Platform::Sequence AnnounceLockedChoice();
    void ShowOnly(int index);

    int _carIndex = 0;
    int _maxCarIndex = -1;
};

}  // namespace TorvikGame::Menu
