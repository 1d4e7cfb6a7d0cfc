#pragma once
// Sound in the frame: owns the output device, advances every voice by the
// frame's time, puts the listener and 3D sources where their objects are, and
// stops a scene's sounds when the scene goes.
//
// Time: voices on game time advance by the scaled frame time. While game time
// is held (time scale 0, a full-screen advert) they fall silent and keep their
// place, and go on from there when the game does: a paused game is a quiet
// game, and nothing is missed. Real-time voices (interface clicks, sources with
// ignoreTimeScale) play on, so a pause menu still answers. Application pause
// (the window is put away) silences everything and advances nothing.
#include <string>
#include <vector>

#include "platform/audio/audio_clip_ref.h"
#include "platform/audio/audio_device.h"
#include "platform/engine/engine.h"
#include "platform/engine/math.h"

namespace Platform {

class AudioSource;
class AudioListener;

class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(AudioDeviceOptions options = {});
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Opens the device once (the silent dummy driver when there is none) and
    // makes this the system that sources and Audio reach. False when not even
    // the dummy driver opens: voices are then still tracked, only not heard.
    bool Open();
    // Like Open, but the mix goes to a WAV file instead of a device (see
    // AudioDevice::OpenToFile). False, with `error`, when it cannot be written.
    bool OpenToFile(const std::string& path, std::string* error);
    // Makes this the system that sources and Audio reach with no output at all:
    // voices are tracked on game time as ever, nothing is mixed. For runs that
    // nobody hears (headless, tests, benchmarks), which need no mixing thread.
    void OpenSilent();
    // Stops every voice and lets go of every source; the device closes.
    void Close();
    bool IsActive() const { return Current() == this; }
    // The level the mix gives a bus (before the player's share).
    static float MixLevel(AudioBus bus);
    // The player's share of a bus's mixed level (the music volume setting), 0..1.
    void SetBusShare(AudioBus bus, float share);
    float BusShare(AudioBus bus) const { return _share[int(bus)]; }
    // The open audio system, or nullptr.
    static AudioSystem* Current();

    AudioDevice& Device() { return _device; }
    const AudioDevice& Device() const { return _device; }

    // Kept by the components' enable and disable hooks.
    void AddSource(AudioSource& source);
    void RemoveSource(AudioSource& source);
    void AddListener(AudioListener& listener);
    void RemoveListener(AudioListener& listener);
    const AudioListener* ActiveListener() const;
    std::size_t SourceCount() const { return _sources.size(); }

    // A 2D sound on real time that outlives its scene (interface clicks).
    VoiceId PlayOneShot(const AudioClipRef& clip, float volume);
    // A 3D sound on game time at a world position; it ends with its scene.
    VoiceId PlayAtPoint(const AudioClipRef& clip, const Vec3& position, float volume);

    bool ApplicationPaused() const { return _appPaused; }

    void OnFrameStart() override;  // voices advance
    void OnFrameEnd() override;    // listener pose, sources follow their fields and objects
    void OnSceneChanged(Scene* scene) override;
    void OnPause(bool paused) override;

private:
    void ApplyMix();
    AudioDevice _device;
    float _share[AudioBusCount] = {1, 1, 1, 1, 1};
    std::vector<AudioSource*> _sources;
    std::vector<AudioListener*> _listeners;
    bool _appPaused = false;
};

}  // namespace Platform
