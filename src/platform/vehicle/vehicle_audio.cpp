#include "platform/vehicle/vehicle_audio.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/vehicle/vehicle_controller.h"

namespace Platform {

void VehicleAudio::OnStart() {
    _car = gameObject().GetComponent<VehicleController>();
    if (!source) {
        source = gameObject().GetComponent<AudioSource>();
        if (!source) {
            auto& s = gameObject().AddComponent<AudioSource>();
            s.clip = AudioClipRef::Find("engine");
            s.loop = true;
            s.playOnAwake = false;
            s.spatialBlend = 0.6f;
            source = &s;
        }
    }
    source->loop = true;
    if (IsActiveAndEnabled() && source->IsActiveAndEnabled() && !source->isPlaying()) source->Play();
}

void VehicleAudio::OnEnable() {
    if (source && source->IsActiveAndEnabled() && !source->isPlaying()) source->Play();
}

void VehicleAudio::OnDisable() {
    if (source && !source->IsDestroyed()) source->Stop();
}

void VehicleAudio::OnUpdate() {
    if (!_car || !source) return;
    const float revs = _car->RevsShare();
    _pitch = minPitch + (maxPitch - minPitch) * revs;
    source->pitch = _pitch;
    source->volume = idleVolume + (fullVolume - idleVolume) * std::max(revs, std::fabs(_car->throttleInput()) * 0.5f);
}

}  // namespace Platform
