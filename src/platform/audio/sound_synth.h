#pragma once
// Small building blocks for making sounds in code. Everything is seeded and
// free of global state, so the same call gives the same samples every run.
#include <cstdint>
#include <vector>

namespace Platform {

class SoundSynth {
public:
    static constexpr double Pi = 3.14159265358979323846;

    // White noise in [-1, 1] from a fixed seed (xorshift32).
    class Noise {
    public:
        explicit Noise(std::uint32_t seed) : _state(seed ? seed : 0x9e3779b9u) {}
        float Next() {
            _state ^= _state << 13;
            _state ^= _state >> 17;
            _state ^= _state << 5;
            return float(double(_state) / 2147483647.5 - 1.0);
        }

    private:
        std::uint32_t _state;
    };

    // A sine wave that turns by a fixed angle a frame: a rotation each Next() instead of a call to sin.
    class Sine {
    public:
        Sine(double radiansPerFrame, double phase);
        double Next() {  // the value at this frame, then one frame on
            const double value = _s;
            const double s = _s * _dc + _c * _ds;
            _c = _c * _dc - _s * _ds;
            _s = s;
            return value;
        }

    private:
        double _s, _c, _ds, _dc;
    };

    // One-pole low-pass; Step(x) - x's complement gives the high-pass.
    class LowPass {
    public:
        LowPass(double cutoffHz, int sampleRate);
        float Step(float x) {
            _y += _a * (x - _y);
            return _y;
        }

    private:
        float _a;
        float _y = 0.0f;
    };

    // 0 → 1 over `attack` seconds from the start, 1 → 0 over `release` before `length`.
    static double AttackRelease(double t, double length, double attack, double release);
    // Sum of sines at k × phase with amplitude amps[k-1]; phase in radians.
    static double Harmonics(double phase, const std::vector<double>& amps);
    // A `frames`-long loop from a stream of frames + fade samples: the tail past
    // the end is cross-faded (equal power) into the start, so the seam is smooth.
    static std::vector<float> SeamlessLoop(const std::vector<float>& stream, std::size_t frames);
    // Scale so the largest magnitude is `peak` (silence stays silence).
    static void Normalize(std::vector<float>& samples, float peak);
    static std::size_t Frames(double seconds, int sampleRate);
};

}  // namespace Platform
