/*
 * Registers with the current AudioSystem while enabled and reports its object's world position and
 * axes as the listening pose; without a system, enabling has no effect.
 */
#include "platform/audio/audio_listener.h"

#include "platform/audio/audio_system.h"

namespace Platform {

ListenerPose AudioListener::Pose() const {
    const Transform& t = transform();
    return {t.Position(), t.Forward(), t.Up()};
}

void AudioListener::OnEnable() {
    if (AudioSystem* system = AudioSystem::Current()) system->AddListener(*this);
}

void AudioListener::OnDisable() {
    if (AudioSystem* system = AudioSystem::Current()) system->RemoveListener(*this);
}

}  // namespace Platform
