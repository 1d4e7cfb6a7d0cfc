#pragma once
// A parked car used as an obstacle: a counted hit also sets off its alarm,
// flashing its lights and playing its own sound.
#include <vector>

#include "game/collision_item.h"

namespace Platform {
class Light;
}

class CollisionItemCar : public CollisionItem {
public:
    std::vector<Platform::Light*> AlarmLights;
    float AlarmDelay = 1;

protected:
    void OnCounted() override;

private:
    Platform::Sequence Alarm();
};
