#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

namespace Platform {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : _name(std::move(name)), _samples(std::move(samples)), _sampleRate(std::max(1, sampleRate)) {
    // The mixer relies on finite samples in range; a bad file must not blow up the output.
    for (float& s : _samples) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
}

std::shared_ptr<const AudioClip> AudioClip::Make(std::string name, std::vector<float> samples,
                                                 int sampleRate) {
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples), sampleRate);
}

double AudioClip::Length() const { return static_cast<double>(_samples.size()) / _sampleRate; }

}  // namespace Platform
