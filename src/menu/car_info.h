#pragma once
// The garage's label for the shown car: its name and "Owned" or its price, and
// under the lock the ways to own it: the buy button for every car, and the
// video buttons of the offer car (the one before the last) and the special car
// (the last).
#include "core/car_data.h"
#include "core/channel.h"
#include "platform/engine/component.h"

namespace Platform {
class SceneObject;
class Text;
}

namespace TorvikGame::Menu {

class CarSelection;

class CarInfo : public Platform::Component {
public:
    CarSelection* _carSelection = nullptr;
    Platform::Text* _nameText = nullptr;
    Platform::Text* _priceText = nullptr;   // "Owned" or "1 200 $"
    Platform::Text* _indexText = nullptr;   // "3 / 6"
    Platform::SceneObject* _offerButton = nullptr;
    Platform::SceneObject* _specialButton = nullptr;

    static constexpr const char* OwnedText = "Owned";

    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

    void Refresh();

private:
    void OnSwitching(CarData) { Refresh(); }
};

}  // namespace TorvikGame::Menu
