#include "platform/audio/engine_sound.h"

#include <algorithm>
#include <cmath>

namespace Platform {
namespace {
constexpr double Pi = 3.14159265358979323846;
}

void EngineSound::Resonator::Tune(double hz, double bandwidthHz, int rate) {
    hz = std::clamp(hz, 20.0, 0.45 * rate);
    const double r = std::exp(-Pi * bandwidthHz / rate);
    a1 = float(-2.0 * r * std::cos(2.0 * Pi * hz / rate));
    a2 = float(r * r);
    b0 = float(0.5 * (1.0 - r * r));
}

EngineSound::EngineSound(EngineCharacter character) : _c(character), _noise(character.seed ? character.seed : 1u) {
    _c.cylinders = std::clamp(_c.cylinders, 1, 16);
    _c.idleHz = std::clamp(_c.idleHz, 5.0f, 200.0f);
    _c.tone = std::clamp(_c.tone, 0.3f, 3.0f);
    _c.roughness = std::clamp(_c.roughness, 0.0f, 1.0f);
    _c.intakeNoise = std::clamp(_c.intakeNoise, 0.0f, 1.0f);
}

float EngineSound::Noise() {
    _noise ^= _noise << 13;
    _noise ^= _noise >> 17;
    _noise ^= _noise << 5;
    return float(double(_noise) / 2147483647.5 - 1.0);
}

void EngineSound::Generate(float* out, int frames, int rate) {
    if (rate != _rate || _c.tone != _lastTone) {
        _rate = rate;
        _lastTone = _c.tone;
        const double t = _c.tone;
        _body.Tune(120.0 * t, 90.0, rate);        // the block and the pipe's first mode
        _pipe.Tune(340.0 * t, 140.0, rate);       // the exhaust's boom
        _muffler.Tune(820.0 * t, 320.0, rate);    // the bark
        _rasp.Tune(1900.0 * t, 700.0, rate);      // the rasp under load
        _intakeLo.Tune(650.0 * t, 500.0, rate);   // intake roar
        _intakeHi.Tune(2600.0 * t, 1600.0, rate); // hiss
    }
    const float glide = float(1.0 - std::exp(-1.0 / (0.03 * rate)));
    const float pitchTo = std::clamp(_pitch.load(std::memory_order_relaxed), 0.2f, 20.0f);
    const float loadTo = std::clamp(_load.load(std::memory_order_relaxed), 0.0f, 1.0f);
    const float dcCoef = float(1.0 - std::exp(-2.0 * Pi * 70.0 / rate));
    const float rough = _c.roughness;
    const double dt = 1.0 / rate;

    for (int i = 0; i < frames; ++i) {
        _pitchNow += (pitchTo - _pitchNow) * glide;
        _loadNow += (loadTo - _loadNow) * glide;
        const float load = _loadNow;
        // 1 at idle, 0 from a little above it: the idle's uneven, loping firings.
        const float idleness = std::clamp(1.0f - (_pitchNow - 1.0f) / 0.8f, 0.0f, 1.0f);
        const double firingHz = double(_c.idleHz) * _pitchNow;

        _phase += firingHz * dt;
        if (_phase >= _nextFire) {
            _phase -= _nextFire;
            _cylinder = (_cylinder + 1) % _c.cylinders;
            // Each cylinder a little different, each firing a little different.
            const float imbalance = 1.0f + 0.18f * rough * float(std::sin(2.3 * _cylinder + 0.7));
            const float jitter = 1.0f + (0.12f + 0.4f * idleness) * rough * Noise();
            // Off the throttle the firings are weak (the overrun's hollow burble),
            // except at idle, where the engine holds itself up.
            _pulseGain = (0.35f + 0.65f * load + 0.25f * idleness * (1.0f - load)) * imbalance * jitter;
            _pulseAge = 0.0;
            _nextFire = 1.0 + (0.01 + 0.05 * idleness) * rough * Noise();
        }
        _pulseAge += dt;
        // The firing's pressure pulse: a fast rise, a decay of about a millisecond.
        const double age = _pulseAge;
        const float pulse = _pulseGain * float((1.0 - std::exp(-age / 0.00012)) * std::exp(-age / 0.0011));
        const float chuff = float(std::exp(-age / 0.006));  // the noise's burst after each firing

        const float body = _body.Step(pulse);
        const float pipe = _pipe.Step(pulse);
        const float bark = _muffler.Step(pulse);
        const float rasp = _rasp.Step(pulse);
        const float n = Noise();
        const float revs = std::clamp((_pitchNow - 1.0f) / 7.0f, 0.0f, 1.0f);
        const float noiseLevel = _c.intakeNoise * (0.12f + 0.88f * load) * (0.35f + 0.65f * revs);
        const float hiss = (0.55f * _intakeLo.Step(n) + 0.3f * _intakeHi.Step(n)) * noiseLevel * (0.45f + 0.55f * chuff);

        float y = 2.2f * body + 5.0f * pipe + (2.6f + 3.4f * load) * bark + (0.8f + 2.4f * load) * (0.5f + rough) * rasp +
                  3.0f * hiss;
        // Under load the exhaust is driven harder: a little saturation, more with a rough engine.
        const float drive = 1.0f + (0.6f + 1.6f * rough) * load;
        y = std::tanh(y * drive) / std::sqrt(drive);
        // Keep the sub-bass out: it is felt, not heard, and eats the headroom.
        _dc += (y - _dc) * dcCoef;
        out[i] = 0.8f * (y - _dc);
    }
}

}  // namespace Platform
