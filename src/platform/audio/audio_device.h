#pragma once
// The sound output: an SDL audio device (float stereo, 48 kHz, small buffer)
// whose callback runs the mixer, plus the main thread's book-keeping of every
// voice. Whether a voice is playing is decided here from game time (Tick), not
// from the callback, so headless runs with the silent driver behave exactly
// like runs with speakers. Main thread only, except where noted.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_voice.h"

namespace Platform {

// 0 is "no voice". Carries a generation, so a stale id never reaches a reused slot.
using VoiceId = std::uint64_t;
constexpr VoiceId NoVoice = 0;

struct AudioDeviceOptions {
    int sampleRate = 48000;
    int bufferFrames = 512;  // about 11 ms at 48 kHz
    int maxVoices = 64;
};

class AudioDevice {
public:
    explicit AudioDevice(AudioDeviceOptions options = {});
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Opens the default output; when there is none, logs one info line and opens
    // SDL's silent "dummy" driver instead. False only if even that fails: voices
    // are then still tracked, just not heard.
    bool Open();
    void Close();
    bool IsOpen() const;
    bool IsDummy() const;
    const std::string& DriverName() const { return _driver; }
    int SampleRate() const { return _options.sampleRate; }
    // Application pause: the callback stops pulling; voices keep their places.
    void SetPaused(bool paused);

    // Starts a voice; NoVoice (and nothing plays) without a clip, for an empty
    // clip, or when every voice is busy.
    VoiceId Play(const VoiceSettings& settings);
    void Stop(VoiceId id);
    bool IsPlaying(VoiceId id) const;
    // Seconds into the clip, by game time; 0 for a voice that is not playing.
    double PlaybackTime(VoiceId id) const;
    void SetVolume(VoiceId id, float volume);
    void SetPitch(VoiceId id, float pitch);
    void SetPan(VoiceId id, float pan);
    void SetPosition(VoiceId id, glm::vec3 position);

    void SetListener(const AudioListener& listener);
    const AudioListener& Listener() const { return _listener; }
    void SetMasterVolume(float volume);
    float MasterVolume() const { return _master; }

    // Once a frame with the frame time: advances every voice by dt × pitch and
    // ends non-looping voices that reached the end of their clip.
    void Tick(double dt);
    int PlayingCount() const;

    // Frames the callback has mixed so far (any thread).
    std::uint64_t FramesMixed() const { return _mixer.FramesRendered(); }

private:
    struct VoiceState {
        bool inUse = false;
        std::uint32_t generation = 0;
        VoiceSettings settings;
        double elapsed = 0.0;  // seconds into the clip
    };
    struct Sdl;

    VoiceState* Find(VoiceId id);
    const VoiceState* Find(VoiceId id) const;
    bool TryOpen(std::string* error);

    AudioDeviceOptions _options;
    AudioMixer _mixer;
    std::unique_ptr<Sdl> _sdl;
    std::string _driver;
    std::vector<VoiceState> _voices;
    AudioListener _listener;
    float _master = 1.0f;
    bool _loggedFull = false;
};

}  // namespace Platform
