#pragma once
// A corner of the parking bay: tells the level's manager while the car (or its
// trailer) stands in this corner.
#include "platform/engine/component.h"

class ParkingManager;

class ParkingTrigger : public Platform::Component {
public:
    int tNum = 1;  // the corner, 1..4
    Platform::WeakRef<ParkingManager> tManager;  // judging may end (the manager goes) while the bay stays

    void OnTriggerStay(Platform::Collider& other) override;
    void OnTriggerEnd(Platform::Collider& other) override;

private:
    void Set(bool inside);
    static bool Counts(Platform::Collider& other);
};
