#pragma once
// On the player's car: touching an object tagged "DeathZone" announces it.
#include <string>

#include "platform/engine/component.h"

class DeathZoneCollision : public Platform::Component {
public:
    const std::string _deathZoneTag = "DeathZone";
    void OnTriggerBegin(Platform::Collider& other) override;
};
