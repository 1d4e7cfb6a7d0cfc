#pragma once
// A volume that restarts the game's first scene at once on any contact.
#include "platform/engine/component.h"

class EndTrigger : public Platform::Component {
public:
    Platform::SceneObject* CarPlayer = nullptr;
    void OnStart() override;
    void OnTriggerBegin(Platform::Collider& other) override;
};
