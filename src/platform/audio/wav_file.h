#pragma once
// Reading and writing clips as WAV files. Any format SDL reads is converted to
// mono float at the file's own rate; writing is 16-bit PCM mono.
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

}  // namespace Platform
