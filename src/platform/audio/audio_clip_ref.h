#pragma once
// A sound named in data: one of the game's generated sounds ("engine", "coin")
// or a WAV file under the asset root ("sounds/horn.wav"). Scene files name
// clips this way; an unknown name refuses the file with its JSON path.
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/audio_clip.h"
#include "platform/data/field_traits.h"

namespace Platform {

struct AudioClipRef {
    std::string name;  // as written in data; empty for none
    std::shared_ptr<const AudioClip> clip;

    explicit operator bool() const { return clip != nullptr; }
    double Length() const { return clip ? clip->Length() : 0.0; }

    // The clip by name; on failure an empty ref and `error` says why. WAV files
    // are read once and shared. Thread-safe (scenes are built off the main thread).
    static AudioClipRef Find(std::string_view name, std::string* error = nullptr);
};

template <> struct FieldTraits<AudioClipRef> {
    static void Read(const DataNode& n, AudioClipRef& out, LoadContext&);
};

}  // namespace Platform
