#pragma once
// The game's sounds, made in code on first use: "engine", "skid", "alarm",
// "success", "failure", "coin", "click", "ambient_city", "collision", "impact", "touch", "horn",
// "music_garage", "music_drive".
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace Platform {

class SoundBank {
public:
    static constexpr int SampleRate = 48000;

    struct Entry {
        std::string_view name;
        bool loop;  // made to repeat without a seam
    };
    static const std::vector<Entry>& Entries();

    // The shared clip, made once; nullptr for an unknown name (the caller logs it).
    static std::shared_ptr<const AudioClip> Get(std::string_view name);
    // A sound's length in frames, known without making it; 0 for an unknown name.
    static std::size_t Frames(std::string_view name);
    // Deferred (a silent run, where nothing is mixed), Get() hands out clips whose samples are made
    // when first read, if ever; otherwise it makes them at once, while the scene that asks loads.
    static void SetDeferred(bool deferred);
    // A freshly made clip, bypassing the cache.
    static std::shared_ptr<const AudioClip> Generate(std::string_view name);
    static bool IsLoop(std::string_view name);
};

}  // namespace Platform
