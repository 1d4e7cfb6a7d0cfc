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
    // Opens no device: the mix of every frame is written to a WAV file (48 kHz
    // float stereo), as many samples as the frame's time is long. False, with
    // `error` naming the file, when it cannot be written.
    bool OpenToFile(const std::string& path, std::string* error);
    void Close();
    bool IsOpen() const;
    bool IsDummy() const;
    const std::string& DriverName() const { return _driver; }
    int SampleRate() const { return _options.sampleRate; }
    // Application pause: the callback stops pulling; voices keep their places.
    void SetPaused(bool paused);
    // Game time held (time scale 0, a full-screen advert): voices on game time
    // fall silent and keep their places; real-time voices play on.
    void SetGameTimeHeld(bool held);
    bool GameTimeHeld() const { return _held; }

    // Starts a voice; NoVoice (and nothing plays) without a clip, for an empty
    // clip, or when every voice is busy.
    VoiceId Play(const VoiceSettings& settings);
    void Stop(VoiceId id);
    // Every voice, or only those on game time.
    void StopAll(bool realTimeToo = true);
    // A paused voice is still playing but silent and does not advance.
    void SetVoicePaused(VoiceId id, bool paused);
    bool IsVoicePaused(VoiceId id) const;
    bool IsPlaying(VoiceId id) const;
    // Seconds into the clip, by game time; 0 for a voice that is not playing.
    double PlaybackTime(VoiceId id) const;
    void SetVolume(VoiceId id, float volume);
    void SetPitch(VoiceId id, float pitch);
    void SetPan(VoiceId id, float pan);
    void SetPosition(VoiceId id, glm::vec3 position);

    void SetListener(const ListenerPose& listener);
    const ListenerPose& Listener() const { return _listener; }
    void SetMasterVolume(float volume);
    float MasterVolume() const { return _master; }
    void SetBusVolume(AudioBus bus, float volume);
    float BusVolume(AudioBus bus) const { return _bus[int(bus)]; }

    // Once a frame with the frame time: advances every voice by dt × pitch and
    // ends non-looping voices that reached the end of their clip. Voices on
    // game time advance by gameDt, real-time voices by realDt.
    void Tick(double dt) { Tick(dt, dt); }
    void Tick(double gameDt, double realDt);
    int PlayingCount() const;

    // Frames the callback has mixed so far (any thread).
    std::uint64_t FramesMixed() const { return _mixer.FramesRendered(); }

private:
    struct VoiceState {
        bool inUse = false;
        std::uint32_t generation = 0;
        VoiceSettings settings;
        double elapsed = 0.0;  // seconds into the clip
        bool paused = false;       // asked for by its owner
        bool mixerPaused = false;  // what the mixer was last told
    };
    struct Sdl;
    struct FileOut;

    VoiceState* Find(VoiceId id);
    const VoiceState* Find(VoiceId id) const;
    bool TryOpen(std::string* error);
    // Tells the mixer when a voice should fall silent or resume.
    void SyncPause(std::size_t slot);
    void RestoreMixer();

    AudioDeviceOptions _options;
    AudioMixer _mixer;
    std::unique_ptr<Sdl> _sdl;
    std::unique_ptr<FileOut> _file;
    std::string _driver;
    std::vector<VoiceState> _voices;
    ListenerPose _listener;
    float _master = 1.0f;
    float _bus[AudioBusCount] = {1, 1, 1, 1, 1};
    bool _held = false;
    bool _loggedFull = false;
};

}  // namespace Platform
