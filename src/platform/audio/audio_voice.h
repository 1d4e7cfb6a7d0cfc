#pragma once
// What one playing sound is asked to do, and where the ears are.
#include <glm/vec3.hpp>
#include <memory>
#include <string_view>

#include "platform/audio/audio_clip.h"

namespace Platform {

// The world is left-handed like Transform: x right, y up, z forward, so the
// ears' right is cross(up, forward).
struct ListenerPose {
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
};

// The mix is five buses, each with its own level, summed before the limiter.
enum class AudioBus { Effects = 0, Engine, Interface, Ambience, Music };
constexpr int AudioBusCount = 5;
// "effects", "engine", "interface", "ambience", "music".
std::string_view AudioBusName(AudioBus bus);

// A sound made while it plays instead of read from a clip (the engine, whose
// tone follows the revs). Generate runs on the audio thread; whatever the main
// thread changes on it must be safe to read there (atomics).
class VoiceGenerator {
public:
    virtual ~VoiceGenerator() = default;
    // Writes `frames` mono samples at `rate` to `out`.
    virtual void Generate(float* out, int frames, int rate) = 0;
};

struct VoiceSettings {
    std::shared_ptr<const AudioClip> clip;
    // Plays instead of a clip when set; it never ends by itself.
    std::shared_ptr<VoiceGenerator> generator;
    AudioBus bus = AudioBus::Effects;
    bool loop = false;
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // playback speed; 2 plays an octave up in half the time
    float pan = 0.0f;     // 2D only: -1 left .. +1 right
    bool spatial = false; // 3D: pan and distance attenuation from `position`
    float spatialBlend = 1.0f;   // of a 3D voice: 0 sounds as 2D, 1 fully 3D, between a mix
    glm::vec3 position{0.0f};
    float minDistance = 1.0f;    // full volume inside this radius
    float maxDistance = 500.0f;  // attenuation stops growing beyond it
    double startTime = 0.0;      // seconds into the clip
    // Runs on real time: interface sounds, heard while game time is held.
    bool realTime = false;
};

// Pitch is kept in a range where a voice always ends and resampling stays sane.
constexpr float MinPitch = 1.0f / 64.0f;
constexpr float MaxPitch = 16.0f;

}  // namespace Platform
