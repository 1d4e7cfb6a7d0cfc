#pragma once
// On every car template: applies the saved upgrade levels of the car with
// the id under "CarID" to its vehicle controller (engine power, top speed,
// brakes). Entry k of each array is the value for upgrade level k. The
// garage's cars keep their designer-set powers.
#include <vector>

#include "platform/engine/component.h"

namespace Platform {
class VehicleController;
}

class UpgradeLoader : public Platform::Component {
public:
    std::vector<float> enginePower;
    std::vector<float> maxSpeed;
    std::vector<float> brakeUpgrade;
    Platform::VehicleController* car = nullptr;

    void OnStart() override;
};
