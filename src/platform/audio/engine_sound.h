#pragma once
// A car engine made while it plays. Each cylinder's firing is a short pressure
// pulse; the pulses ring the exhaust's resonances (a few hundred hertz to a
// couple of kilohertz, where a small speaker plays), with intake and exhaust
// noise that grows with the load. The firing rate follows the revs, so the
// pitch runs over the whole rev range; the load (throttle) makes it louder,
// brighter and noisier; at idle the firings are uneven and it lopes.
//
// Threads: SetRevs/SetLoad from the main thread, Generate on the audio thread;
// the two share only atomics, and the audio side glides to new values.
#include <atomic>
#include <cstdint>

#include "platform/audio/audio_voice.h"

namespace Platform {

struct EngineCharacter {
    int cylinders = 4;
    float idleHz = 27.0f;     // firing rate at idle: 800 rpm in four cylinders
    float tone = 1.0f;        // scales the exhaust's resonances: higher is brighter and smaller
    float roughness = 0.25f;  // 0 smooth .. 1 rough: uneven firings, rasp
    float intakeNoise = 0.3f; // 0 .. 1: the hiss and roar under load
    std::uint32_t seed = 1;
};

class EngineSound : public VoiceGenerator {
public:
    explicit EngineSound(EngineCharacter character);

    // pitch: firing rate as a multiple of idleHz (1 at idle); load 0 (off the throttle) .. 1.
    void SetPitch(float pitch) { _pitch.store(pitch, std::memory_order_relaxed); }
    void SetLoad(float load) { _load.store(load, std::memory_order_relaxed); }

    void Generate(float* out, int frames, int rate) override;

private:
    // A two-pole band-pass by its centre and bandwidth: unit gain at the
    // centre, nothing at 0 Hz (the pulses' own offset never reaches the output).
    struct Resonator {
        float b0 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        void Tune(double hz, double bandwidthHz, int rate);
        float Step(float x) {
            const float y = b0 * (x - x2) - a1 * y1 - a2 * y2;
            x2 = x1;
            x1 = x;
            y2 = y1;
            y1 = y;
            return y;
        }
    };
    float Noise();

    EngineCharacter _c;
    std::atomic<float> _pitch{1.0f};
    std::atomic<float> _load{0.0f};
    int _rate = 0;
    // Audio-thread state.
    float _pitchNow = 1.0f, _loadNow = 0.0f;
    double _phase = 0.0;       // in firings; a firing happens when it passes _nextFire
    double _nextFire = 1.0;
    double _pulseAge = 1.0;    // seconds since the last firing
    float _pulseGain = 0.0f;
    int _cylinder = 0;
    std::uint32_t _noise;
    Resonator _body, _pipe, _muffler, _rasp, _intakeLo, _intakeHi;
    float _lastTone = -1.0f;
    float _dc = 0.0f;          // a slow high-pass keeps the output centred
};

}  // namespace Platform
