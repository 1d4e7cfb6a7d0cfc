#pragma once
// The engine sound of a car, pitched and louder with its revs.
#include "platform/engine/component.h"

namespace Platform {

class AudioSource;
class VehicleController;

class VehicleAudio : public Component {
public:
    float minPitch = 0.6f, maxPitch = 1.9f;
    float idleVolume = 0.35f, fullVolume = 0.8f;
    AudioSource* source = nullptr;  // null: an own looping source with the engine sound

    float Pitch() const { return _pitch; }

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    VehicleController* _car = nullptr;
    float _pitch = 1;
};

}  // namespace Platform
