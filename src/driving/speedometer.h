#pragma once
// The speed and gear of the player's car on screen.
#include "platform/engine/component.h"

namespace Platform {
class Text;
class VehicleController;
}  // namespace Platform

class Speedometer : public Platform::Component {
public:
    Platform::Text* speedText = nullptr;
    Platform::Text* gearText = nullptr;

    void OnStart() override;
    void OnUpdate() override;

private:
    Platform::Sequence FindCar();
    Platform::WeakRef<Platform::VehicleController> _car;
    int _shownSpeed = -1;
    int _shownGear = -99;
};
