#pragma once
// Mixes voices into interleaved stereo float frames.
//
// Threads: the main thread only posts commands (Start, Stop, SetVolume …); the
// audio callback alone owns the voices. One mutex guards the hand-over lists and
// is held just to swap them: the main thread for one push_back, the callback
// twice per buffer for a vector swap and for handing back finished clips. Mixing
// itself runs unlocked, and the callback never frees a clip: clips it drops go
// back to the main thread (ReleaseFinished), so no allocator work happens on the
// audio thread in the steady state.
//
// Levels: every voice fades in when it starts and out when it stops or pauses
// (a few milliseconds, so nothing clicks); voices sum into their bus, the
// buses into the mix at their own levels, then the master volume and a peak
// limiter that keeps every sample under LimiterCeiling.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/audio/audio_spatial.h"
#include "platform/audio/audio_voice.h"

namespace Platform {

class AudioMixer {
public:
    AudioMixer(int outputRate, int maxVoices);

    int OutputRate() const { return _outputRate; }
    int MaxVoices() const { return int(_voices.size()); }

    // Main thread: queue a change for the next buffer. `slot` is 0..MaxVoices-1.
    void Start(int slot, VoiceSettings settings);
    void Stop(int slot);  // fades out over one buffer
    // A paused voice fades out over one buffer, then keeps its place silently;
    // resumed, it fades in from there.
    void SetPaused(int slot, bool paused);
    void SetVolume(int slot, float volume);
    void SetPitch(int slot, float pitch);
    void SetPan(int slot, float pan);
    void SetPosition(int slot, glm::vec3 position);
    void SetListener(const ListenerPose& listener);
    void SetMasterVolume(float volume);
    void SetBusVolume(AudioBus bus, float volume);
    // Main thread: drop the clips the callback is done with.
    void ReleaseFinished();

    // Audio thread (or a test rendering offline): fill `frames` stereo frames.
    void Render(float* out, int frames);
    // Only while no callback runs: forget every voice and queued command.
    void Reset();

    // Audio-thread view, for tests that render offline.
    bool IsVoiceActive(int slot) const;
    double VoicePosition(int slot) const;  // in clip frames
    // Any thread: how many frames the mixer has produced (proof the device runs).
    std::uint64_t FramesRendered() const { return _framesRendered.load(std::memory_order_relaxed); }
    // Audio-thread view: how far the limiter holds the mix down now (1: not at all).
    float LimiterGain() const { return _limiterGain; }

    static constexpr float LimiterCeiling = 0.891f;   // -1 dBFS
    static constexpr double FadeSeconds = 0.005;     // start, stop and pause fades

private:
    enum class CommandType { Start, Stop, Pause, Resume, Volume, Pitch, Pan, Position, Listener, Master, Bus };
    struct Command {
        CommandType type;
        int slot = -1;
        VoiceSettings settings;
        float value = 0.0f;
        ListenerPose listener;
    };
    struct Voice {
        bool active = false;
        bool stopping = false;  // fading out, then gone
        bool fresh = true;  // first buffer: level and pan start at their target
        bool pausing = false;  // fading out, then the voice holds
        bool paused = false;   // holds its place, not mixed
        VoiceSettings settings;
        double position = 0.0;  // in clip frames
        StereoGain gain{0.0f, 0.0f};
        float fade = 0.0f;  // the start/stop envelope, 0..1
    };

    void Push(Command command);
    void Apply(Command& command);
    void Retire(Voice& voice);
    void MixVoice(Voice& voice, float* out, int frames);
    void RenderChunk(float* out, int frames);
    static constexpr int Chunk = 1024;

    const int _outputRate;
    std::vector<Voice> _voices;
    ListenerPose _listener;
    float _master = 1.0f;
    float _masterNow = 1.0f;
    float _busVolume[AudioBusCount] = {1, 1, 1, 1, 1};
    float _busNow[AudioBusCount] = {1, 1, 1, 1, 1};
    float _limiterGain = 1.0f;
    std::vector<float> _busMix;     // AudioBusCount × Chunk stereo frames, callback only
    std::vector<float> _generated;  // one chunk of a generator's mono samples, callback only
    std::atomic<std::uint64_t> _framesRendered{0};

    std::mutex _mutex;
    std::vector<Command> _pending;   // main thread → callback, under _mutex
    std::vector<Command> _incoming;  // callback only
    std::vector<std::shared_ptr<const AudioClip>> _retiredLocal;   // callback only
    std::vector<std::shared_ptr<const AudioClip>> _retiredShared;  // callback → main thread, under _mutex
    std::vector<std::shared_ptr<VoiceGenerator>> _retiredGenLocal;   // the same for generators
    std::vector<std::shared_ptr<VoiceGenerator>> _retiredGenShared;
};

}  // namespace Platform
