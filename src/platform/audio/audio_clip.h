#pragma once
// A sound: mono float samples in [-1, 1] at their own sample rate. Immutable
// once made, so the mixer thread can read it while the main thread shares it.
// A sound made in code may be made when its samples are first read: its length
// is known before (what a silent run needs of it).
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Platform {

class AudioClip {
public:
    AudioClip(std::string name, std::vector<float> samples, int sampleRate);
    // `frames` long; `make` writes the samples the first time they are read.
    AudioClip(std::string name, std::size_t frames, int sampleRate, std::function<std::vector<float>()> make);

    static std::shared_ptr<const AudioClip> Make(std::string name, std::vector<float> samples,
                                                 int sampleRate);

    const std::string& Name() const { return _name; }
    const std::vector<float>& Samples() const;
    int SampleRate() const { return _sampleRate; }
    std::size_t FrameCount() const { return _frames; }
    // Seconds at pitch 1.
    double Length() const;

private:
    std::string _name;
    mutable std::vector<float> _samples;
    std::size_t _frames;
    int _sampleRate;
    mutable std::function<std::vector<float>()> _make;
    mutable std::once_flag _made;
};

}  // namespace Platform
