#pragma once
// A sound on a scene object. Its fields are read when it plays and followed
// every frame while it plays (volume, pitch, mute; a 3D source follows its
// object's world position). Plays on enable when playOnAwake is set; disabling
// or destroying its object stops it. Nothing plays without a running
// AudioSystem.
#include "platform/audio/audio_clip_ref.h"
#include "platform/audio/audio_source_state.h"
#include "platform/engine/component.h"

namespace Platform {

class AudioSystem;

// Data names a bus by its name.
template <>
struct EnumNames<AudioBus> {
    static constexpr std::pair<const char*, AudioBus> names[] = {{"effects", AudioBus::Effects},
                                                                 {"engine", AudioBus::Engine},
                                                                 {"interface", AudioBus::Interface},
                                                                 {"ambience", AudioBus::Ambience},
                                                                 {"music", AudioBus::Music}};
};

class AudioSource : public Component {
public:
    AudioClipRef clip;
    bool playOnAwake = true;
    bool loop = false;
    float volume = 1.0f;        // 0..1
    float pitch = 1.0f;         // playback speed
    float spatialBlend = 0.0f;  // 0 heard the same everywhere (2D), 1 from its position (3D)
    float minDistance = 1.0f;   // 3D: full volume within
    float maxDistance = 500.0f; // 3D: no quieter beyond
    bool mute = false;          // plays on silently
    // On real time: heard while the game is paused (interface sounds).
    bool ignoreTimeScale = false;
    // Which part of the mix it belongs to; each bus has its own level.
    AudioBus bus = AudioBus::Effects;
    // Set by code, not data: a sound made while it plays, heard instead of the clip.
    std::shared_ptr<VoiceGenerator> generator;

    // From the start, restarting it if it plays. Nothing on a disabled source.
    void Play();
    void Stop();
    // Holds it silently in its place; UnPause goes on from there.
    void Pause();
    void UnPause();

    bool isPlaying() const;  // false while paused
    bool isPaused() const;
    double time() const;     // seconds into the clip
    double clipLength() const { return clip.Length(); }
    // What the voice was last told: volume heard, pitch, position, 3D or not.
    const VoiceSettings& voiceSettings() const { return _state.Settings(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    // Per frame, from the audio system: fields and world position to the voice.
    void Follow();
    // The audio system goes: nothing plays from here on.
    void Detach();
    float HeardVolume() const { return mute ? 0.0f : volume; }

    AudioSourceState _state;
    AudioSystem* _system = nullptr;
};

}  // namespace Platform
