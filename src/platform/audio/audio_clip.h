#pragma once
// A sound: mono float samples in [-1, 1] at their own sample rate. Immutable
// once made, so the mixer thread can read it while the main thread shares it.
#include <memory>
#include <string>
#include <vector>

namespace Platform {

class AudioClip {
public:
    AudioClip(std::string name, std::vector<float> samples, int sampleRate);

    static std::shared_ptr<const AudioClip> Make(std::string name, std::vector<float> samples,
                                                 int sampleRate);

    const std::string& Name() const { return _name; }
    const std::vector<float>& Samples() const { return _samples; }
    int SampleRate() const { return _sampleRate; }
    std::size_t FrameCount() const { return _samples.size(); }
    // Seconds at pitch 1.
    double Length() const;

private:
    std::string _name;
    std::vector<float> _samples;
    int _sampleRate;
};

}  // namespace Platform
