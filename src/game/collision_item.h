#pragma once
// An obstacle of a career level: each hit by the player's car counts one
// collision (then a 3-second cooldown); the fourth fails the level.
#include "platform/engine/component.h"

class ParkingManager;

class CollisionItem : public Platform::Component {
public:
    Platform::WeakRef<ParkingManager> triggerManager;  // the manager goes when the level fails
    bool CanCollid = false;

    void OnStart() override;
    void OnCollisionBegin(const Platform::Collision& collision) override;

protected:
    // A counted hit, before the count is shown: the parked car's alarm.
    virtual void OnCounted() {}

private:
    Platform::Sequence Cooldown();
};
