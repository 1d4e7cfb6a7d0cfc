#pragma once
// A checkpoint marker's volume: the player's car entering it moves the chain on.
#include "platform/engine/component.h"

class CheckpointManager;

class CheckpointTrigger : public Platform::Component {
public:
    CheckpointManager* manager = nullptr;
    void OnTriggerBegin(Platform::Collider& other) override;
};
