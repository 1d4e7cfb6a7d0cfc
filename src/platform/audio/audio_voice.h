#pragma once
// What one playing sound is asked to do, and where the ears are.
#include <glm/vec3.hpp>
#include <memory>

#include "platform/audio/audio_clip.h"

namespace Platform {

// The world is left-handed like Transform: x right, y up, z forward, so the
// ears' right is cross(up, forward).
struct ListenerPose {
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
};

struct VoiceSettings {
    std::shared_ptr<const AudioClip> clip;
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
