#pragma once
// The trailer's hitch: the car backing its tail (the collider tagged "Back")
// into this volume couples the trailer to the car, once.
#include "platform/engine/component.h"

class Trailer;
class CheckpointManager;
namespace Platform {
class Joint;
}

class TrailerHitch : public Platform::Component {
public:
    Trailer* trailer = nullptr;
    Platform::Joint* joint = nullptr;            // left disabled in the data until hitched
    CheckpointManager* checkpoints = nullptr;    // moved on when hitched (optional)
    bool hitched = false;

    void OnTriggerBegin(Platform::Collider& other) override;
};
