/*
 * Supplies the arithmetic for building sounds sample by sample: oscillator and filter set-up, an
 * envelope, a harmonic sum, and two passes over a rendered buffer. The oscillator and filter
 * constructors do the costly sin, cos and exp up front, leaving multiplications and additions for
 * the per-sample steps. SeamlessLoop wants a stream rendered longer than the loop, by as many
 * frames as the fade should last.
 */
#include "platform/audio/sound_synth.h"

#include <algorithm>
#include <cmath>

namespace Platform {

SoundSynth::LowPass::LowPass(double cutoffHz, int sampleRate)
    : _a(float(1.0 - std::exp(-2.0 * Pi * cutoffHz / sampleRate))) {}

double SoundSynth::AttackRelease(double t, double length, double attack, double release) {
    if (t < 0.0 || t >= length) return 0.0;
    double g = 1.0;
    if (attack > 0.0 && t < attack) g = t / attack;
    // Where the ramps overlap the lower gain wins: with length 0.1, both ramps 0.08 and t = 0.06,
    // attack gives 0.75, release 0.5, so 0.5.
    if (release > 0.0 && t > length - release) g = std::min(g, (length - t) / release);
    return g;
}

SoundSynth::Sine::Sine(double radiansPerFrame, double phase)
    : _s(std::sin(phase)), _c(std::cos(phase)), _ds(std::sin(radiansPerFrame)), _dc(std::cos(radiansPerFrame)) {}

double SoundSynth::Harmonics(double phase, const std::vector<double>& amps) {
    // sin((k + 1) x) = 2 cos(x) sin(k x) - sin((k - 1) x): one sine and one cosine a call, however many
    // harmonics.
    const double first = std::sin(phase), twoCos = 2.0 * std::cos(phase);
    double s = 0.0, below = 0.0, here = first;
    for (std::size_t k = 0; k < amps.size(); ++k) {
        s += amps[k] * here;
        const double above = twoCos * here - below;
        below = here;
        here = above;
    }
    return s;
}

std::vector<float> SoundSynth::SeamlessLoop(const std::vector<float>& stream, std::size_t frames) {
    std::vector<float> out(stream.begin(), stream.begin() + std::ptrdiff_t(std::min(frames, stream.size())));
    // The surplus sets the fade: 1200 samples for a 1000-frame loop fade over 200. With no surplus
    // the samples pass unchanged.
    const std::size_t fade = std::min(stream.size() - out.size(), out.size());
    for (std::size_t i = 0; i < fade; ++i) {
        // Sample i of the loop follows sample frames-1 as stream[frames + i] would.
        const double w = (double(i) + 0.5) / double(fade);
        const double in = std::sin(0.5 * Pi * w);
        const double outGain = std::cos(0.5 * Pi * w);
        out[i] = float(stream[i] * in + stream[frames + i] * outGain);
    }
    return out;
}

void SoundSynth::Normalize(std::vector<float>& samples, float peak) {
    float largest = 0.0f;
    for (float s : samples) largest = std::max(largest, std::fabs(s));
    // Silence would otherwise divide by zero below.
    if (largest <= 0.0f) return;
    const float k = peak / largest;
    for (float& s : samples) s *= k;
}

std::size_t SoundSynth::Frames(double seconds, int sampleRate) {
    return std::size_t(std::llround(seconds * sampleRate));
}

}  // namespace Platform
