#pragma once
// The state behind one audio source component: its clip and settings and the
// voice it currently plays. Playing or not follows game time through the
// device's Tick, so it is the same with or without speakers. The device must
// outlive every source state made on it.
#include <memory>

#include "platform/audio/audio_device.h"

namespace Platform {

class AudioSourceState {
public:
    explicit AudioSourceState(AudioDevice* device = nullptr);
    ~AudioSourceState();
    AudioSourceState(const AudioSourceState&) = delete;
    AudioSourceState& operator=(const AudioSourceState&) = delete;

    void SetDevice(AudioDevice* device);

    // Sets the clip and settings, then plays from the start (restarting a voice
    // already playing). A missing clip plays nothing.
    void Play(std::shared_ptr<const AudioClip> clip, bool loop, float volume = 1.0f, float pitch = 1.0f,
              bool spatial = false, glm::vec3 position = glm::vec3(0.0f));
    // Plays the current clip with the current settings.
    void Play();
    void Stop();
    // Holds the voice silently in its place; Play or Stop end the pause.
    void Pause();
    void UnPause();
    bool IsPaused() const;
    bool IsPlaying() const;
    double Time() const;

    void SetClip(std::shared_ptr<const AudioClip> clip) { _settings.clip = std::move(clip); }
    // Plays instead of the clip when set (next Play).
    void SetGenerator(std::shared_ptr<VoiceGenerator> generator) { _settings.generator = std::move(generator); }
    void SetBus(AudioBus bus) { _settings.bus = bus; }  // next Play
    void SetLoop(bool loop) { _settings.loop = loop; }  // takes effect at the next Play
    void SetSpatial(bool spatial) { _settings.spatial = spatial; }  // next Play
    void SetSpatialBlend(float blend);                                // next Play
    void SetRealTime(bool realTime) { _settings.realTime = realTime; }  // next Play
    void SetDistances(float minDistance, float maxDistance);  // next Play
    void SetVolume(float volume);
    void SetPitch(float pitch);
    void SetPan(float pan);
    void SetPosition(glm::vec3 position);

    const std::shared_ptr<const AudioClip>& Clip() const { return _settings.clip; }
    const VoiceSettings& Settings() const { return _settings; }

private:
    AudioDevice* _device;
    VoiceSettings _settings;
    VoiceId _voice = NoVoice;
};

}  // namespace Platform
