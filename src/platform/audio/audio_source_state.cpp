/*
 * Keeps one voice's settings and the id the device gave for it. The setters for volume, pitch, pan
 * and position store the value and pass it to the device at once, while the other settings wait
 * for the next Play. Without a device the values are still stored, so a later Play uses them, and
 * the queries report false or zero.
 */
#include "platform/audio/audio_source_state.h"

#include <algorithm>

namespace Platform {

AudioSourceState::AudioSourceState(AudioDevice* device) : _device(device) {}

AudioSourceState::~AudioSourceState() { Stop(); }

void AudioSourceState::SetDevice(AudioDevice* device) {
    // Runs before the switch because _voice is an id from the old device; Stop also clears it, so
    // it never reaches the new one.
    Stop();
    _device = device;
}

void AudioSourceState::Play(std::shared_ptr<const AudioClip> clip, bool loop, float volume, float pitch,
                            bool spatial, glm::vec3 position) {
    _settings.clip = std::move(clip);
    _settings.loop = loop;
    _settings.volume = std::clamp(volume, 0.0f, 1.0f);
    _settings.pitch = std::clamp(pitch, MinPitch, MaxPitch);
    _settings.spatial = spatial;
    _settings.position = position;
    Play();
}

void AudioSourceState::Play() {
    // Comes before the check, so playing with neither clip nor generator still ends the earlier
    // voice.
    Stop();
    if (_device && (_settings.clip || _settings.generator)) _voice = _device->Play(_settings);
}

void AudioSourceState::Stop() {
    if (_device && _voice != NoVoice) _device->Stop(_voice);
    _voice = NoVoice;
}

void AudioSourceState::Pause() {
    if (_device) _device->SetVoicePaused(_voice, true);
}

void AudioSourceState::UnPause() {
    if (_device) _device->SetVoicePaused(_voice, false);
}

bool AudioSourceState::IsPaused() const { return _device && _device->IsVoicePaused(_voice); }

void AudioSourceState::SetSpatialBlend(float blend) { _settings.spatialBlend = std::clamp(blend, 0.0f, 1.0f); }

bool AudioSourceState::IsPlaying() const { return _device && _device->IsPlaying(_voice); }

double AudioSourceState::Time() const { return _device ? _device->PlaybackTime(_voice) : 0.0; }

void AudioSourceState::SetDistances(float minDistance, float maxDistance) {
    // Stored as given; AudioSpatial::Attenuation raises a minimum below 0.001 and a maximum below
    // the minimum.
    _settings.minDistance = minDistance;
    _settings.maxDistance = maxDistance;
}

void AudioSourceState::SetVolume(float volume) {
    _settings.volume = std::clamp(volume, 0.0f, 1.0f);
    if (_device) _device->SetVolume(_voice, _settings.volume);
}

void AudioSourceState::SetPitch(float pitch) {
    _settings.pitch = std::clamp(pitch, MinPitch, MaxPitch);
    if (_device) _device->SetPitch(_voice, _settings.pitch);
}

void AudioSourceState::SetPan(float pan) {
    _settings.pan = std::clamp(pan, -1.0f, 1.0f);
    if (_device) _device->SetPan(_voice, _settings.pan);
}

void AudioSourceState::SetPosition(glm::vec3 position) {
    _settings.position = position;
    if (_device) _device->SetPosition(_voice, position);
}

}  // namespace Platform
