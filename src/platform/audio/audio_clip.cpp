#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

// The mixer relies on finite samples in range; a bad file must not blow up the output.
void Tame(std::vector<float>& samples) {
    for (float& s : samples) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : _name(std::move(name)), _samples(std::move(samples)), _frames(_samples.size()), _sampleRate(std::max(1, sampleRate)) {
    Tame(_samples);
}

AudioClip::AudioClip(std::string name, std::size_t frames, int sampleRate, std::function<std::vector<float>()> make)
    : _name(std::move(name)), _frames(frames), _sampleRate(std::max(1, sampleRate)), _make(std::move(make)) {}

const std::vector<float>& AudioClip::Samples() const {
    std::call_once(_made, [this] {
        if (!_make) return;
        _samples = _make();
        _make = nullptr;
        // The length was promised before the samples were made.
        _samples.resize(_frames, 0.0f);
        Tame(_samples);
    });
    return _samples;
}

std::shared_ptr<const AudioClip> AudioClip::Make(std::string name, std::vector<float> samples,
                                                 int sampleRate) {
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples), sampleRate);
}

double AudioClip::Length() const { return static_cast<double>(_frames) / _sampleRate; }

}  // namespace Platform
