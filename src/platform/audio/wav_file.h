#pragma once
// Reading and writing clips as WAV files. Any format SDL reads is converted to
// mono float at the file's own rate; writing is 16-bit PCM mono.
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "platform/audio/audio_clip.h"

namespace Platform {

class WavFile {
public:
    // nullptr on failure, with `error` naming the file and the reason.
    static std::shared_ptr<const AudioClip> Load(const std::string& path, std::string* error = nullptr);
    // False on failure, with `error` naming the file and the reason.
    static bool Write(const std::string& path, const AudioClip& clip, std::string* error = nullptr);
};

// A WAV file written as it goes: 32-bit float, interleaved channels. The
// header's lengths are brought up to date every second of sound and on Close,
// so a run that is cut short still leaves a readable file.
class WavStream {
public:
    WavStream() = default;
    ~WavStream() { Close(); }
    WavStream(const WavStream&) = delete;
    WavStream& operator=(const WavStream&) = delete;

    bool Open(const std::string& path, int sampleRate, int channels, std::string* error);
    void Write(const float* samples, std::size_t frames);
    void Close();
    bool IsOpen() const { return _out.is_open(); }
    std::uint64_t FramesWritten() const { return _frames; }

private:
    void UpdateHeader();
    std::ofstream _out;
    int _rate = 0, _channels = 0;
    std::uint64_t _frames = 0, _sinceHeader = 0;
};

}  // namespace Platform
