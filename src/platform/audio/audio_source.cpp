/*
 * Plays a scene object's sound through the current audio system. Enabling registers the source and
 * gives its state a device, Play copies the fields into that state and starts a voice, and Follow
 * then passes on changed volume, pitch and position. After OnDisable or Detach there is no system,
 * so Play does nothing.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio_system.h"

namespace Platform {

void AudioSource::OnEnable() {
    _system = AudioSystem::Current();
    if (!_system) return;
    _system->AddSource(*this);
    _state.SetDevice(&_system->Device());
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    _state.Stop();
    if (_system) _system->RemoveSource(*this);
    Detach();
}

// AudioSystem::Close calls this too; with _system null, a later OnDisable skips RemoveSource.
void AudioSource::Detach() {
    _state.SetDevice(nullptr);  // stops a voice it still has
    _system = nullptr;
}

void AudioSource::Play() {
    if (!_system) return;  // disabled, or no sound at all
    _state.SetClip(clip.clip);
    _state.SetGenerator(generator);
    _state.SetBus(bus);
    _state.SetLoop(loop);
    _state.SetSpatial(spatialBlend > 0.0f);
    _state.SetSpatialBlend(spatialBlend);
    _state.SetDistances(minDistance, maxDistance);
    _state.SetRealTime(ignoreTimeScale);
    _state.SetPosition(transform().Position());
    _state.SetVolume(HeardVolume());
    _state.SetPitch(pitch);
    _state.Play();
}

void AudioSource::Stop() { _state.Stop(); }
void AudioSource::Pause() { _state.Pause(); }
void AudioSource::UnPause() { _state.UnPause(); }

bool AudioSource::isPlaying() const { return _state.IsPlaying() && !_state.IsPaused(); }
bool AudioSource::isPaused() const { return _state.IsPaused(); }
double AudioSource::time() const { return _state.Time(); }

void AudioSource::Follow() {
    if (!_state.IsPlaying()) return;
    // Settings hold clamped values, so the fields are clamped before comparing: a volume of 1.5 is
    // stored as 1.0, and comparing it raw would send a change every frame.
    const VoiceSettings& now = _state.Settings();
    // Only changes reach the mixer.
    if (now.volume != std::clamp(HeardVolume(), 0.0f, 1.0f)) _state.SetVolume(HeardVolume());
    if (now.pitch != std::clamp(pitch, MinPitch, MaxPitch)) _state.SetPitch(pitch);
    if (now.spatial) {
        const Vec3 position = transform().Position();
        if (now.position != position) _state.SetPosition(position);
    }
}

}  // namespace Platform
