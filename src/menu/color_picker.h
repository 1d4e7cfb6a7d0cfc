#pragma once
// Paints the player's car with a colour of its list and saves the choice
// under "CarColor" + the car id ("CarID"). The garage's car shows its saved
// paint whenever it is shown again.
#include <vector>

#include "core/car_data.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"

class ColorPicker : public Platform::Component {
public:
    std::vector<Platform::Color> Colors;

    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override { ApplySaved({}); }  // the car shown at the garage's creation
    void SetColor(int id);

    // The body material of the car to paint: the active object tagged "Player"
    // (the garage's shown car otherwise), child 0 / child 0's renderer, slot 0.
    static Platform::SceneObject* PlayerCar(const Platform::SceneObject& from);
    static bool Paint(Platform::SceneObject& car, const Platform::Color& color);

private:
    void ApplySaved(TorvikGame::Menu::CarData);
};
