#pragma once
#include <vector>
// The bay's front or back end: tells the manager whether the car's nose (a
// collider tagged "Front") or tail (tagged "Back") is inside.
#include "platform/engine/component.h"

class ParkingManager;

enum class TriggerType { Front = 0, Back = 1 };

class TriggerFrontBack : public Platform::Component {
public:
    Platform::WeakRef<ParkingManager> manager;  // judging may end (the manager goes) while the bay stays
    TriggerType triggerType = TriggerType::Front;

    void OnTriggerBegin(Platform::Collider& other) override;
    void OnTriggerEnd(Platform::Collider& other) override;

private:
    void Set(Platform::Collider& other, bool inside);
    // The markers inside now (a car's nose and a trailer's may both be about): the flag holds while any is.
    std::vector<const Platform::Collider*> _inside;
};
